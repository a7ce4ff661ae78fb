/*
 * Keeps the single frame context in a file-scope pointer. From it come the guards that commands
 * run before they touch a connection: the command connection, whether a file is being viewed, the
 * connection allowed to change the configuration, and letting a connection go. Each guard treats a
 * null frame as nothing to do.
 */
#include "link/FrameContext.h"

#include "link/ConnectionManager.h"

namespace {
CFrameContext* g_frame_context = nullptr;
}  // namespace

CFrameContext* GetFrameContext() { return g_frame_context; }

void SetFrameContext(CFrameContext* context) { g_frame_context = context; }

CConnectionManager* CommandConnection(const CFrameContext* frame) {
  return frame ? frame->GetConnection() : nullptr;
}

bool IsViewingConfigFile(const CFrameContext* frame) { return frame && frame->IsViewingFile(); }

// A change needs all three checks to pass, and any nonzero result from CheckModifyAccess counts as
// refused.
CConnectionManager* ChangeConnection(const CFrameContext* frame) {
  CConnectionManager* connection = CommandConnection(frame);
  if (!connection || IsViewingConfigFile(frame) || connection->CheckModifyAccess() != 0) return nullptr;
  return connection;
}

// Closes only when the connection is the frame's own, so a different connection leaves the frame's
// connection untouched.
void LetConnectionGo(const CConnectionManager& connection, CFrameContext* frame) {
  if (frame && frame->GetConnection() == &connection) frame->CloseConnection();
}
