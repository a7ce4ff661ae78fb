/*
 * Creates a snapshot unit for the unit given to SetUnit, whose name, capacity and single-disk flag
 * come from m_sourceUnit. In JBOD mode the Available list offers free disks at least as large as
 * the unit. In stripeset mode it offers free stripesets that are large enough, followed by every
 * free disk. Choices move into Selected through the shared member-list helpers; Recompute derives
 * the usable capacity, and IsSufficient gates OK and Add. OK checks the LUN name, the port range
 * and that the name is unused, then sends the build, init and add snapshot_unit lines through
 * SendUnitChange.
 */
#include "applet/dialogs/units/CreateSnapshotDlg.h"

#include <algorithm>

#include "applet/resources/Resource.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/units/UnitChange.h"
#include "model/Capacity.h"
#include "model/Lookups.h"
#include "model/Validation.h"
#include "platform/afx/Crt.h"
#include "platform/ui/Edit.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vessaview::snapshot;
using S = CStoragesetRecord;
using D = CDeviceRecord;

// The caption SendUnitChange uses for this dialog.
constexpr const char* kCaption = "Add Snapshot";

// The number after a LUN name's first character.
int LunNumber(const CString& name) { return vrel::crt::AtoI(name.Mid(1)); }

}  // namespace

CCreateSnapshotDlg::CCreateSnapshotDlg(CWnd* parent)
    : CDialog(vessaview::IDD_CREATE_SNAPSHOT, parent), m_model(SheetModel()) {}

const vrel::ui::MessageMap& CCreateSnapshotDlg::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CDialog::GetMessageMap(), {
                                                             on::Command(id::kAdd, &CCreateSnapshotDlg::OnAdd),
                                                             on::Command(id::kRemove, &CCreateSnapshotDlg::OnRemove),
                                                             on::Control(EN_CHANGE, id::kLunId, &CCreateSnapshotDlg::OnLunChange),
                                                             on::Command(id::kJbod, &CCreateSnapshotDlg::OnJbod),
                                                             on::Command(id::kStripeset, &CCreateSnapshotDlg::OnStripeset),
                                                         });
  return map;
}

// RunCreateSnapshot shows the dialog only when this returns 1.
int CCreateSnapshotDlg::SetUnit(CString unit) { return m_sourceUnit.Initialize(m_model, unit); }

void CCreateSnapshotDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kAvailable, m_available);
  DDX_Control(dx, id::kSelected, m_selected);
}

BOOL CCreateSnapshotDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Four characters fit names such as D199.
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id::kLunId))) edit->LimitText(4);
  const double c = m_sourceUnit.m_capacity;
  // A single-disk source prefers JBOD when a free disk fits. Any other source prefers stripeset
  // when free disks or a free stripeset can hold the capacity, and otherwise falls back to JBOD.
  if (m_sourceUnit.m_singleDisk) {
    m_mode = HasFreeDiskCapacity(m_model, c) ? kJbodMode : kStripesetMode;
  } else {
    m_mode = HasFreeDisksCapacity(m_model, c) || HasFreeStripesetCapacity(m_model, c) ? kStripesetMode : kJbodMode;
  }
  FillContents();
  // FALSE because FillContents puts focus on the LUN edit.
  return FALSE;
}

