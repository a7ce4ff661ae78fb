/*
 * Runs the Remote Copy page of the virtual disk sheet for the remote copy set of the sheet's unit.
 * Three page modes, Modify Settings, Add Targets and Delete Targets, each enable different
 * controls. Switching mode redisplays the record and drops unsent list and radio edits. Edits stay
 * in the controls, and DetectChanges compares them with the record to mark the sheet dirty. At OK,
 * SendRemoteCopyChange builds one CLI set command from the differences and sends it after a yes/no
 * question. Suspend and resume of the selected target go out at once, and a show remote full reply
 * is then parsed into the model.
 */
#include "applet/dialogs/sheets/RemoteCopyPage.h"

#include <memory>
#include <utility>

#include "applet/resources/Resource.h"
#include "commands/CliReply.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"
#include "model/Validation.h"
#include "platform/afx/Crt.h"
#include "platform/ui/DataExchange.h"
#include "platform/win/UiService.h"

namespace {

namespace id = vessaview::remotecopy;
using R = CRemoteCopySetRecord;
using U = CUnitRecord;

// Radio groups that ShowMode switches on and off together.
constexpr int kOperationRadios[] = {id::kSynchronous, id::kAsynchronous, id::kRecoverySynchronous};
constexpr int kErrorRadios[] = {id::kNormal, id::kFailsafe};
constexpr int kFailoverRadios[] = {id::kAutomatic, id::kManual};
constexpr const char* kContinue = "Do you wish to continue?";
// Marks targets added on the page; EntryName cuts it off at the first tab.
constexpr const char* kNewEntry = "\t\tNew";

// Case-insensitive comparison.
bool Is(const CString& value, const char* word) { return value.EqualsNoCase(word); }

}  // namespace

CVDRemoteCopyPage::CVDRemoteCopyPage() : CVirtualDiskPage(vessaview::kRemoteCopyPage, CVirtualDisksheet::kRemoteCopyBit) {}

const vrel::ui::MessageMap& CVDRemoteCopyPage::GetMessageMap() const {
  using namespace vrel::ui;
  using P = CVDRemoteCopyPage;
  // All seven mode radios share one handler, as do the three page-mode radios.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Command(id::kSynchronous, &P::OnModeRadio),
                                  on::Command(id::kAsynchronous, &P::OnModeRadio),
                                  on::Command(id::kRecoverySynchronous, &P::OnModeRadio),
                                  on::Command(id::kNormal, &P::OnModeRadio),
                                  on::Command(id::kFailsafe, &P::OnModeRadio),
                                  on::Command(id::kAutomatic, &P::OnModeRadio),
                                  on::Command(id::kManual, &P::OnModeRadio),
                                  on::Command(id::kModify, &P::OnPageMode),
                                  on::Command(id::kAddTargets, &P::OnPageMode),
                                  on::Command(id::kDeleteTargets, &P::OnPageMode),
                                  on::Control(EN_CHANGE, id::kNode, &P::OnTargetTextChange),
                                  on::Control(EN_CHANGE, id::kLun, &P::OnTargetTextChange),
                                  on::Command(id::kAdd, &P::OnAdd),
                                  on::Command(id::kRemove, &P::OnRemove),
                                  on::Command(id::kReset, &P::OnResetClicked),
                                  on::Control(LBN_SELCHANGE, id::kTargets, &P::OnTargetSelection),
                                  on::Command(id::kSuspend, &P::OnSuspend),
                                  on::Notify(UDN_DELTAPOS, id::kOutstandingSpin, &P::OnDeltaPos),
                              });
  return map;
}

void CVDRemoteCopyPage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kOutstandingSpin, m_outstanding);
  DDX_Control(dx, id::kTargets, m_targets);
  DDX_Text(dx, id::kNode, m_node);
  // The 8- and 4-character limits are checked when the controls are read back.
  DDV_MaxChars(dx, m_node, 8);
  DDX_Text(dx, id::kLun, m_lun);
  DDV_MaxChars(dx, m_lun, 4);
}

