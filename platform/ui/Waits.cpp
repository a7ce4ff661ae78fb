/*
 * Keeps link waits and nested loops from running the program's work. Counters of waits and loops
 * gate three queues: closes kept during a wait, work the program posts, and console calls. The end
 * of a wait or loop, a post or a serve schedules one queued release. The release closes the
 * windows that are due, runs posted work while no wait runs, then serves one call if the main loop
 * runs and the user-moment timer is idle. Each served call restarts that one-second single-shot
 * timer, and its timeout runs the release again, so held calls go out one per moment. Free
 * functions route work from any thread into these queues.
 */
#include "platform/ui/Waits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/ui/Application.h"

namespace vrel::ui {

namespace {

// Whether a modal window other than this one takes the input now.
bool BlockedByAModalWindow(const QWindow& window) {
  // A kept close of the modal window itself is not blocked; only the other windows are.
  const QWindow* modal = QGuiApplication::modalWindow();
  return modal && modal != &window;
}

}  // namespace

Waits::Waits() {
  user_moment_.setSingleShot(true);
  user_moment_.setInterval(kUserMomentMs);
  // The end of the user's moment lets the next held call through, together with anything else that
  // is due.
  QObject::connect(&user_moment_, &QTimer::timeout, [this] { ReleaseDue(); });
}

void Waits::EndWait() {
  // Only the last wait's end releases anything, and only when something is queued.
  if (--waits_ == 0 && !(closes_.empty() && posted_.empty() && calls_.empty())) ScheduleRelease();
}

void Waits::EndLoop() {
  // Ending the last nested loop releases closes and calls; posted work is not checked, since only
  // a wait holds it. Ending an inner loop releases only closes, such as those of windows the ended
  // modal loop had blocked.
  if (--loops_ == 0 ? !(closes_.empty() && calls_.empty()) : !closes_.empty()) ScheduleRelease();
}

void Waits::Post(std::function<void()> work) {
  posted_.push_back(std::move(work));
  // During a wait the work stays queued, and EndWait schedules its release.
  if (!Running()) ScheduleRelease();
}

void Waits::Serve(std::function<void()> work) {
  calls_.push_back(std::move(work));
  // Inside a wait or loop, or during the user's moment, the call only queues; the end of that wait
  // or loop, or the timer, releases it.
  if (!InMainLoop() || user_moment_.isActive()) return;
  // The call runs at once only when it is the sole queued item; otherwise the queued release keeps
  // the order: closes, posted work, then the oldest call.
  if (closes_.empty() && posted_.empty() && calls_.size() == 1) {
    ReleaseCall();
  } else {
    ScheduleRelease();
  }
}

void Waits::KeepClose(QWindow* window) {
  // Duplicates are dropped, so each window is asked to close once per release.
  if (std::find(closes_.begin(), closes_.end(), window) == closes_.end()) closes_.emplace_back(window);
}

void Waits::ScheduleRelease() {
  // At most one release is queued at a time; the flag clears when it runs, so a later request
  // queues another.
  if (release_posted_) return;
  release_posted_ = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this] {
        release_posted_ = false;
        ReleaseDue();
      },
      Qt::QueuedConnection);
}

void Waits::ReleaseDue() {
  // A wait or a loop that runs now is left alone: its end schedules the release again.
  ReleaseCloses();
  ReleasePosted();
  if (!user_moment_.isActive()) ReleaseCall();
}

void Waits::ReleaseCloses() {
  if (Running()) return;
  std::vector<QPointer<QWindow>> due;
  // Drops windows that are gone or ready; those blocked by a modal stay for a later release.
  // Closing only after pruning leaves closes_ unchanged while erase_if walks it.
  std::erase_if(closes_, [&](const QPointer<QWindow>& window) {
    if (window && BlockedByAModalWindow(*window)) return false;
    if (window) due.push_back(window);
    return true;
  });
  for (const QPointer<QWindow>& window : due) {
    // The window may already be gone when its turn comes, since an earlier close in this loop can
    // destroy it.
    if (window) window->close();
  }
}

void Waits::ReleasePosted() {
  // Running is checked each turn: work that starts a wait stops this loop, leaving the rest for
  // EndWait.
  while (!Running() && !posted_.empty()) {
    std::function<void()> work = std::move(posted_.front());
    posted_.pop_front();
    work();
  }
}

void Waits::ReleaseCall() {
  // Posted work left over, for example from inside a wait, must run before any call.
  if (!InMainLoop() || !posted_.empty() || calls_ended_ || calls_.empty()) return;
  std::function<void()> work = std::move(calls_.front());
  calls_.pop_front();
  work();
  // Work the call posted runs before the next call can start.
  ReleasePosted();
  // The input queued meanwhile and a moment of the user's come before the next call.
  user_moment_.start();
}

LinkWait::LinkWait() : waits_(Application::Instance() ? &Application::Instance()->LinkWaits() : nullptr) {
  if (waits_) waits_->BeginWait();
}

LinkWait::~LinkWait() {
  if (waits_) waits_->EndWait();
}

bool WindowTakesCloseNow(const QWindow& window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() != &window) continue;
    auto* rule = dynamic_cast<CloseRule*>(widget);
    // A window without a CloseRule always takes the close; a window not among the top-level
    // widgets counts as taking it too.
    return !rule || rule->TakesCloseNow();
  }
  return true;
}

bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
      return true;
    case QEvent::Close:
      // Only a close from the window manager counts, since a close the program asks for is not
      // spontaneous.
      return event.spontaneous();
    default:
      return false;
  }
}

void PostToProgram(std::function<void()> work) {
  QCoreApplication* program = QCoreApplication::instance();
  if (!program) return;
  Application* application = Application::Instance();
  if (!application) {
    // Without the program's Application object, the work goes straight to Qt's queue, with no
    // gating.
    QMetaObject::invokeMethod(program, std::move(work), Qt::QueuedConnection);
  } else if (QThread::currentThread() == application->thread()) {
    application->LinkWaits().Post(std::move(work));
  } else {
    // From another thread: queued on the user-interface thread first.
    QMetaObject::invokeMethod(program, [work = std::move(work)]() mutable { PostToProgram(std::move(work)); },
                              Qt::QueuedConnection);
  }
}

void ServeInMainLoop(std::function<void()> work) {
  Application* application = Application::Instance();
  if (application && QThread::currentThread() == application->thread()) {
    application->LinkWaits().Serve(std::move(work));
  } else {
    // Off the user-interface thread, or without the application, the work runs at once on the
    // calling thread.
    work();
  }
}

}  // namespace vrel::ui
