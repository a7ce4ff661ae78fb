#include "link/FrameContext.h"

namespace {
CFrameContext* g_frame_context = nullptr;
}  // namespace

CFrameContext* GetFrameContext() { return g_frame_context; }

void SetFrameContext(CFrameContext* context) { g_frame_context = context; }
