/*
 * Two dialogs that build one CLI line each and send it in a change sequence on the sheet's
 * connection, then take the model that Finish reads back. Add Remote Copy Set fills its initiator
 * list in Reset from the units IsInitiatorCandidate accepts. Edits update the members through
 * OnEditChange, and UpdateControls sets the enabled buttons from those members and the lists. OK
 * validates the name before AddRemoteCopySet asks and sends. For Move Initiator, RunMoveInitiator
 * sets m_unitIndex, and HasTargets must run before DoModal because it finds the set index that
 * ListTargets reads.
 */
#include "applet/dialogs/units/RemoteCopyDlgs.h"

#include <algorithm>

#include "applet/resources/Resource.h"
#include "applet/view/ChangeSequence.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "model/Validation.h"
#include "platform/afx/Crt.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"

namespace {

namespace id = vessaview::rcset;
using U = CUnitRecord;
using R = CRemoteCopySetRecord;

// The spin range for outstanding I/Os; Reset starts the spin at the top of this range.
constexpr int kMinOutstanding = 1;
constexpr int kMaxOutstanding = 240;

// A unit that may be the initiator of a new remote copy set.
bool IsInitiatorCandidate(const CSubsystemRecord* model, int unit) {
  const U* record = model ? model->Unit(unit) : nullptr;
  // A null record is rejected. Otherwise the unit must not be partitioned, have no snapshot, have
  // kUsedBy equal to "disable" and be usable.
  return record && !record->Value(U::kPartition).EqualsNoCase("enable") && UnitHasSnapshot(model, unit) != 1 &&
         record->Value(U::kUsedBy).EqualsNoCase("disable") && IsUnitUsable(model, unit) != 0;
}

// Asks before a change with Yes and No.
bool Confirmed(const char* first_line) {
  // first_line ends in a newline, so the question stands on a line of its own; only Yes counts as
  // consent.
  return MessageBox(nullptr, CString(first_line) + "Do you wish to continue?", nullptr, MB_YESNO) == IDYES;
}

CString SelectedText(const CListBox& list) {
  CString text;
  // Empty text when nothing is selected; the callers treat that as nothing to send.
  if (list.GetCurSel() >= 0) list.GetText(list.GetCurSel(), text);
  return text;
}

}  // namespace

// Add Remote Copy Set.

CAddRemoteCopySetDlg::CAddRemoteCopySetDlg(CWnd* parent)
    : CDialog(vessaview::IDD_ADD_REMOTE_COPY_SET, parent), m_model(SheetModel()) {}

const vrel::ui::MessageMap& CAddRemoteCopySetDlg::GetMessageMap() const {
  using namespace vrel::ui;
  // The map is built once, on the first call, and chains to CDialog's map; a selection change in
  // either list only refreshes the buttons.
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {
                                  on::Command(id::kClear, &CAddRemoteCopySetDlg::OnClear),
                                  on::Command(id::kAddTarget, &CAddRemoteCopySetDlg::OnAddTarget),
                                  on::Command(id::kRemoveTarget, &CAddRemoteCopySetDlg::OnRemoveTarget),
                                  on::Control(EN_CHANGE, id::kName, &CAddRemoteCopySetDlg::OnEditChange),
                                  on::Control(EN_CHANGE, id::kTargetNode, &CAddRemoteCopySetDlg::OnEditChange),
                                  on::Control(EN_CHANGE, id::kTargetLun, &CAddRemoteCopySetDlg::OnEditChange),
                                  on::Control(LBN_SELCHANGE, id::kInitiators, &CAddRemoteCopySetDlg::UpdateControls),
                                  on::Control(LBN_SELCHANGE, id::kTargets, &CAddRemoteCopySetDlg::UpdateControls),
                                  on::Command(id::kSynchronous, &CAddRemoteCopySetDlg::OnSynchronous),
                                  on::Command(id::kAsynchronous, &CAddRemoteCopySetDlg::OnAsynchronous),
                                  on::Command(id::kRecoverySynchronous, &CAddRemoteCopySetDlg::OnRecoverySynchronous),
                                  on::Command(id::kManual, &CAddRemoteCopySetDlg::OnManual),
                                  on::Command(id::kAutomatic, &CAddRemoteCopySetDlg::OnAutomatic),
                              });
  return map;
}

int CAddRemoteCopySetDlg::HasInitiatorCandidate() const {
  // A null model ends the loop at once, giving 0; the first candidate found gives 1.
  for (int i = 0; m_model && i < m_model->UnitCount(); ++i) {
    if (IsInitiatorCandidate(m_model, i)) return 1;
  }
  return 0;
}

void CAddRemoteCopySetDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kInitiators, m_initiators);
  DDX_Control(dx, id::kTargets, m_targets);
  DDX_Control(dx, id::kOutstandingSpin, m_outstanding);
}

BOOL CAddRemoteCopySetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const int edit : {id::kName, id::kTargetNode}) {
    // Name and target node take at most 8 characters, and the LUN at most 4.
    if (auto* control = dynamic_cast<CEdit*>(GetDlgItem(edit))) control->LimitText(8);
  }
  if (auto* lun = dynamic_cast<CEdit*>(GetDlgItem(id::kTargetLun))) lun->LimitText(4);
  // The spin shows its position in the kOutstanding edit.
  m_outstanding.SetBuddy(GetDlgItem(id::kOutstanding));
  Reset();
  // FALSE keeps the framework from moving focus, leaving it as Reset left it.
  return FALSE;
}

void CAddRemoteCopySetDlg::Reset() {
  m_mode = kSynchronousMode;
  m_manual = true;
  CheckDlgButton(id::kSynchronous, BST_CHECKED);
  CheckDlgButton(id::kAsynchronous, BST_UNCHECKED);
  CheckDlgButton(id::kRecoverySynchronous, BST_UNCHECKED);
  CheckDlgButton(id::kManual, BST_CHECKED);
  CheckDlgButton(id::kAutomatic, BST_UNCHECKED);
  // Automatic and Recovery Synchronous are hidden, so the user can choose only Synchronous or
  // Asynchronous with Manual failover.
  GetDlgItem(id::kAutomatic)->ShowWindow(SW_HIDE);
  GetDlgItem(id::kRecoverySynchronous)->ShowWindow(SW_HIDE);
  m_targets.ResetContent();
  m_initiators.ResetContent();
  for (const int edit : {id::kTargetLun, id::kTargetNode, id::kName}) {
    SetDlgItemText(edit, "");
    SelectInEdit(*this, edit, 0, -1);
  }
  // All three stay disabled until the UpdateControls call at the end enables those that apply.
  for (const int button : {id::kAddTarget, id::kRemoveTarget, IDOK}) GetDlgItem(button)->EnableWindow(FALSE);
  for (int i = 0; m_model && i < m_model->UnitCount(); ++i) {
    // Each unit is listed by its kNameStart value, and that text is what AddRemoteCopySet later
    // sends as the initiator.
    if (IsInitiatorCandidate(m_model, i)) m_initiators.AddString(m_model->Unit(i)->Value(U::kNameStart));
  }
  if (m_initiators.GetCount() > 0) {
    m_initiators.SetCurSel(0);
  } else {
    // The dialog stays open, but OK stays disabled because UpdateControls needs a selected
    // initiator.
    MessageBox(
        "There are no LUNs available to be used as initiators.  You will not be able to add a remote copy set until "
        "there is a LUN available to be used as an initiator",
        nullptr, MB_OK);
  }
  m_outstanding.SetRange(kMinOutstanding, kMaxOutstanding);
  m_outstanding.SetPos(kMaxOutstanding);
  UpdateControls();
}

void CAddRemoteCopySetDlg::OnClear() {
  // Clearing counts as a change, so it needs modify access.
  if (ModifyAccessGranted()) Reset();
}

void CAddRemoteCopySetDlg::OnEditChange() {
  // The members must be read before UpdateControls, which tests them rather than the edits.
  GetDlgItemText(id::kName, m_setName);
  GetDlgItemText(id::kTargetNode, m_targetNode);
  GetDlgItemText(id::kTargetLun, m_targetLun);
  UpdateControls();
}

void CAddRemoteCopySetDlg::UpdateControls() {
  // A set is made with exactly one target.
  const bool no_target = m_targets.GetCount() == 0;
  // Add Target needs both node and LUN text and an empty target list, so once one target is added,
  // Add and both edits are disabled.
  GetDlgItem(id::kAddTarget)->EnableWindow(!m_targetNode.IsEmpty() && !m_targetLun.IsEmpty() && no_target ? TRUE : FALSE);
  GetDlgItem(id::kRemoveTarget)->EnableWindow(m_targets.GetCurSel() >= 0 ? TRUE : FALSE);
  GetDlgItem(id::kTargetNode)->EnableWindow(no_target ? TRUE : FALSE);
  GetDlgItem(id::kTargetLun)->EnableWindow(no_target ? TRUE : FALSE);
  // OK needs a selected initiator and a name; the target list is not checked here.
  GetDlgItem(IDOK)->EnableWindow(m_initiators.GetCurSel() >= 0 && !m_setName.IsEmpty() ? TRUE : FALSE);
}

