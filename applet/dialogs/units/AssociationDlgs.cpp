/*
 * Lets the user build an association of remote copy sets or change an existing one, using an
 * Available list, a Selected list, a log unit combo box and the failover and order buttons. The
 * shared base class fills the lists from m_model, moves names between them and keeps the failover
 * buttons consistent; each derived UpdateControls adds its own rule for enabling OK. Add
 * Association turns the Selected list into one create command followed by Set lines, all inside a
 * single change sequence. Association Properties compares each control with the association record
 * and sends only the settings that differ. Every user edit first asks ModifyAccessGranted, and a
 * refused click puts the buttons back as they were.
 */
#include "applet/dialogs/units/AssociationDlgs.h"

#include <algorithm>
#include <vector>

#include "applet/view/ChangeSequence.h"
#include "applet/dialogs/common/ControlAdapters.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "link/ConnectionManager.h"
#include "model/DialogHelpers.h"
#include "model/Lookups.h"
#include "model/Validation.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"

namespace {

using A = CAssociation;
// Add is disabled once Selected holds this many names: with 11 selected Add stays enabled, and at
// 12 it turns off.
constexpr int kMaxSets = 12;

// A remote copy set that no association uses and whose unit can be copied.
bool IsCandidate(const CSubsystemRecord* model, int set) {
  // With no model there is no record, so nothing is a candidate.
  const CRemoteCopySetRecord* record = model ? model->RemoteCopySet(set) : nullptr;
  return record && record->Value(CRemoteCopySetRecord::kUsedBy).EqualsNoCase("disable") &&
         IsRemoteCopySetUnitUsable(model, set) != 0;
}

// Collects the list box strings in display order, so the first selected set can lead the Add
// Association command.
std::vector<CString> Texts(const CListBox& list) {
  std::vector<CString> texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    texts.push_back(text);
  }
  return texts;
}

// A linear search that uses CString operator==.
bool Contains(const std::vector<CString>& texts, const CString& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Whether a switch value differs from a check: "enable" with it off, "disable" with it
// on, or a value that is neither word.
bool SwitchDiffers(const CString& value, bool on) {
  // For example, SwitchDiffers("disable", true) is true, and an empty value is always true, so
  // such a setting is always treated as changed.
  if (value == "enable") return !on;
  if (value == "disable") return on;
  return true;
}

}  // namespace

// Both dialogs.

CAssociationDlg::CAssociationDlg(UINT template_id, const vessaview::association::Ids& ids, CWnd* parent)
    : CDialog(template_id, parent), m_ids(ids), m_model(SheetModel()) {}

// The ids come from m_ids, so the same binding works for both dialog templates.
void CAssociationDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, m_ids.available, m_available);
  DDX_Control(dx, m_ids.selected, m_selected);
  DDX_Control(dx, m_ids.log_unit, m_logUnits);
}

// Rebuilt from the model each time, so any moves the user made are lost; callers then clear or
// refill m_selected to match.
void CAssociationDlg::FillAvailable() {
  m_available.ResetContent();
  for (int i = 0; m_model && i < m_model->RemoteCopySetCount(); ++i) {
    if (IsCandidate(m_model, i)) m_available.AddString(m_model->RemoteCopySet(i)->Value(CRemoteCopySetRecord::kName));
  }
  if (m_available.GetCount() > 0) m_available.SetCurSel(0);
}

// No unit is selected here; OnLogging and ShowAssociation choose one when logging is on.
void CAssociationDlg::FillLogUnits() {
  m_logUnits.ResetContent();
  for (int i = 0; m_model && i < m_model->UnitCount(); ++i) {
    if (IsLogUnitCandidate(m_model, i)) m_logUnits.AddString(m_model->Unit(i)->Value(CUnitRecord::kNameStart));
  }
}

// An empty result means no logging, both in LogChanged and when a Set line is built.
CString CAssociationDlg::SelectedLogUnit() const {
  CString unit;
  if (m_logUnits.GetCurSel() >= 0) m_logUnits.GetLBText(m_logUnits.GetCurSel(), unit);
  return unit;
}

