#include "tests/support/automation/CallDuringAWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <utility>

#include "platform/ui/NestedLoop.h"

namespace vrel::test {

namespace {
constexpr int kDeliveryMs = 1000;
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
  sent_ = true;
  pending_ = console_.Send(member_, arguments_);
  const QDeadlineTimer deadline(kDeliveryMs);
  while (!pending_.isFinished() && !deadline.hasExpired()) {
    spin();
    QThread::msleep(1);
  }
  answered_inside_ = pending_.isFinished();
}

void CallInALoop::SendFromAModalLoop() {
  SendFrom([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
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