BOOL CVDRemoteCopyPage::OnInitDialog() {
  // The first exchange runs with m_filling set, so it is not taken for an edit; the spin range is
  // set before Fill positions the spin.
  InitQuietly();
  m_outstanding.SetRange(kMinOutstanding, kMaxOutstanding);
  Fill();
  return TRUE;
}

const R* CVDRemoteCopyPage::Record() const {
  CVirtualDisksheet* sheet = Sheet();
  const CSubsystemRecord* model = sheet ? sheet->GetModel() : nullptr;
  // Null when the sheet, its model or a set for the unit is missing.
  return model ? model->RemoteCopySet(FindRemoteCopySetOfUnit(model, sheet->GetUnitIndex())) : nullptr;
}

const CAssociation* CVDRemoteCopyPage::Association() const {
  const R* set = Record();
  // Null also when the set names no association.
  if (!set || set->Value(R::kUsedBy).IsEmpty()) return nullptr;
  return Sheet()->GetModel()->associations.Lookup(set->Value(R::kUsedBy));
}

int CVDRemoteCopyPage::TargetCount(const R& set) {
  const int count = vrel::crt::AtoI(set.Value(R::kTargetNum));
  const int held = static_cast<int>(set.targets.size());
  // Clamps the reported count to the targets held: "3" with two held gives 2, and a negative count
  // gives 0.
  return count < 0 ? 0 : (count > held ? held : count);
}

CString CVDRemoteCopyPage::EntryName(const CString& entry) {
  // "NODE\\LUN\t\tNew" gives "NODE\\LUN"; an entry without a tab is returned whole.
  const int tab = entry.Find('\t');
  return tab >= 0 ? entry.Left(tab) : entry;
}

void CVDRemoteCopyPage::Focus(int item) {
  if (CWnd* control = GetDlgItem(item)) control->SetFocus();
}

void CVDRemoteCopyPage::Fill() {
  CVirtualDisksheet* sheet = Sheet();
  const R* set = Record();
  if (!set) return;
  m_filling = 1;
  // Marks the sheet's remote copy follow-up as done whenever the page is refilled.
  sheet->SetRemoteCopyFollowUp(CVirtualDisksheet::kFollowedUp);
  SetDlgItemText(id::kAssociation, set->Value(R::kUsedBy));
  m_outstanding.SetPos(vrel::crt::AtoI(set->Value(R::kOutstandingIo)));
  // Read back from the control, so a record value outside the spin range does not count as a
  // change later.
  m_shownOutstanding = m_outstanding.GetPos();
  SetDlgItemText(id::kName, set->Value(R::kName));
  SetDlgItemText(id::kInitiator, set->Value(R::kInitiator));
  CheckOneOf({id::kModify, id::kAddTargets, id::kDeleteTargets}, id::kModify);
  const bool targets = TargetCount(*set) >= 1;
  // Adding is offered only to a set without targets; deleting only to one with targets and NORMAL
  // error mode.
  EnableItem(id::kAddTargets, !targets);
  EnableItem(id::kDeleteTargets, targets && set->Value(R::kErrorMode) == "NORMAL");
  ShowMode();
  // Copies the node and LUN texts into the members.
  UpdateData(TRUE);
  m_filling = 0;
}

void CVDRemoteCopyPage::FillTargets(const R& set) {
  m_targets.ResetContent();
  for (int t = 0; t < TargetCount(set); ++t) {
    const CRemoteCopyTarget& target = set.targets[static_cast<std::size_t>(t)];
    m_targets.AddString(target.name.value + "\t" + target.state.value);
  }
  // Selects the first target; with an empty list nothing is selected.
  m_targets.SetCurSel(0);
}