// The name is taken from the selection in from; when it comes back empty nothing is added.
// UpdateControls then re-applies the rules that depend on the counts.
void CAssociationDlg::MoveSet(CListBox& from, CListBox& to) {
  if (!ModifyAccessGranted()) return;
  CListBoxAdapter source(from);
  CListBoxAdapter target(to);
  CString name;
  TakeListBoxSelection(name, source);
  if (!name.IsEmpty()) AddListBoxItem(name, target);
  UpdateControls();
}

// on is the state after the click; on refusal the opposite state is set, which restores the
// previous one.
void CAssociationDlg::OnLogging() {
  const bool on = IsChecked(m_ids.logging);
  if (!ModifyAccessGranted()) {
    CheckDlgButton(m_ids.logging, on ? BST_UNCHECKED : BST_CHECKED);
    return;
  }
  // Selecting the first unit means SelectedLogUnit is never empty while logging is checked and
  // units exist.
  if (on && m_logUnits.GetCount() > 0) {
    m_logUnits.SetCurSel(0);
    m_logUnits.EnableWindow(TRUE);
  } else if (on) {
    m_logUnits.EnableWindow(FALSE);
    MessageBox("There are no availabe units that can become association logs", "Association logging", MB_OK);
    CheckDlgButton(m_ids.logging, BST_UNCHECKED);
    m_logUnits.SetCurSel(-1);
  } else {
    m_logUnits.SetCurSel(-1);
    m_logUnits.EnableWindow(FALSE);
  }
  UpdateControls();
}

void CAssociationDlg::OnFailover(int clicked, int other) {
  // A refused change leaves the buttons as they were.
  if (!ModifyAccessGranted()) {
    CheckDlgButton(clicked, BST_UNCHECKED);
    CheckDlgButton(other, BST_CHECKED);
    return;
  }
  // Both buttons are set explicitly so exactly one stays checked.
  CheckDlgButton(clicked, BST_CHECKED);
  CheckDlgButton(other, BST_UNCHECKED);
  UpdateControls();
}

void CAssociationDlg::OnFailAll() { OnFailover(m_ids.fail_all, m_ids.fail_independently); }

void CAssociationDlg::OnFailIndependently() { OnFailover(m_ids.fail_independently, m_ids.fail_all); }

// Failover and order only apply with two or more sets. With fewer, independent failover is forced,
// and order is cleared only when turn_order_off is set; Properties passes false and keeps the
// stored order check visible.
void CAssociationDlg::UpdateMoveAndFailover(bool turn_order_off) {
  const int selected = m_selected.GetCount();
  GetDlgItem(m_ids.add)->EnableWindow(selected < kMaxSets && m_available.GetCount() > 0 ? TRUE : FALSE);
  GetDlgItem(m_ids.remove)->EnableWindow(selected > 0 ? TRUE : FALSE);
  const BOOL several = selected >= 2 ? TRUE : FALSE;
  GetDlgItem(m_ids.fail_all)->EnableWindow(several);
  GetDlgItem(m_ids.fail_independently)->EnableWindow(several);
  GetDlgItem(m_ids.order)->EnableWindow(several);
  if (several) return;
  CheckDlgButton(m_ids.fail_independently, BST_CHECKED);
  CheckDlgButton(m_ids.fail_all, BST_UNCHECKED);
  if (turn_order_off) CheckDlgButton(m_ids.order, BST_UNCHECKED);
}

// Add Association.

CAddAssociationDlg::CAddAssociationDlg(CWnd* parent)
    : CAssociationDlg(vessaview::IDD_ADD_ASSOCIATION, vessaview::association::kAdd, parent) {}