// Resets the whole selection state, because the entries listed depend on m_mode. Each radio button
// is enabled only when its kind of storage can hold the unit.
void CCreateSnapshotDlg::FillContents() {
  const double c = m_sourceUnit.m_capacity;
  m_selectedCapacity = 0.0;
  m_entries.Clear({&m_available, &m_selected});
  m_selectionKind = kNothingSelected;
  GetDlgItem(id::kJbod)->EnableWindow(HasFreeDiskCapacity(m_model, c) ? TRUE : FALSE);
  GetDlgItem(id::kStripeset)
      ->EnableWindow(HasFreeDisksCapacity(m_model, c) || HasFreeStripesetCapacity(m_model, c) ? TRUE : FALSE);
  for (const int item : {id::kInfo, id::kAvailable, id::kSelected, id::kLunId, id::kAdd}) {
    GetDlgItem(item)->EnableWindow(TRUE);
  }
  GetDlgItem(id::kRemove)->EnableWindow(FALSE);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  SetWindowText("Create Snapshot for unit " + m_sourceUnit.m_unitName);
  if (m_mode == kStripesetMode) {
    for (int i = 0; m_model && i < m_model->StoragesetCount(); ++i) {
      const S* set = m_model->Storageset(i);
      const double capacity = GetStoragesetCapacity(m_model, i);
      // Only free stripesets at least as large as the unit are listed.
      if (!set || set->Value(S::kType) != "stripeset" || !IsFreeStorageset(*set) || capacity < c) continue;
      CString text;
      text.Format("%s\t\t%.2f GB", set->Value(S::kNameStart).GetString(), capacity);
      m_entries.Add(m_available, text, {set->Value(S::kNameStart), capacity, StorageType::kStripeset, CString()});
    }
  }
  for (int i = 0; m_model && i < m_model->DeviceCount(); ++i) {
    const D* device = m_model->Device(i);
    if (!device || !IsFreeDevice(*device)) continue;
    const double capacity = BlocksToGigabytes(device->Value(D::kSize));
    // In stripeset mode small disks stay listed, since several combine; in JBOD mode a single disk
    // must hold the unit.
    if (m_mode == kJbodMode && capacity < c) continue;
    const CString text = device->Value(D::kNameStart) + "\t" + CViewUpdater::FormatCapacity(device->Value(D::kSize));
    m_entries.Add(m_available, text, {device->Value(D::kNameStart), capacity, StorageType::kSingleDisk, CString()});
  }
  if (m_available.GetCount() > 0) m_available.SetCurSel(0);
  SelectInEdit(*this, id::kLunId, 0, -1);
  UpdateControls();
}

// Capacity is the count times the smallest selected entry: disks of 10, 12 and 8 GB give 3 × 8 =
// 24 GB. A single stripeset gives its own capacity.
void CCreateSnapshotDlg::Recompute() {
  const std::vector<const CMemberEntry*> entries = Entries(m_selected);
  if (entries.empty()) {
    m_selectedCapacity = 0.0;
    return;
  }
  double smallest = entries.front()->capacity;
  for (const CMemberEntry* entry : entries) smallest = std::min(smallest, entry->capacity);
  m_selectedCapacity = static_cast<double>(entries.size()) * smallest;
}

// Stripeset mode with disks needs at least two: one 30 GB disk for a 20 GB unit is enough capacity
// but not sufficient.
bool CCreateSnapshotDlg::IsSufficient() const {
  return m_selectedCapacity >= m_sourceUnit.m_capacity &&
         (m_selectionKind == StorageType::kStripeset || m_mode == kJbodMode || m_selected.GetCount() >= 2);
}

// Checked in order: JBOD mode, nothing selected, a stripeset chosen, disks that suffice, disks
// that fall short.
CString CCreateSnapshotDlg::GuidanceText() const {
  const char* unit = m_sourceUnit.m_unitName.GetString();
  const double c = m_sourceUnit.m_capacity;
  CString text;
  if (m_mode == kJbodMode) {
    if (IsSufficient()) return "You have reached your selection limit of 1.";
    text.Format("Unit %s is %.2f GB.  You may choose exactly one disk", unit, c);
  } else if (m_selectionKind == kNothingSelected) {
    text.Format("Unit %s is %.2f GB.  You must select a minimum of two disks with at least this capacity. \n"
                "Or select an existing stripeset if available ",
                unit, c);
  } else if (m_selectionKind == StorageType::kStripeset) {
    text = CString("You have selected an existing stripeset.") + "\nThis satisfies the capacity requirement for the snapshot.";
  } else if (IsSufficient()) {
    text.Format("You have selected a capacity of %.2f GB. ", m_selectedCapacity);
    text += " This satisfies the capacity requirement for the snapshot.";
  } else {
    text.Format("Unit %s is %.2f GB.  You must select a minimum of two disks with at least this capacity. ", unit, c);
  }
  return text;
}

void CCreateSnapshotDlg::ShowMode() {
  CheckDlgButton(id::kJbod, m_mode == kJbodMode ? BST_CHECKED : BST_UNCHECKED);
  // Any mode other than JBOD shows the stripeset button checked.
  CheckDlgButton(id::kStripeset, m_mode == kJbodMode ? BST_UNCHECKED : BST_CHECKED);
}