void CVDRemoteCopyPage::ShowModes(const R& set) {
  const CString& operation = set.Value(R::kOperationMode);
  const struct {
    const char* word;
    int radio;
  } kOperations[] = {{"RECOVERY_SYNCHRONOUS", id::kRecoverySynchronous},
                     {"SYNCHRONOUS", id::kSynchronous},
                     {"ASYNCHRONOUS", id::kAsynchronous}};
  // An operation mode that matches none of the words leaves the radios as they were.
  for (const auto& o : kOperations) {
    if (Is(operation, o.word)) CheckOneOf({id::kSynchronous, id::kAsynchronous, id::kRecoverySynchronous}, o.radio);
  }
  // Only an exact "NORMAL" shows Normal and only an exact "MANUAL" shows Manual; any other value
  // shows the other radio.
  CheckOneOf({id::kNormal, id::kFailsafe}, set.Value(R::kErrorMode) == "NORMAL" ? id::kNormal : id::kFailsafe);
  CheckOneOf({id::kAutomatic, id::kManual}, set.Value(R::kFailoverMode) == "MANUAL" ? id::kManual : id::kAutomatic);
}

void CVDRemoteCopyPage::ShowMode() {
  const R* set = Record();
  if (!set) return;
  // Redisplaying the record is not the user's change.
  const int filling = std::exchange(m_filling, 1);
  ShowModes(*set);
  // The list is rebuilt from the record, so targets added or removed before a mode switch are
  // lost.
  FillTargets(*set);
  const auto enable = [this](std::initializer_list<int> items, bool on) {
    for (int item : items) EnableItem(item, on);
  };
  const auto enable_radios = [this](const auto& radios, bool on) {
    for (int item : radios) EnableItem(item, on);
  };
  EnableItem(id::kReset, true);
  EnableItem(id::kTargets, true);
  if (IsDlgButtonChecked(id::kDeleteTargets)) {
    // In Delete mode only the list, Remove and Reset stay usable, and Remove needs a selection.
    enable({id::kOutstandingSpin, id::kNode, id::kLun, id::kAdd, id::kSuspend}, false);
    enable_radios(kOperationRadios, false);
    enable_radios(kErrorRadios, false);
    enable_radios(kFailoverRadios, false);
    EnableItem(id::kRemove, m_targets.GetCurSel() >= 0);
    Focus(id::kRemove);
  } else if (IsDlgButtonChecked(id::kAddTargets)) {
    // In Add mode, node, LUN and Add depend on UpdateAddButton.
    enable({id::kOutstandingSpin, id::kRemove, id::kSuspend}, false);
    enable_radios(kOperationRadios, false);
    enable_radios(kErrorRadios, false);
    enable_radios(kFailoverRadios, false);
    UpdateAddButton();
    Focus(id::kNode);
  } else {
    // In Modify mode the target fields are cleared, and Recovery Synchronous and Automatic stay
    // disabled, so they only show the record's state.
    SetDlgItemText(id::kNode, "");
    SetDlgItemText(id::kLun, "");
    enable({id::kOutstandingSpin, id::kSynchronous, id::kAsynchronous, id::kManual, id::kNormal, id::kFailsafe,
            id::kSuspend},
           true);
    enable({id::kRecoverySynchronous, id::kAutomatic, id::kAdd, id::kRemove, id::kNode, id::kLun}, false);
  }
  UpdateSuspend();
  m_filling = filling;
}

void CVDRemoteCopyPage::UpdateAddButton() {
  const bool adding = IsDlgButtonChecked(id::kAddTargets) != 0;
  const bool empty = m_targets.GetCount() == 0;
  CString node;
  CString lun;
  GetDlgItemText(id::kNode, node);
  GetDlgItemText(id::kLun, lun);
  // Node and LUN are editable only in Add mode on an empty list, so at most one target is added
  // per send. Example: node and LUN filled on an empty list enable Add; after the add the count is
  // 1 and the fields are cleared, so both fields and Add turn off.
  EnableItem(id::kAdd, !node.IsEmpty() && !lun.IsEmpty() && (empty || !adding));
  EnableItem(id::kNode, empty && adding);
  EnableItem(id::kLun, empty && adding);
}