// Built once and static. Add does not route the order button or log combo to UpdateControls,
// because its OK depends only on the name and the selection.
const vrel::ui::MessageMap& CAddAssociationDlg::GetMessageMap() const {
  using namespace vrel::ui;
  namespace id = vessaview::association;
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {
                                  on::Command(id::kAdd.add, &CAddAssociationDlg::OnAdd),
                                  on::Command(id::kAdd.remove, &CAddAssociationDlg::OnRemove),
                                  on::Command(id::kAdd.logging, &CAddAssociationDlg::OnLogging),
                                  on::Command(id::kAdd.fail_all, &CAddAssociationDlg::OnFailAll),
                                  on::Command(id::kAdd.fail_independently, &CAddAssociationDlg::OnFailIndependently),
                                  on::Control(EN_CHANGE, id::kAdd.name, &CAddAssociationDlg::OnNameChange),
                              });
  return map;
}

// Returns at the first candidate. m_model is taken in the constructor, so RunAddAssociation can
// call this before DoModal.
int CAddAssociationDlg::HasAvailableRemoteCopySet() const {
  for (int i = 0; m_model && i < m_model->RemoteCopySetCount(); ++i) {
    if (IsCandidate(m_model, i)) return 1;
  }
  return 0;
}

BOOL CAddAssociationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Limits the name to 9 characters.
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(m_ids.name))) edit->LimitText(9);
  FillAvailable();
  FillLogUnits();
  m_selected.ResetContent();
  GetDlgItem(m_ids.logging)->EnableWindow(TRUE);
  m_logUnits.EnableWindow(FALSE);
  GetDlgItem(m_ids.order)->EnableWindow(FALSE);
  CheckDlgButton(m_ids.fail_independently, BST_CHECKED);
  CheckDlgButton(m_ids.fail_all, BST_UNCHECKED);
  GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
  UpdateControls();
  SelectInEdit(*this, m_ids.name, 0, -1);
  // FALSE because SelectInEdit has already put focus on the name with all its text selected.
  return FALSE;
}

void CAddAssociationDlg::OnNameChange() {
  if (!ModifyAccessGranted()) return;
  // The name is copied only when modify access is granted, and OK depends on the copy.
  GetDlgItemText(m_ids.name, m_associationName);
  UpdateControls();
}

void CAddAssociationDlg::UpdateControls() {
  // OK needs at least one set and a non-empty name.
  GetDlgItem(IDOK)->EnableWindow(m_selected.GetCount() > 0 && !m_associationName.IsEmpty() ? TRUE : FALSE);
  UpdateMoveAndFailover(true);
}

void CAddAssociationDlg::OnOK() {
  if (!ModifyAccessGranted()) return;
  // An invalid name keeps the dialog open and reselects the name text.
  if (!ValidateAssociationName(m_associationName)) {
    SelectInEdit(*this, m_ids.name, 0, -1);
    return;
  }
  if (AddAssociation() == 1) EndDialog(IDOK);
}

// Sends, for name N and sets {A,B,C}, "Add Association N A", then "Set N ADD = B" and "Set N ADD =
// C", then the optional LOG, FAIL_ALL and ORDER_ALL lines. done short-circuits, so sending stops
// at the first refused line.
int CAddAssociationDlg::AddAssociation() {
  CConnectionManager* connection = SheetConnection();
  const std::vector<CString> sets = Texts(m_selected);
  if (!connection || sets.empty()) return 0;
  const CString& name = m_associationName;
  bool done = false;
  {
    // The block ends the sequence's lifetime before the lists are refilled from m_model.
    CChangeSequence change(*connection, "Add Association");
    done = change.Send("Add Association " + name + " " + sets.front());
    for (std::size_t i = 1; done && i < sets.size(); ++i) done = change.Send("Set " + name + " " + "ADD = " + sets[i]);
    if (done && IsChecked(m_ids.logging)) {
      const CString unit = SelectedLogUnit();
      // Logging checked with no unit selected counts as not done, and nothing is sent for it.
      done = !unit.IsEmpty() && change.Send("Set " + name + " " + "LOG = " + unit);
    }
    if (done && sets.size() > 1 && IsChecked(m_ids.fail_all)) done = change.Send("Set " + name + " " + "FAIL_ALL");
    if (done && sets.size() >= 2 && IsChecked(m_ids.order)) done = change.Send("Set " + name + " " + "ORDER_ALL");
    // When no line was accepted, the model and the lists stay as they were.
    if (!change.AnyAccepted()) return 0;
    // Finish supplies the model that later refills read from.
    m_model = change.Finish();
  }
  if (done) return 1;
  // A half-built association is read back; the lists show what may still join.
  FillAvailable();
  FillLogUnits();
  m_selected.ResetContent();
  UpdateControls();
  return 0;
}

