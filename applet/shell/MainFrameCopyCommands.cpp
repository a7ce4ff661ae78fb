// The frame's remote copy commands: Add Remote Copy Set, Add Association, and when they and
// the association deletion may run.
#include "applet/shell/MainFrm.h"
#include "applet/view/ViewHost.h"
#include "applet/dialogs/units/AssociationDlgs.h"
#include "applet/dialogs/units/RemoteCopyDlgs.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "model/ReleaseTests.h"
#include "platform/ui/CmdUI.h"

namespace {

// Add Remote Copy Set is disabled once the model has this many sets.
constexpr int kMaxRemoteCopySets = 12;

CSubsystemRecord* ModelOf(CConnectionManager* connection) {
  return connection ? connection->GetSubsystemRecord() : nullptr;
}

}  // namespace

void CMainFrame::OnAddRemoteCopySet() {
  // Runs only when ChangeConnection gives a connection.
  if (ChangeConnection(this)) RunAddRemoteCopySet();
}

void CMainFrame::OnUpdateAddRemoteCopySet(CCmdUI* cmd_ui) {
  const CSubsystemRecord* model = ModelOf(CommandConnection(this));
  const CControllerRecord* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // All four must hold: THIS controller exists, its remote copy node is not "none" (any case),
  // there are fewer than 12 sets, and the dialog finds an initiator candidate. For example, 11
  // sets can be enabled and 12 never are.
  cmd_ui->Enable(self && !self->Value(CControllerRecord::kRemoteCopyNode).EqualsNoCase("none") &&
                 model->RemoteCopySetCount() < kMaxRemoteCopySets && CAddRemoteCopySetDlg().HasInitiatorCandidate());
}

void CMainFrame::OnAddAssociation() {
  CConnectionManager* connection = ChangeConnection(this);
  if (!connection) return;
  const bool had = ModelOf(connection)->associations.GetCount() > 0;
  RunAddAssociation();
  // The association pane comes or goes with the first association or the last.
  const CSubsystemRecord* model = ModelOf(connection);
  // Repaints only when the count crosses zero: 0→1 or 1→0 repaints, 1→2 does not.
  if (model && had != (model->associations.GetCount() > 0)) {
    if (CViewHost* host = GetViewHost()) host->RepaintViews();
  }
}

void CMainFrame::OnUpdateAddAssociation(CCmdUI* cmd_ui) {
  const CSubsystemRecord* model = ModelOf(CommandConnection(this));
  cmd_ui->Enable(model && SupportsRemoteCopy(model) && CAddAssociationDlg().HasAvailableRemoteCopySet());
}

void CMainFrame::OnUpdateDeleteAssociation(CCmdUI* cmd_ui) {
  const CSubsystemRecord* model = ModelOf(CommandConnection(this));
  // Deletion is enabled only while at least one association exists.
  cmd_ui->Enable(model && SupportsRemoteCopy(model) && model->associations.GetCount() > 0);
}