void CVDRemoteCopyPage::UpdateSuspend() {
  CWnd* button = GetDlgItem(id::kSuspend);
  if (!button) return;
  const CAssociation* association = Association();
  const CSubsystemRecord* model = Sheet()->GetModel();
  // Suspend needs a selected target and an association whose log is not "disable".
  bool usable = m_targets.GetCount() > 0 && association && association->Value(CAssociation::kLog) != "disable" &&
                m_targets.GetCurSel() >= 0;
  if (usable) {
    const U* log = model->Unit(FindUnit(model, association->Value(CAssociation::kLog)));
    // The log unit must also exist and be ONLINE.
    usable = log && Is(log->Value(U::kState), "ONLINE");
  }
  if (!usable) {
    button->EnableWindow(FALSE);
    return;
  }
  CString entry;
  m_targets.GetText(m_targets.GetCurSel(), entry);
  // Only the Modify Settings mode suspends and resumes.
  const BOOL modify = IsDlgButtonChecked(id::kModify) ? TRUE : FALSE;
  // SUSPENDED offers Resume; a state without NORMAL, or one containing NORMALIZ, disables the
  // button; a NORMAL state offers Suspend.
  if (entry.Find("SUSPENDED") >= 0) {
    button->SetWindowText("Resume");
    button->EnableWindow(modify);
  } else if (entry.Find("NORMAL") < 0 || entry.Find("NORMALIZ") >= 0) {
    button->EnableWindow(FALSE);
  } else {
    button->SetWindowText("Suspend");
    button->EnableWindow(modify);
  }
}

CString CVDRemoteCopyPage::OperationMode() const {
  if (IsDlgButtonChecked(id::kRecoverySynchronous)) return "RECOVERY_SYNCHRONOUS";
  // With neither radio checked, the mode reads ASYNCHRONOUS.
  return IsDlgButtonChecked(id::kSynchronous) ? "SYNCHRONOUS" : "ASYNCHRONOUS";
}

CString CVDRemoteCopyPage::ErrorMode() const { return IsDlgButtonChecked(id::kNormal) ? "NORMAL" : "FAILSAFE"; }

bool CVDRemoteCopyPage::DetectChanges() {
  const R* set = Record();
  if (!set) return false;
  // A target count is enough here, since each page mode only adds or only removes targets.
  const bool changed = OperationMode() != set->Value(R::kOperationMode) || ErrorMode() != set->Value(R::kErrorMode) ||
                       m_targets.GetCount() != TargetCount(*set) ||
                       m_outstanding.GetPos() != m_shownOutstanding;
  // Only sets the dirty bit; it is never cleared here.
  if (changed) Sheet()->SetDirtyBit(GetDirtyBit());
  return changed;
}

void CVDRemoteCopyPage::OnModeRadio() {
  MarkModified();
  // MarkModified checks m_filling itself; detection is also skipped while filling.
  if (!m_filling) DetectChanges();
}

void CVDRemoteCopyPage::OnPageMode() { ShowMode(); }

void CVDRemoteCopyPage::OnTargetTextChange() {
  MarkModified();
  GetDlgItemText(id::kNode, m_node);
  GetDlgItemText(id::kLun, m_lun);
  UpdateAddButton();
}