// Association Properties.

CAssociationPropertiesDlg::CAssociationPropertiesDlg(CWnd* parent)
    : CAssociationDlg(vessaview::IDD_ASSOCIATION_PROPERTIES, vessaview::association::kProperties, parent) {}

const vrel::ui::MessageMap& CAssociationPropertiesDlg::GetMessageMap() const {
  using namespace vrel::ui;
  namespace id = vessaview::association;
  static const MessageMap map(
      &CDialog::GetMessageMap(),
      {
          on::Command(id::kProperties.add, &CAssociationPropertiesDlg::OnAdd),
          on::Command(id::kProperties.remove, &CAssociationPropertiesDlg::OnRemove),
          on::Command(id::kProperties.logging, &CAssociationPropertiesDlg::OnLogging),
          on::Command(id::kProperties.fail_all, &CAssociationPropertiesDlg::OnFailAll),
          on::Command(id::kProperties.fail_independently, &CAssociationPropertiesDlg::OnFailIndependently),
          on::Command(id::kProperties.order, &CAssociationPropertiesDlg::UpdateControls),
          on::Control(CBN_SELCHANGE, id::kProperties.log_unit, &CAssociationPropertiesDlg::UpdateControls),
          on::Command(id::kReset, &CAssociationPropertiesDlg::OnReset),
      });
  return map;
}

BOOL CAssociationPropertiesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowAssociation();
  return TRUE;
}

void CAssociationPropertiesDlg::ShowAssociation() {
  // The association is looked up by name on each call, so Reset re-reads the model; if the name is
  // gone the controls are left untouched.
  m_association = m_model ? m_model->associations.Lookup(m_associationName) : nullptr;
  if (!m_association) return;
  SetDlgItemText(m_ids.name, m_association->Value(A::kName));
  // Only "enable" checks Fail All; any other value checks Fail Independently.
  const bool fail_all = m_association->Value(A::kFailAll) == "enable";
  CheckDlgButton(m_ids.fail_all, fail_all ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_ids.fail_independently, fail_all ? BST_UNCHECKED : BST_CHECKED);
  FillAvailable();
  m_selected.ResetContent();
  for (const auto& member : m_association->members) m_selected.AddString(member->name.value);
  if (m_selected.GetCount() > 0) m_selected.SetCurSel(0);
  FillLogUnits();
  const CString& log = m_association->Value(A::kLog);
  if (log == "disable") {
    CheckDlgButton(m_ids.logging, BST_UNCHECKED);
    m_logUnits.SetCurSel(-1);
    m_logUnits.EnableWindow(FALSE);
  } else {
    // The unit this association logs to may not be among the candidate units, so it is added to
    // the combo before being selected.
    if (m_logUnits.FindStringExact(-1, log) < 0) m_logUnits.AddString(log);
    m_logUnits.SetCurSel(m_logUnits.FindStringExact(-1, log));
    CheckDlgButton(m_ids.logging, BST_CHECKED);
    m_logUnits.EnableWindow(TRUE);
  }
  CheckDlgButton(m_ids.order, m_association->Value(A::kOrderAll) == "enable" ? BST_CHECKED : BST_UNCHECKED);
  UpdateControls();
}

// A stored value other than "enable" or "disable" always counts as changed.
bool CAssociationPropertiesDlg::FailoverChanged() const {
  const CString& value = m_association->Value(A::kFailAll);
  if (value == "enable") return !IsChecked(m_ids.fail_all);
  if (value == "disable") return !IsChecked(m_ids.fail_independently);
  return true;
}

