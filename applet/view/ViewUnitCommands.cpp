// The view's commands on one unit or on associations: Create Snapshot and Expand of the
// selected virtual disk and when they may be enabled, Move Initiator, the deletion of
// associations, and switching a unit's volume shadowing.
#include <memory>

#include "applet/view/AppletView.h"
#include "applet/view/ChangeSequence.h"
#include "applet/view/ViewHost.h"
#include "applet/view/VolumeShadowing.h"
#include "link/ConnectionManager.h"
#include "link/ManagementAccess.h"
#include "link/ReReadRule.h"
#include "link/FrameContext.h"
#include "model/Lookups.h"
#include "model/ReleaseTests.h"
#include "model/SourceUnit.h"
#include "platform/afx/Crt.h"
#include "platform/ui/CmdUI.h"

namespace {

// Snapshot creation stays disabled once the model counts this many snapshots.
constexpr int kMaxSnapshots = 4;
constexpr const char* kShadowingCaption = "Enable or Disable Virtual Disk";

CString WithName(const char* format, const CString& name) {
  CString text;
  text.Format(format, name.GetString());
  return text;
}

// Whether the controllers' cache allows snapshots.
bool HasSnapshotCache(const CSubsystemRecord* model) {
  // The cache size comes from the other controller and the mirror setting from this one. Traced:
  // with mirror "enable" any cache passes, with "disable" the cache must be at least 512, and with
  // any other text at least 256. A non-numeric size reads as 0 through AtoI.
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
  // Each test returns before the next runs, so HasSnapshotCache is only reached with a model.
  if (!model || !SupportsSnapshots(model) || !HasSnapshotCache(model) || unit.IsEmpty()) return false;
  // For example, with 4 snapshots already counted the command stays disabled.
  if (model->snapshot_count >= kMaxSnapshots) return false;
  // The enable checks ask quietly: a unit the model lacks leaves the command disabled.
  CSourceUnit source;
  // Both checks must return exactly 1.
  return source.Initialize(model, unit, false) == 1 && CanCreateSnapshot(source) == 1;
}

bool CAppletView::CanExpandSelection() {
  CString unit = GetSelectedUnit();
  if (unit.IsEmpty()) return false;
  CSourceUnit source;
  // Enabled only when a quiet Initialize and IsExpandable both return exactly 1.
  return source.Initialize(Model(), unit, false) == 1 && source.IsExpandable() == 1;
}

void CAppletView::OnUpdateCreateSnapshot(CCmdUI* cmd_ui) { cmd_ui->Enable(CanSnapshotSelection()); }

void CAppletView::OnUpdateExpand(CCmdUI* cmd_ui) { cmd_ui->Enable(CanExpandSelection()); }

// The view checks only for a unit and a change connection. The host opens the dialog, and without
// a host nothing happens.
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

// Uses the popup's unit, not the list selection, and passes the host that unit's index in the
// model.
void CAppletView::OnMoveInitiator() {
  const CString unit = PopupUnit();
  if (unit.IsEmpty() || !CommandConnection() || IsViewingConfigFile()) return;
  if (CViewHost* host = GetViewHost()) host->MoveInitiator(FindUnitByName(Model(), unit));
}

void CAppletView::ShowAssociationProperties(const CString& association) {
  if (CViewHost* host = GetViewHost()) host->ShowAssociationProperties(association);
}

void CAppletView::OnDeleteAssociations() {
  // The box for an empty selection comes from here; DeleteAssociations itself walks only the
  // selected rows.
  if (AssociationList().GetSelectedCount() == 0) {
    MessageBox("No Associations selected to Delete!", "Delete Associations", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DeleteAssociations();
}

// Walks the association rows top to bottom, skipping unselected rows and names the model lacks. An
// association whose log value is anything other than "disable" is refused with a box. Each
// remaining deletion asks Yes/No/Cancel: Cancel stops the walk and No skips that association.
void CAppletView::DeleteAssociations() {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  CReReadRule rule(*connection);
  CListCtrl& list = AssociationList();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (!list.GetItemState(row, LVIS_SELECTED)) continue;
    const CString name = list.GetItemText(row, 0);
    // The model is fetched again for each row.
    CSubsystemRecord* model = Model();
    const CAssociation* association = model ? model->associations.Lookup(name) : nullptr;
    if (!association) continue;
    if (association->Value(CAssociation::kLog) != "disable") {
      MessageBox(WithName("Association %s has a log and cannot be deleted.", name), "Delete Association", MB_OK);
      continue;
    }
    const int answer = MessageBox(WithName("Do you wish to delete Association %s ?", name),
                                  "Delete Association Verification", MB_YESNOCANCEL);
    if (answer == IDCANCEL) break;
    if (answer != IDYES) continue;
    // Each line under a lock of its own, none held while the user answers; a refusal (its
    // box shown) leaves the next association to its own question, a lost connection none.
    CChangeSequence deletion(*connection, "Deleting Associations", false);
    if (deletion.Send("Delete " + name) == 0 && deletion.ConnectionLost()) break;
  }
  // One read of what was deleted, after the walk.
  if (rule.NeedsReRead()) RefreshAfter(rule);
}

// Empty unless the popup is on a virtual disk.
CString CAppletView::PopupUnit() {
  const PopupSelection& popup = GetPopupSelection();
  return popup.kind == kVirtualDiskPopup ? popup.name : CString();
}

// With no selected row it returns true, and the menu form then shows HasShadowingRow's box. With a
// selection, the item is enabled only when ShadowingValueIfSwitchable gives a value that is one of
// values.
bool CAppletView::MayShadow(std::initializer_list<const char*> values) {
  if (GetSelectedVirtualDisk() < 0) return true;
  CSubsystemRecord* model = Model();
  const CString* value = ShadowingValueIfSwitchable(model, CommandConnection(), FindUnitByName(model, GetSelectedUnit()));
  if (!value) return false;
  for (const char* allowed : values) {
    if (*value == allowed) return true;
  }
  return false;
}

void CAppletView::OnUpdateEnableVolumeShadowing(CCmdUI* cmd_ui) {
  cmd_ui->Enable(MayShadow({"not specified", "not enabled"}));
}

void CAppletView::OnUpdateDisableVolumeShadowing(CCmdUI* cmd_ui) {
  // "not enabled" appears in both lists, so a unit in that state has both items enabled.
  cmd_ui->Enable(MayShadow({"not active", "active", "not enabled"}));
}

bool CAppletView::HasShadowingRow() {
  if (GetSelectedVirtualDisk() >= 0) return true;
  MessageBox("No Virtual Disk or Device selected to Enable or Disable the Volume Shadowing.", kShadowingCaption,
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CAppletView::OnEnableVolumeShadowing() {
  if (HasShadowingRow()) EnableVolumeShadowing(GetSelectedUnit());
}

// The popup forms skip the row check and go straight to the unit's own state test.
void CAppletView::OnEnableVolumeShadowingPopup() { EnableVolumeShadowing(PopupUnit()); }

void CAppletView::OnDisableVolumeShadowing() {
  if (HasShadowingRow()) DisableVolumeShadowing(GetSelectedUnit());
}

void CAppletView::OnDisableVolumeShadowingPopup() { DisableVolumeShadowing(PopupUnit()); }

// Only units whose shadowing is "not specified" or "not enabled" go on. For "not specified" it
// sends WRITE_LOG, followed by the restarts if the user agreed. For "not enabled" only the
// restarts are sent, and No cancels the whole command.
void CAppletView::EnableVolumeShadowing(const CString& unit) {
  const CUnitRecord* record = Model() ? Model()->Unit(FindUnitByName(Model(), unit)) : nullptr;
  if (!record) return;
  const CString value = record->Value(CUnitRecord::kVolumeShadowing);
  if (value != "not specified" && value != "not enabled") return;
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  const CControllerRecord* self = Model()->Controller(CSubsystemRecord::kThis);
  // Dual means this controller's redundancy value is exactly "dual"; only then is the other
  // controller restarted.
  const bool dual = self && self->Value(CControllerRecord::kRedundancy) == "dual";
  std::vector<CString> lines;
  bool restart = false;
  if (value == "not specified") {
    restart = MessageBox("Do you want to Restart Controller", "Controller Restart", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    // The question comes first, but WRITE_LOG still leads the lines. For example, dual with Yes
    // sends SET u WRITE_LOG, RESTART OTHER, RESTART THIS.
    lines.push_back("SET " + unit + " WRITE_LOG");
  } else {
    restart = MessageBox("This Unit is already marked as volume shadowed unit if you want to make it enable Restart Controller",
                         "Controller Restart", MB_YESNO) == IDYES;
    if (!restart) return;
  }
  if (restart) {
    // The other controller goes first: once THIS restarts, it hears nothing more.
    if (dual) lines.push_back("RESTART OTHER");
    lines.push_back("RESTART THIS");
  }
  SwitchShadowing(*connection, lines);
}

// "not active" goes on without a question; "not enabled" asks first, and anything but Yes ends the
// command.
void CAppletView::DisableVolumeShadowing(const CString& unit) {
  const CUnitRecord* record = Model() ? Model()->Unit(FindUnitByName(Model(), unit)) : nullptr;
  if (!record) return;
  const CString value = record->Value(CUnitRecord::kVolumeShadowing);
  if (value != "not enabled" && value != "not active") return;
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  if (value == "not enabled" &&
      MessageBox("Do you want to disabled the Unit", "Disable the Unit", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    return;
  }
  SwitchShadowing(*connection, {"SET " + unit + " NOWRITE_LOG"});
}

// Sends the lines in order under one CChangeSequence and stops at the first refused line. The
// sequence is closed before the units are read again.
void CAppletView::SwitchShadowing(CConnectionManager& connection, const std::vector<CString>& lines) {
  {
    CChangeSequence change(connection, kShadowingCaption, false);
    for (const CString& line : lines) {
      if (!change.Send(line)) break;
    }
    // Nothing changed when the first line was refused.
    if (!change.AnyAccepted()) return;
  }
  // Only the units are read again; the next refresh shows the change.
  const std::unique_ptr<CString> reply(connection.ExecuteCommand("SHOW  UNIT FULL"));
  // The reply is parsed only when present, nonempty and free of the management-access marker;
  // otherwise the model keeps its old units.
  if (reply && !reply->IsEmpty() && reply->Find(kManagementAccessDisabled) < 0) connection.ParseUnitReply(*reply);
}