void CVDRemoteCopyPage::OnAdd() {
  // Reads node and LUN, applying the length limits, before validation.
  UpdateData(TRUE);
  // Each rejection selects the whole offending field; a node that is already listed is rejected
  // too.
  if (!ValidateName(m_node)) {
    SelectInEdit(*this, id::kNode, 0, -1);
    return;
  }
  if (!ValidateLunName(m_lun)) {
    SelectInEdit(*this, id::kLun, 0, -1);
    return;
  }
  CListBoxAdapter list(m_targets);
  if (IsNodeListed(list, m_node)) {
    SelectInEdit(*this, id::kNode, 0, -1);
    return;
  }
  // New entries read "node\\lun" with the New marker, and the new entry is selected.
  m_targets.SetCurSel(m_targets.AddString(m_node + "\\" + m_lun + kNewEntry));
  SetDlgItemText(id::kNode, "");
  SetDlgItemText(id::kLun, "");
  UpdateAddButton();
  UpdateSuspend();
  MarkModified();
  DetectChanges();
}

void CVDRemoteCopyPage::OnRemove() {
  if (m_targets.GetCurSel() < 0) return;
  CString removed;
  CListBoxAdapter list(m_targets);
  // Takes the selected entry out of the list; an emptied list moves focus to the node field.
  TakeListBoxSelection(removed, list);
  if (m_targets.GetCount() == 0) Focus(id::kNode);
  EnableItem(id::kRemove, m_targets.GetCurSel() >= 0);
  UpdateSuspend();
  MarkModified();
  DetectChanges();
}

void CVDRemoteCopyPage::OnDeltaPos(NMHDR*, LRESULT* result) {
  MarkModified();
  *result = 0;
}

CString CVDRemoteCopyPage::TargetsPart(const R& set) const {
  // An unchanged target count means no target clause.
  if (m_targets.GetCount() == TargetCount(set)) return CString();
  CString list;
  // Delete mode lists record targets missing from the page; for example, record T1 and T2 with T1
  // listed gives "REMOVE=  T2 ".
  if (IsDlgButtonChecked(id::kDeleteTargets)) {
    for (int t = 0; t < TargetCount(set); ++t) {
      const CString& name = set.targets[static_cast<std::size_t>(t)].name.value;
      bool listed = false;
      for (int i = 0; i < m_targets.GetCount() && !listed; ++i) {
        CString entry;
        m_targets.GetText(i, entry);
        listed = EntryName(entry) == name;
      }
      if (!listed) list += " " + name + " ";
    }
  } else {
    // Otherwise the page entries not in the record are listed, each by its name before the tab.
    for (int i = 0; i < m_targets.GetCount(); ++i) {
      CString entry;
      m_targets.GetText(i, entry);
      const CString name = EntryName(entry);
      bool known = false;
      for (int t = 0; t < TargetCount(set) && !known; ++t) known = set.targets[static_cast<std::size_t>(t)].name.value == name;
      if (!known) list += " " + name + " ";
    }
  }
  // ADD= only with Add Targets checked, REMOVE= otherwise.
  return CString(IsDlgButtonChecked(id::kAddTargets) ? "ADD= " : "REMOVE= ") + list;
}

