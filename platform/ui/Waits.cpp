#include "platform/ui/Waits.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

#include "platform/ui/Application.h"

namespace vrel::ui {

void Waits::End() {
  if (--depth_ == 0 && !held_.empty()) ScheduleRelease();
}

void Waits::Post(std::function<void()> work) {
  held_.push_back(std::move(work));
  if (!Running()) ScheduleRelease();
}

void Waits::Serve(std::function<void()> work) {
  if (!Running() && held_.empty()) {
    work();
  } else {
    Post(std::move(work));
  }
}

void Waits::ScheduleRelease() {
  if (release_posted_) return;
  release_posted_ = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { Release(); }, Qt::QueuedConnection);
}

void Waits::Release() {
  release_posted_ = false;
  // A wait that runs now is left alone: its end schedules the release again.
  while (!Running() && !held_.empty()) {
    std::function<void()> work = std::move(held_.front());
    held_.pop_front();
    work();
  }
}

LinkWait::LinkWait() : waits_(Application::Instance() ? &Application::Instance()->LinkWaits() : nullptr) {
  if (waits_) waits_->Begin();
}

LinkWait::~LinkWait() {
  if (waits_) waits_->End();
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
    QMetaObject::invokeMethod(program, std::move(work), Qt::QueuedConnection);
  } else if (QThread::currentThread() == application->thread()) {
    application->LinkWaits().Post(std::move(work));
  } else {
    // From another thread: queued on the user-interface thread first.
    QMetaObject::invokeMethod(program, [work = std::move(work)]() mutable { PostToProgram(std::move(work)); },
                              Qt::QueuedConnection);
  }
}

void ServeOutsideWaits(std::function<void()> work) {
  Application* application = Application::Instance();
  if (application && QThread::currentThread() == application->thread()) {
    application->LinkWaits().Serve(std::move(work));
  } else {
    work();
  }
}

}  // namespace vrel::ui
