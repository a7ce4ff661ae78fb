#include "platform/ui/NestedLoop.h"

namespace vrel::ui {
namespace {
// The window layer runs on the user-interface thread only.
int g_depth = 0;
}  // namespace

NestedLoop::NestedLoop() { ++g_depth; }
NestedLoop::~NestedLoop() { --g_depth; }

int NestedLoopDepth() { return g_depth; }

}  // namespace vrel::ui
