#include "tests/support/automation/CallDuringAWait.h"

#include <QDeadlineTimer>
#include <QThread>

#include <utility>

#include "platform/ui/NestedLoop.h"

namespace vrel::test {

namespace {
constexpr int kDeliveryMs = 1000;
}  // namespace

CallDuringAWait::CallDuringAWait(ScriptedUi& ui, FakeConsole& console, const char* member, QVariantList arguments)
    : ui_(ui),
      console_(console),
      member_(member),
      arguments_(std::move(arguments)),
      pending_(QDBusPendingCall::fromError(QDBusError())) {
  ui_.OnPaint([this] { OnPaint(); });
}

CallDuringAWait::~CallDuringAWait() { ui_.OnPaint(nullptr); }

bool CallDuringAWait::Answer(bool* result) const {
  return SpinUntil([this] { return sent_; }, FakeConsole::kWaitMs) && FakeConsole::Answer(pending_, result);
}

void CallDuringAWait::OnPaint() {
  if (!sent_) {
    sent_ = true;
    pending_ = console_.Send(member_, arguments_);
    const QDeadlineTimer deadline(kDeliveryMs);
    while (!pending_.isFinished() && !deadline.hasExpired()) {
      vrel::ui::PaintWindows();
      QThread::msleep(1);
    }
    answered_inside_ = pending_.isFinished();
  }
  vrel::ui::PaintWindows();
}

}  // namespace vrel::test