void CAddRemoteCopySetDlg::OnAddTarget() {
  // On a rejected value the field's text is selected so it can be typed over, and nothing is
  // added.
  if (!ValidateName(m_targetNode)) {
    SelectInEdit(*this, id::kTargetNode, 0, -1);
    return;
  }
  if (!ValidateLunName(m_targetLun)) {
    SelectInEdit(*this, id::kTargetLun, 0, -1);
    return;
  }
  CListBoxAdapter targets(m_targets);
  // A node already in the target list is refused.
  if (IsNodeListed(targets, m_targetNode)) {
    SelectInEdit(*this, id::kTargetNode, 0, -1);
    return;
  }
  // A target is listed as node and LUN joined by a backslash: node REMOTE with LUN D1 gives
  // "REMOTE\D1".
  const CString entry = m_targetNode + "\\" + m_targetLun;
  m_targets.SetCurSel(m_targets.AddString(entry));
  SetDlgItemText(id::kTargetNode, "");
  SetDlgItemText(id::kTargetLun, "");
  UpdateControls();
}

void CAddRemoteCopySetDlg::OnRemoveTarget() {
  const int selected = m_targets.GetCurSel();
  if (selected < 0) return;
  m_targets.DeleteString(static_cast<UINT>(selected));
  const int count = m_targets.GetCount();
  // The same index stays selected, or the last item when the deleted one was last: deleting index
  // 2 of 3 selects 1. With no items left, focus goes to the node edit.
  if (count > 0) m_targets.SetCurSel(selected < count ? selected : count - 1);
  else GetDlgItem(id::kTargetNode)->SetFocus();
  UpdateControls();
}

void CAddRemoteCopySetDlg::OnMode(Mode mode) {
  // A refused change leaves the mode as it was.
  if (ModifyAccessGranted()) m_mode = mode;
  // The buttons are rewritten from m_mode either way, so a refused click's check mark is undone.
  CheckDlgButton(id::kSynchronous, m_mode == kSynchronousMode ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kAsynchronous, m_mode == kAsynchronousMode ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kRecoverySynchronous, m_mode == kRecoveryMode ? BST_CHECKED : BST_UNCHECKED);
}

void CAddRemoteCopySetDlg::OnFailover(bool manual) {
  if (ModifyAccessGranted()) m_manual = manual;
  CheckDlgButton(id::kManual, m_manual ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(id::kAutomatic, m_manual ? BST_UNCHECKED : BST_CHECKED);
}

void CAddRemoteCopySetDlg::OnOK() {
  // A rejected name, a No answer or a refused command all keep the dialog open with the name
  // selected.
  if (!ValidateName(m_setName) || AddRemoteCopySet() != 1) {
    SelectInEdit(*this, id::kName, 0, -1);
    return;
  }
  EndDialog(IDOK);
}

int CAddRemoteCopySetDlg::AddRemoteCopySet() {
  // Answering No returns 0 before anything is sent.
  if (!Confirmed("You are about to add a remote copy set from the information on this dialog.\n")) return 0;
  const CString initiator = SelectedText(m_initiators);
  if (initiator.IsEmpty()) return 0;
  CString targets;
  for (int i = 0; i < m_targets.GetCount(); ++i) {
    CString entry;
    m_targets.GetText(i, entry);
    // Each target is wrapped in spaces: " REMOTE\D1 ".
    targets += " " + entry + " ";
  }
  // Recovery Synchronous is tested first; with no mode button checked, nothing is sent.
  const char* mode = IsDlgButtonChecked(id::kRecoverySynchronous) ? " OPERATION_MODE = RECOVERY_SYNCHRONOUS "
                     : IsDlgButtonChecked(id::kSynchronous)      ? " OPERATION_MODE = SYNCHRONOUS "
                     : IsDlgButtonChecked(id::kAsynchronous)     ? " OPERATION_MODE = ASYNCHRONOUS "
                                                                 : nullptr;
  if (!mode) return 0;
  CString outstanding;
  // At the default position this gives "OUTSTANDING_IOS = 240".
  outstanding.Format("OUTSTANDING_IOS = %d", m_outstanding.GetPos());
  CConnectionManager* connection = SheetConnection();
  if (!connection) return 0;
  CChangeSequence change(*connection, "Add Remote Copy Set", false);
  const int result =
      change.Send("add remote_copy_set " + m_setName + " " + initiator + " " + mode + " " + outstanding + " " + targets);
  // The dialog keeps the model read back after the change rather than the one it started with.
  m_model = change.Finish();
  return result;
}

// Move Initiator.

CMoveInitiatorDlg::CMoveInitiatorDlg(CWnd* parent)
    : CDialog(vessaview::IDD_MOVE_INITIATOR, parent), m_model(SheetModel()) {}

void CMoveInitiatorDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, id::kMoveTargets, m_targets); }