// Order does not matter: members {A,B} against Selected {B,A} is unchanged, but against {A,C} it
// is changed.
bool CAssociationPropertiesDlg::MembersChanged() const {
  const std::vector<CString> selected = Texts(m_selected);
  if (m_association->members.size() != selected.size()) return true;
  return std::any_of(m_association->members.begin(), m_association->members.end(),
                     [&](const auto& member) { return !Contains(selected, member->name.value); });
}

bool CAssociationPropertiesDlg::LogChanged() const {
  const CString unit = SelectedLogUnit();
  // No selection maps to "disable" to match the stored form, so a stored "disable" with nothing
  // selected is unchanged.
  return (unit.IsEmpty() ? CString("disable") : unit) != m_association->Value(A::kLog);
}

bool CAssociationPropertiesDlg::OrderChanged() const {
  return SwitchDiffers(m_association->Value(A::kOrderAll), IsChecked(m_ids.order));
}

bool CAssociationPropertiesDlg::IsChanged() const {
  // The null check guards the helpers, which dereference m_association.
  return m_association && (FailoverChanged() || MembersChanged() || LogChanged() || OrderChanged());
}

void CAssociationPropertiesDlg::UpdateControls() {
  // The order button and the log combo are routed here, so toggling them re-evaluates OK.
  GetDlgItem(IDOK)->EnableWindow(IsChanged() && m_selected.GetCount() > 0 ? TRUE : FALSE);
  UpdateMoveAndFailover(false);
}

void CAssociationPropertiesDlg::OnOK() {
  // The dialog closes either way; lines are sent only when something changed and access is
  // granted.
  if (IsChanged() && ModifyAccessGranted()) ApplyChanges();
  EndDialog(IDOK);
}

// Removals come first, then additions, then log, failover and order. For example, members {A,B}
// with Selected {B,C} send "Set N Remove = A" and then "Set N Add = C". The name comes from the
// edit control that ShowAssociation filled.
int CAssociationPropertiesDlg::ApplyChanges() {
  CConnectionManager* connection = SheetConnection();
  const std::vector<CString> selected = Texts(m_selected);
  if (!connection || selected.empty() || !m_association) return 0;
  CString name;
  GetDlgItemText(m_ids.name, name);
  const CString set = "Set " + name + " ";
  std::vector<CString> lines;
  for (const auto& member : m_association->members) {
    if (!Contains(selected, member->name.value)) lines.push_back(set + "Remove = " + member->name.value);
  }
  std::vector<CString> members;
  for (const auto& member : m_association->members) members.push_back(member->name.value);
  for (const CString& chosen : selected) {
    if (!Contains(members, chosen)) lines.push_back(set + "Add = " + chosen);
  }
  if (LogChanged()) {
    const CString unit = SelectedLogUnit();
    lines.push_back(set + (unit.IsEmpty() ? CString(" NOLOG ") : " LOG = " + unit));
  }
  if (FailoverChanged()) lines.push_back(set + (IsChecked(m_ids.fail_all) ? "FAIL_ALL" : "NOFAIL_ALL"));
  if (OrderChanged()) lines.push_back(set + (IsChecked(m_ids.order) ? "ORDER_ALL" : "NOORDER_ALL"));
  CChangeSequence change(*connection, "Association properties", false);
  bool done = true;
  for (const CString& line : lines) {
    // Stops at the first refused line; Finish still runs afterwards.
    if (!(done = change.Send(line))) break;
  }
  change.Finish();
  return done ? 1 : 0;
}

void ShowAssociationProperties(const CString& name) {
  CConnectionManager* connection = PropertiesConnection();
  if (!connection) return;
  CSubsystemRecord* model = connection->GetSubsystemRecord();
  // Checks that the association still exists before opening a dialog that looks it up by the same
  // name.
  if (!model || !model->associations.Lookup(name)) {
    MessageBox(nullptr, "Association " + name + " is no longer in the subsystem.", "Association properties",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CAssociationPropertiesDlg dialog;
  dialog.m_associationName = name;
  dialog.DoModal();
}

void RunAddAssociation() {
  CAddAssociationDlg dialog;
  // Nothing is shown when no remote copy set can join.
  if (dialog.HasAvailableRemoteCopySet()) dialog.DoModal();
}
