#include "platform/ui/NestedLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "platform/ui/Waits.h"

namespace vrel::ui {
namespace {
// The window layer runs on the user-interface thread only.
int g_depth = 0;
}  // namespace

NestedLoop::NestedLoop() { ++g_depth; }
NestedLoop::~NestedLoop() { --g_depth; }

int NestedLoopDepth() { return g_depth; }

void PaintWindows() {
  QCoreApplication* program = QCoreApplication::instance();
  if (!program || QThread::currentThread() != program->thread()) return;
  const NestedLoop loop;
  const LinkWait wait;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace vrel::ui
