/*
 * Expands a unit by concatenating new storage onto the storage it already uses. The user picks
 * free disks, or one free set of the same type as the unit's stripeset or raidset. m_current lists
 * the unit's present members, IsComplete gates OK and IsFull gates Add. Expand builds a new set
 * from disks when needed, initializes it, creates a concatset over the unit's current storage and
 * adds the new storage to it, all through SendUnitChange.
 */
#include "applet/dialogs/units/ExpandUnitDlg.h"

#include "applet/resources/Resource.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/units/UnitChange.h"
#include "model/Capacity.h"
#include "model/Lookups.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vessaview::expand;
using S = CStoragesetRecord;
using D = CDeviceRecord;

// kMaxMembers caps current plus selected members; kMaxRaidsetDisks caps the disks chosen for a new
// raidset.
constexpr int kMaxMembers = 24;
constexpr int kMaxRaidsetDisks = 14;
constexpr const char* kCaption = "Expand Unit";

// Name, capacity to two decimals and status, separated by tabs into list columns.
CString ItemText(const CMemberEntry& entry) {
  CString text;
  text.Format("%s\t%.2f GB\t%s", entry.name.GetString(), entry.capacity, entry.status.GetString());
  return text;
}

}  // namespace

CExpandUnitDlg::CExpandUnitDlg(CWnd* parent)
    : CDialog(vessaview::IDD_EXPAND_UNIT, parent), m_model(SheetModel()) {}

const vrel::ui::MessageMap& CExpandUnitDlg::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CDialog::GetMessageMap(), {
                                                             on::Command(id::kAdd, &CExpandUnitDlg::OnAdd),
                                                             on::Command(id::kRemove, &CExpandUnitDlg::OnRemove),
                                                         });
  return map;
}

// RunExpandUnit shows the dialog only when this returns 1.
int CExpandUnitDlg::SetUnit(CString unit) { return m_sourceUnit.Initialize(m_model, unit); }

void CExpandUnitDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, id::kAvailable, m_available);
  DDX_Control(dx, id::kSelected, m_selected);
  DDX_Control(dx, id::kCurrent, m_current);
}

BOOL CExpandUnitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_available.EnableWindow(TRUE);
  m_selected.EnableWindow(TRUE);
  GetDlgItem(id::kAdd)->EnableWindow(TRUE);
  GetDlgItem(id::kRemove)->EnableWindow(FALSE);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  FillLists();
  SetWindowText("Expand unit " + m_sourceUnit.m_unitName);
  UpdateControls();
  // TRUE leaves focus to the default control.
  return TRUE;
}

void CExpandUnitDlg::FillLists() {
  m_entries.Clear({&m_available, &m_selected});
  m_selectionKind = kNothingSelected;
  const int type = m_sourceUnit.m_storageType;
  // Free sets are offered only for stripeset or raidset units, and only of the same kind as the
  // unit's storage.
  if (m_model && (type == StorageType::kStripeset || type == StorageType::kRaidset)) {
    const char* kind = type == StorageType::kStripeset ? "stripeset" : "raidset";
    for (int i = 0; i < m_model->StoragesetCount(); ++i) {
      const S* set = m_model->Storageset(i);
      if (!set || !IsFreeStorageset(*set) || set->Value(S::kType) != kind) continue;
      const CMemberEntry entry{set->Value(S::kNameStart), GetStoragesetCapacity(m_model, i), type, set->Value(S::kStatus)};
      m_entries.Add(m_available, ItemText(entry), entry);
    }
  }
  for (int i = 0; m_model && i < m_model->DeviceCount(); ++i) {
    const D* device = m_model->Device(i);
    if (!device || !IsFreeDevice(*device)) continue;
    const CMemberEntry entry{device->Value(D::kNameStart), BlocksToGigabytes(device->Value(D::kSize)),
                             StorageType::kSingleDisk, device->Value(D::kStatus)};
    m_entries.Add(m_available, ItemText(entry), entry);
  }
  if (m_available.GetCount() > 0) m_available.SetCurSel(0);
  m_current.ResetContent();
  for (const CMemberEntry& member : m_sourceUnit.m_members) {
    const int index = m_current.AddString(ItemText(member));
    // The item data points into m_sourceUnit.m_members, so that vector must not change while the
    // list is in use.
    if (index >= 0) m_current.SetItemDataPtr(index, const_cast<CMemberEntry*>(&member));
  }
}

void CExpandUnitDlg::OnAdd() {
  // Does nothing when the entry's kind conflicts with the current selection.
  if (AddSelectedMember(*this, m_available, m_selected, m_selectionKind,
                        "You must select either devices or a set, but not both.")) {
    UpdateControls();
  }
}

void CExpandUnitDlg::OnRemove() {
  if (!ModifyAccessGranted()) return;
  MoveSelection(m_selected, m_available);
  UpdateControls();
}

// A new stripeset needs two disks and a new raidset three; one existing set is enough. For
// example, a raidset unit with two disks selected is not complete until a third is added.
bool CExpandUnitDlg::IsComplete() const {
  const int n = m_selected.GetCount();
  switch (m_sourceUnit.m_storageType) {
    case StorageType::kStripeset:
      return m_selectionKind == StorageType::kSingleDisk ? n >= 2 : n >= 1;
    case StorageType::kRaidset:
      return m_selectionKind == StorageType::kSingleDisk ? n >= 3 : n >= 1;
    case StorageType::kSingleDisk:
      return n >= 1;
    default:
      return false;
  }
}

