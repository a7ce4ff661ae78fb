/*
 * Counts nested event loops in the application's link waits: a NestedLoop begins one when built
 * and ends it when destroyed, and NestedLoopDepth reads the count back, 0 when there is no
 * application.
 */
#include "platform/ui/NestedLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "platform/ui/Application.h"

namespace vrel::ui {

NestedLoop::NestedLoop() : waits_(Application::Instance() ? &Application::Instance()->LinkWaits() : nullptr) {
  if (waits_) waits_->BeginLoop();
}

NestedLoop::~NestedLoop() {
  if (waits_) waits_->EndLoop();
}

int NestedLoopDepth() {
  const Application* application = Application::Instance();
  return application ? application->LinkWaits().NestedLoops() : 0;
}

void PaintWindows() {
  QCoreApplication* program = QCoreApplication::instance();
  if (!program || QThread::currentThread() != program->thread()) return;
  // Both guards stay in scope until processEvents returns, so the whole paint counts as a nested
  // loop and a link wait.
  const NestedLoop loop;
  const LinkWait wait;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace vrel::ui