const vrel::ui::MessageMap& CMoveInitiatorDlg::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {on::Control(LBN_SELCHANGE, id::kMoveTargets, &CMoveInitiatorDlg::UpdateOk)});
  return map;
}

void CMoveInitiatorDlg::UpdateOk() { GetDlgItem(IDOK)->EnableWindow(m_targets.GetCurSel() >= 0 ? TRUE : FALSE); }

int CMoveInitiatorDlg::HasTargets() {
  // Needs m_unitIndex, and sets m_remoteCopySetIndex, which ListTargets relies on when the dialog
  // opens.
  m_remoteCopySetIndex = FindRemoteCopySetOfUnit(m_model, m_unitIndex);
  const R* set = m_model ? m_model->RemoteCopySet(m_remoteCopySetIndex) : nullptr;
  // Without a set this returns 0 with no box.
  if (!set) return 0;
  if (vrel::crt::AtoI(set->Value(R::kTargetNum)) >= 1) return 1;
  MessageBox("There are no Targets available that can be used as initiators.", nullptr, MB_OK);
  return 0;
}

BOOL CMoveInitiatorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ListTargets();
  UpdateOk();
  // TRUE lets the framework put focus on the first control.
  return TRUE;
}

void CMoveInitiatorDlg::ListTargets() {
  const U* unit = m_model ? m_model->Unit(m_unitIndex) : nullptr;
  const R* set = m_model ? m_model->RemoteCopySet(m_remoteCopySetIndex) : nullptr;
  if (!unit || !set) return;
  // The set name is kept for the command MoveInitiator sends.
  m_unitName = unit->Value(U::kNameStart);
  m_remoteCopySetName = set->Value(R::kName);
  // No more lines than the record holds targets, whatever its count says.
  const std::size_t count = std::min<std::size_t>(set->targets.size(),
                                                  static_cast<std::size_t>(std::max(0, vrel::crt::AtoI(set->Value(R::kTargetNum)))));
  // Each line is the target name, a tab and its state; MoveInitiator cuts the line at the tab.
  for (std::size_t i = 0; i < count; ++i) m_targets.AddString(set->targets[i].name.value + "\t" + set->targets[i].state.value);
  if (m_targets.GetCount() > 0) m_targets.SetCurSel(0);
}

void CMoveInitiatorDlg::OnOK() {
  // The dialog closes with IDOK whether access was refused, No was answered or the command failed.
  if (ModifyAccessGranted()) MoveInitiator();
  EndDialog(IDOK);
}

int CMoveInitiatorDlg::MoveInitiator() {
  if (!Confirmed("You are about to move the initiator for this remote copy set.\n")) return 0;
  const CString line = SelectedText(m_targets);
  if (line.IsEmpty()) return 0;
  // "NODE\LUN\tSTATE" gives "NODE\LUN"; a line without a tab is sent whole.
  const int tab = line.Find('\t');
  const CString target = tab >= 0 ? line.Left(tab) : line;
  CConnectionManager* connection = SheetConnection();
  if (!connection) return 0;
  CChangeSequence change(*connection, "Move Initiator", false);
  // For example "set RC1 INITIATOR = NODE\LUN".
  const int result = change.Send("set " + m_remoteCopySetName + " INITIATOR = " + target);
  m_model = change.Finish();
  return result;
}

void RunMoveInitiator(int unit) {
  CMoveInitiatorDlg dialog;
  dialog.m_unitIndex = unit;
  // HasTargets runs before the access check, so a set with no targets shows its box even without
  // access.
  if (dialog.HasTargets() == 1 && ModifyAccessGranted()) dialog.DoModal();
}

void RunAddRemoteCopySet() {
  CAddRemoteCopySetDlg dialog;
  if (dialog.HasInitiatorCandidate()) dialog.DoModal();
}