// For example, a stripeset unit with 20 current members and 4 selected disks reaches 24 and is
// full; a raidset is full at 14 selected disks, whatever its current count.
bool CExpandUnitDlg::IsFull() const {
  const int n = m_selected.GetCount();
  const int c = m_current.GetCount();
  const bool disks = m_selectionKind == StorageType::kSingleDisk;
  switch (m_sourceUnit.m_storageType) {
    case StorageType::kStripeset:
      return disks ? n + c >= kMaxMembers || n >= kMaxMembers : n >= 1;
    case StorageType::kRaidset:
      return disks ? n + c >= kMaxMembers || n >= kMaxRaidsetDisks : n >= 1;
    case StorageType::kSingleDisk:
      return n >= 1;
    default:
      return false;
  }
}

// An existing set chosen gives the maximum message; disks give a limit or minimum message;
// otherwise the general rule for the unit's type is shown.
const char* CExpandUnitDlg::GuidanceText() const {
  const bool disks = m_selectionKind == StorageType::kSingleDisk;
  switch (m_sourceUnit.m_storageType) {
    case StorageType::kStripeset:
      if (m_selectionKind == StorageType::kStripeset && IsComplete()) {
        return "You have chosen an existing stripe set.  This is the maximum selection you may make.";
      }
      if (disks) {
        return IsFull() ? "You are chosing individual disks.  This is the maximum you may have."
                        : "You must choose at least 2 disks to expand a unit based upon a stripeset";
      }
      return "You are expanding a unit based upon a stripe set.  You must choose at least 2 disks or an existing "
             "stripeset (if one exists).";
    case StorageType::kRaidset:
      if (m_selectionKind == StorageType::kRaidset && IsComplete()) {
        return "You have chosen an existing raid set.  This is the maximum selection you may make.";
      }
      if (disks) {
        return IsFull() ? "You are chosing individual disks.  This is the maximum you may have."
                        : "You must choose at least 3 disks to expand a unit based upon a raidset";
      }
      return "You are expanding a unit based upon a raid set.  You must choose at least 3 disks or an existing "
             "raidset (if one exists).";
    case StorageType::kSingleDisk:
      return IsFull() ? "You have selected a single device. This is the maximum number of devices you may add."
                      : "You are expanding a unit based upon a JBOD.  You may choose exactly one disk";
    default:
      return "";
  }
}

void CExpandUnitDlg::UpdateControls() {
  // An empty selection resets the kind, so either disks or a set may be chosen next.
  if (m_selected.GetCount() == 0) m_selectionKind = kNothingSelected;
  GetDlgItem(IDOK)->EnableWindow(IsComplete() ? TRUE : FALSE);
  GetDlgItem(id::kAdd)->EnableWindow(IsFull() ? FALSE : TRUE);
  GetDlgItem(id::kRemove)->EnableWindow(m_selected.GetCount() > 0 ? TRUE : FALSE);
  SetDlgItemText(id::kInfo, GuidanceText());
}

void CExpandUnitDlg::OnOK() {
  if (MessageBox("Do you wish to proceed expanding this unit?  The the selected devices will be added", kCaption,
                 MB_OKCANCEL) != IDOK) {
    return;
  }
  // Checked after the confirmation, because the list may be empty if OK was reached another way.
  if (m_selected.GetCount() == 0) return;
  if (Expand()) EndDialog(IDOK);
}

// A single-disk unit or a chosen set uses the selected entry directly, with an empty build line.
// Disks become a new stripeset or raidset matching the unit's type, and the concatset always gets
// a fresh name.
bool CExpandUnitDlg::Expand() {
  const bool single_disk = m_sourceUnit.m_singleDisk != 0;
  const bool existing_set = m_selectionKind == StorageType::kStripeset || m_selectionKind == StorageType::kRaidset;
  CString build;
  if (single_disk || existing_set) {
    const CMemberEntry* chosen = EntryAt(m_selected, m_selected.GetCurSel());
    if (!chosen) return false;
    m_newStorageName = chosen->name;
  } else {
    const bool stripeset = m_sourceUnit.m_storageType == StorageType::kStripeset;
    m_newStorageName = FirstFreeSetName(m_model, stripeset ? "DVGRPS" : "DVGRPR");
    build = AddSetLine(stripeset ? "stripeset" : "raidset", m_newStorageName, m_selected);
  }
  m_concatName = FirstFreeSetName(m_model, "DVGRPC");
  // After a refused line the lists show what the controller took.
  return SendUnitChange(*this, kCaption,
                        {build, "init " + m_newStorageName,
                         "add concatset " + m_concatName + " " + m_sourceUnit.m_storageName,
                         "set " + m_concatName + " add = " + m_newStorageName},
                        m_model, m_sourceUnit, [this] {
                          // The lists are refilled and the buttons re-evaluated, so they reflect
                          // the controller's storage after a refusal.
                          FillLists();
                          UpdateControls();
                        });
}

void RunExpandUnit(const CString& unit) {
  CExpandUnitDlg dialog;
  // Nothing is shown unless the unit could be described.
  if (dialog.SetUnit(unit) == 1) dialog.DoModal();
}
