/*
 * Sends a bus call from inside a loop the program is running and tells whether the answer came
 * back within that loop. SendFrom notes how many calls the program already holds, sends once,
 * attaches a watcher if one was asked for, then spins until the call is answered, newly held or
 * the deadline passes. CallDuringAWait hooks the scripted UI's paint so the send happens at a link
 * wait's first paint, and unhooks it on destruction.
 */
#include "tests/support/automation/CallDuringAWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/NestedLoop.h"

namespace vrel::test {

namespace {

// Once a newly held call is seen, the loop still turns up to this many times so that an answer
// arriving meanwhile is counted.
constexpr int kTurnsAfterHeld = 20;

void TurnAModalLoop() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::size_t HeldCalls() {
  const vrel::ui::Application* application = vrel::ui::Application::Instance();
  // Without an application no calls count as held.
  return application ? application->LinkWaits().HeldCalls() : 0;
}

}  // namespace

CallInALoop::CallInALoop(FakeConsole& console, const char* member, QVariantList arguments)
    : console_(console),
      member_(member),
      arguments_(std::move(arguments)),
      pending_(QDBusPendingCall::fromError(QDBusError())) {}

bool CallInALoop::Answer(bool* result) const {
  return SpinUntil([this] { return sent_; }, FakeConsole::kWaitMs) && FakeConsole::Answer(pending_, result);
}

void CallInALoop::SendFrom(const std::function<void()>& spin) {
  if (sent_) return;
  const std::size_t held = HeldCalls();
  // sent_ is set before sending and spinning, so a paint that re-enters SendFrom from inside the
  // spin returns at the check above.
  sent_ = true;
  pending_ = console_.Send(member_, arguments_);
  if (when_answered_) {
    watcher_ = std::make_unique<QDBusPendingCallWatcher>(pending_);
    QObject::connect(watcher_.get(), &QDBusPendingCallWatcher::finished, when_answered_);
  }
  answered_inside_ = AnsweredWithin(spin, held);
}

void CallInALoop::SendFromAModalLoop() { SendFrom(TurnAModalLoop); }

bool CallInALoop::AnsweredWithin(const std::function<void()>& spin) const { return AnsweredWithin(spin, 0); }

bool CallInALoop::AnsweredWithinAModalLoop() const { return AnsweredWithin(TurnAModalLoop); }

bool CallInALoop::AnsweredWithin(const std::function<void()>& spin, std::size_t held_before) const {
  const QDeadlineTimer deadline(FakeConsole::kWaitMs);
  // Held calls above held_before mean the program has held this call, which ends the first phase.
  while (!pending_.isFinished() && HeldCalls() <= held_before && !deadline.hasExpired()) {
    spin();
    QThread::msleep(1);
  }
  for (int turn = 0; turn < kTurnsAfterHeld && !pending_.isFinished(); ++turn) {
    spin();
    QThread::msleep(1);
  }
  return pending_.isFinished();
}

CallDuringAWait::CallDuringAWait(ScriptedUi& ui, FakeConsole& console, const char* member, QVariantList arguments)
    : CallInALoop(console, member, std::move(arguments)), ui_(ui) {
  ui_.OnPaint([this] {
    SendFrom([] { vrel::ui::PaintWindows(); });
    vrel::ui::PaintWindows();
  });
}

CallDuringAWait::~CallDuringAWait() { ui_.OnPaint(nullptr); }

}  // namespace vrel::test