bool CVDRemoteCopyPage::SendChecked(const CString& command, const char* title) {
  // A control character in any value stops the command before it reaches the connection.
  if (!IsSafeCliLine(command)) {
    MessageBox("The CLI command was not sent: a value in it holds a control character.", title,
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CConnectionManager& connection = Sheet()->GetConnection();
  const std::unique_ptr<CString> reply(connection.ExecuteCommand(command));
  // Success only when CheckCliReply returns 1; the reply is freed on return.
  return CheckCliReply(connection, reply.get(), command, title) == 1;
}

int CVDRemoteCopyPage::SendRemoteCopyChange() {
  const R* set = Record();
  if (!set) return 0;
  // The question comes before any difference is checked, and No sends nothing.
  if (MessageBox(CString("You are about to change this remote copy set.\n") + kContinue, nullptr, MB_YESNO) != IDYES) {
    return 0;
  }
  CString operation;
  if (OperationMode() != set->Value(R::kOperationMode)) operation = " OPERATION_MODE = " + OperationMode() + " ";
  CString error;
  if (ErrorMode() != set->Value(R::kErrorMode)) {
    error = ErrorMode() == "NORMAL" ? " ERROR_MODE = NORMAL " : " ERROR_MODE =  FAILSAFE ";
  }
  CString outstanding;
  if (m_outstanding.GetPos() != m_shownOutstanding) {
    outstanding.Format("OUTSTANDING_IOS = %d", m_outstanding.GetPos());
  }
  const CString targets = TargetsPart(*set);
  // Returns 0 without sending when no clause differs.
  if (operation.IsEmpty() && error.IsEmpty() && outstanding.IsEmpty() && targets.IsEmpty()) return 0;
  // The clauses follow the set name in the order targets, operation, error and outstanding,
  // separated by spaces.
  const CString command = "set " + set->Value(R::kName) + " " + targets + operation + " " + error + " " + outstanding;
  return SendChecked(command, "Modify Remote Copy Set") ? 1 : 0;
}

void CVDRemoteCopyPage::OnOK() {
  CVirtualDisksheet* sheet = Sheet();
  // Without a record or modify permission, OK does nothing here.
  if (!sheet || !Record() || !sheet->MayModify()) return;
  const int bits = sheet->GetDirtyBits();
  const bool settings_visited = (bits & CVirtualDisksheet::kSettingsBit) != 0;
  int sent = 0;
  int remote_copy = 0;
  // General changes go out here only while the Settings dirty bit is clear.
  if ((bits & CVirtualDisksheet::kGeneralBit) && !settings_visited) sent = sheet->SendChanges();
  // A -1 from the sheet's send skips the remote copy command.
  if (sent != -1 && DetectChanges()) remote_copy = SendRemoteCopyChange();
  if (settings_visited) {
    // With the Settings bit set no rescan happens here; a sent remote copy change leaves
    // kRescanPending on the sheet.
    if (remote_copy == 1) sheet->SetRemoteCopyFollowUp(CVirtualDisksheet::kRescanPending);
    return;
  }
  // After any send the model is reread, the edits dropped and the pages refilled; otherwise the
  // edits are dropped and this page alone redisplays the record.
  if (sent > 0 || remote_copy == 1) {
    sheet->Reread();
    sheet->ResetRecords();
    sheet->RefreshPages();
  } else {
    sheet->ResetRecords();
    Fill();
  }
}

void CVDRemoteCopyPage::OnSuspend() {
  CString name;
  GetDlgItemText(id::kName, name);
  CVirtualDisksheet* sheet = Sheet();
  if (!sheet || !sheet->MayModify()) return;
  CString text;
  GetDlgItemText(id::kSuspend, text);
  // The button caption, as UpdateSuspend set it, picks the action.
  const bool suspend = text == "Suspend";
  const CString question = suspend ? "You are about to suspend this target.\n" : "You are about to resume this target.\n";
  if (MessageBox(question + kContinue, nullptr, MB_YESNO) != IDYES) return;
  CString entry;
  if (m_targets.GetCurSel() >= 0) m_targets.GetText(m_targets.GetCurSel(), entry);
  const CString target = EntryName(entry);
  // Nothing is sent without a selected target.
  if (target.IsEmpty()) return;
  std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(GetSafeHwnd());
  box->SetProgressText("Updating Target...");
  // The set name comes from the page's name field and the target from the selected entry.
  const bool accepted = SendChecked("set " + name + (suspend ? " suspend = " : " resume = ") + target, "Updating Target");
  box->SetProgressText("Refreshing Target...");
  if (accepted) {
    CConnectionManager& connection = sheet->GetConnection();
    const CString show = "show remote full";
    const std::unique_ptr<CString> reply(connection.ExecuteCommand(show));
    // On acceptance, the remote copy state is fetched again and parsed into the model.
    if (CheckCliReply(connection, reply.get(), show, "Refreshing Targets") == 1) connection.ParseRemoteCopyReply(*reply);
  }
  // Fill runs whether or not the command was accepted.
  Fill();
}
