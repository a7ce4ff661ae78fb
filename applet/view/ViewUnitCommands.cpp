// The view's commands on one unit that open the unit dialogs: Create Snapshot and Expand
// of the selected virtual disk, and when they may be enabled.
#include "applet/view/AppletView.h"
#include "applet/view/ViewHost.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "model/ReleaseTests.h"
#include "model/SourceUnit.h"
#include "platform/afx/Crt.h"
#include "platform/ui/CmdUI.h"

namespace {

constexpr int kMaxSnapshots = 4;

// Whether the controllers' cache allows snapshots.
bool HasSnapshotCache(const CSubsystemRecord* model) {
  const CControllerRecord* self = model->Controller(CSubsystemRecord::kThis);
  const CControllerRecord* other = model->Controller(CSubsystemRecord::kOther);
  if (!self || !other) return false;
  const int cache = vrel::crt::AtoI(other->Value(CControllerRecord::kCacheSize));
  const CString& mirror = self->Value(CControllerRecord::kMirrorCache);
  return (cache >= 512 || mirror != "disable") && (cache >= 256 || mirror == "enable");
}

}  // namespace

bool CAppletView::CanSnapshotSelection() {
  CSubsystemRecord* model = Model();
  CString unit = GetSelectedUnit();
  if (!model || !SupportsSnapshots(model) || !HasSnapshotCache(model) || unit.IsEmpty()) return false;
  if (model->snapshot_count >= kMaxSnapshots) return false;
  // The enable checks ask quietly: a unit the model lacks leaves the command disabled.
  CSourceUnit source;
  return source.Initialize(model, unit, false) == 1 && CanCreateSnapshot(source) == 1;
}

bool CAppletView::CanExpandSelection() {
  CString unit = GetSelectedUnit();
  if (unit.IsEmpty()) return false;
  CSourceUnit source;
  return source.Initialize(Model(), unit, false) == 1 && source.IsExpandable() == 1;
}

void CAppletView::OnUpdateCreateSnapshot(CCmdUI* cmd_ui) { cmd_ui->Enable(CanSnapshotSelection()); }

void CAppletView::OnUpdateExpand(CCmdUI* cmd_ui) { cmd_ui->Enable(CanExpandSelection()); }

void CAppletView::OnCreateSnapshot() {
  const CString unit = GetSelectedUnit();
  if (unit.IsEmpty() || !ChangeConnection()) return;
  if (CViewHost* host = GetViewHost()) host->CreateSnapshot(unit);
}

void CAppletView::OnExpand() {
  const CString unit = GetSelectedUnit();
  if (unit.IsEmpty() || !ChangeConnection()) return;
  if (CViewHost* host = GetViewHost()) host->ExpandUnit(unit);
}
