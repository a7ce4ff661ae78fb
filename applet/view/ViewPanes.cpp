/*
 * Maps state and RAID kind codes to the texts shown in the virtual disk list, and writes and reads
 * the bound list controls. Each method tolerates an unbound control: inserts give -1, RowUnit
 * gives an empty string and ClearVirtualDisks does nothing. Each virtual disk row stores its unit
 * as the item key, which FindUnitRow searches by exact comparison.
 */
#include "applet/view/ViewPanes.h"

namespace {

// Indexed by CViewPanes::State, so the order must match the enum.
const char* const kStateTexts[] = {"Good", "Reduced", "Reconstructing", "Failed", "Initializing"};
// Indexed by storage kind code; the empty entries are codes without a RAID text, which show as an
// empty column.
const char* const kRaidTexts[] = {"Striping (RAID0)",
                                  "Mirroring (RAID1)",
                                  "Striped Mirror Set (RAID0+1)",
                                  "Parity (RAID4)",
                                  "Striped Parity (RAID3/5)",
                                  "Single Disk (JBOD)",
                                  "Striping (RAID0) Concatenation",
                                  "",
                                  "",
                                  "",
                                  "Striped Parity (RAID3/5) Concatenation",
                                  "Concatenated (JBOD)"};

}  // namespace

// Negative codes and codes from kStateCount up give an empty text.
const char* CViewPanes::StateText(int state) { return state >= 0 && state < kStateCount ? kStateTexts[state] : ""; }

const char* CViewPanes::RaidText(int kind) {
  // Bounded by the table's 12 entries, so only codes 0 to 11 index it.
  return kind >= 0 && kind < static_cast<int>(std::size(kRaidTexts)) ? kRaidTexts[kind] : "";
}

void CViewPanes::Bind(CListCtrl* virtual_disks, CListCtrl* associations, CWnd* virtual_disk_caption,
                      CWnd* association_caption, CWnd* device_caption, CPhysicalView* physical_view) {
  virtual_disks_ = virtual_disks;
  associations_ = associations;
  virtual_disk_caption_ = virtual_disk_caption;
  association_caption_ = association_caption;
  device_caption_ = device_caption;
  physical_view_ = physical_view;
}

void CViewPanes::ClearVirtualDisks() {
  if (virtual_disks_) virtual_disks_->DeleteAllItems();
}

int CViewPanes::InsertVirtualDiskRow(int position, int image, UINT state_bits, const CString& name, const CString& unit,
                                     const CString& capacity, int kind, int state) {
  if (!virtual_disks_) return -1;
  // state_bits serves as both state and mask, so only the bits it sets are applied.
  const int row = virtual_disks_->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, position, name, state_bits,
                                             state_bits, image, 0);
  if (row < 0) return -1;
  // The unit is kept apart from the shown name, so the row is found by unit whatever name it
  // shows.
  virtual_disks_->SetItemKey(row, unit);
  virtual_disks_->SetItemText(row, 1, StateText(state));
  virtual_disks_->SetItemText(row, 2, capacity);
  virtual_disks_->SetItemText(row, 3, RaidText(kind));
  return row;
}

int CViewPanes::InsertAssociationRow(int position, int image, const CString& name) {
  return associations_ ? associations_->InsertItem(position, name, image) : -1;
}

CString CViewPanes::RowUnit(int row) const {
  return virtual_disks_ ? virtual_disks_->GetItemKey(row) : CString();
}

int CViewPanes::FindUnitRow(const CString& unit) const {
  if (!virtual_disks_) return -1;
  // A linear scan in which the first exactly matching row wins.
  for (int row = 0; row < virtual_disks_->GetItemCount(); ++row) {
    if (RowUnit(row) == unit) return row;
  }
  return -1;
}