void CCreateSnapshotDlg::UpdateControls() {
  // An empty selection resets the kind, so the next Add may take either devices or sets.
  if (m_selected.GetCount() == 0) m_selectionKind = kNothingSelected;
  ShowMode();
  GetDlgItem(IDOK)->EnableWindow(!m_lunId.IsEmpty() && IsSufficient() ? TRUE : FALSE);
  // Add turns off once the selection suffices, which limits JBOD mode to one disk.
  GetDlgItem(id::kAdd)->EnableWindow(IsSufficient() ? FALSE : TRUE);
  GetDlgItem(id::kRemove)->EnableWindow(m_selectedCapacity > 0.0 ? TRUE : FALSE);
  SetDlgItemText(id::kInfo, GuidanceText());
}

void CCreateSnapshotDlg::OnAdd() {
  // Fails, with this message, when the entry's kind differs from what is already selected; the
  // state is then left unchanged.
  if (!AddSelectedMember(*this, m_available, m_selected, m_selectionKind,
                         "You must select either devices or sets, but not both.")) {
    return;
  }
  Recompute();
  UpdateControls();
}

void CCreateSnapshotDlg::OnRemove() {
  if (!ModifyAccessGranted()) return;
  MoveSelection(m_selected, m_available);
  Recompute();
  UpdateControls();
}

void CCreateSnapshotDlg::OnLunChange() {
  if (!ModifyAccessGranted()) return;
  GetDlgItemText(id::kLunId, m_lunId);
  UpdateControls();
}

void CCreateSnapshotDlg::OnRaidLevel(int mode) {
  // A refused change leaves the mode as it was, and its buttons with it.
  if (!ModifyAccessGranted()) {
    ShowMode();
    return;
  }
  // Switching mode refills the lists and drops the current selection.
  m_mode = mode;
  FillContents();
}

// For example, unit D5 and LUN D150 give 5 and 150, which are on different ports.
bool CCreateSnapshotDlg::IsOnSamePort() const {
  const int unit = LunNumber(m_sourceUnit.m_unitName);
  const int snapshot = LunNumber(m_lunId);
  return (unit <= 99 && snapshot <= 99) || (unit >= 100 && snapshot >= 100);
}

void CCreateSnapshotDlg::OnOK() {
  // The dialog stays open on any failed check or refused line.
  if (CreateSnapshot()) EndDialog(IDOK);
}

// The checks run in order: name format, same port, unused name, non-empty selection. JBOD or an
// existing stripeset uses the chosen entry's storage as it is, with an empty build line; disks
// instead get a new set named from FirstFreeSetName and built by AddSetLine.
bool CCreateSnapshotDlg::CreateSnapshot() {
  if (!ValidateLunName(m_lunId)) return false;
  if (!IsOnSamePort()) {
    MessageBox(CString("Both the LUN being snapshotted and the LUN becoming the snapshot must be \n") +
                   "on the same port.  That is, both LUN Id's must either be D0 to D99 or both must be D100 to D199",
               nullptr, MB_OK);
    return false;
  }
  if (IsUnitNameUsed(m_model, m_lunId)) return false;
  if (m_selected.GetCount() == 0) return false;
  CString build;
  if (m_mode == kJbodMode || m_selectionKind == StorageType::kStripeset) {
    const CMemberEntry* chosen = EntryAt(m_selected, m_selected.GetCurSel());
    if (!chosen) return false;
    m_storageName = chosen->name;
  } else {
    m_storageName = FirstFreeSetName(m_model, "DVGRPT");
    build = AddSetLine("st", m_storageName, m_selected);
  }
  // After a refused line the lists show the storage the controller built.
  return SendUnitChange(
      *this, kCaption,
      {build, "init " + m_storageName,
       "add snapshot_unit " + m_lunId + " " + m_storageName + " " + m_sourceUnit.m_unitName},
      m_model, m_sourceUnit, [this] { FillContents(); });
}

void RunCreateSnapshot(const CString& unit) {
  CCreateSnapshotDlg dialog;
  // Nothing is shown unless the unit could be described.
  if (dialog.SetUnit(unit) == 1) dialog.DoModal();
}
