// The wizard's second step: what the virtual disk is built from (free devices, an available
// device group, a concatenated set, or a free or unassigned partition), moved by a click
// between the available and the selected list, within the RAID level's limits.
#pragma once

#include <cstdint>

#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/Static.h"

class CAddVirtualDiskSheet;
class CSubsystemRecord;
class CStoragesetRecord;

class CAvdSelectDevices : public CPropertyPage {
 public:
  // The columns of both lists; the last three are hidden and carry data.
  enum Column { kName, kChannel, kTarget, kCapacity, kPartitioned, kHostTarget, kBlocks, kColumns };

  CAvdSelectDevices();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  void OnAvailableClick(NMHDR* header, LRESULT* result);
  void OnSelectedClick(NMHDR* header, LRESULT* result);

  // Writes the level's hint into the page and returns its storage set type.
  CString GetSetKeyword();
  // 1 when n selected items are within the limits, else 0 after a box.
  int CheckSelectionLimit(int n, bool group_clicked);
  void FillAvailableStorage(const CString& keyword);

  // What the later pages read of the selection.
  int SelectedCount() const { return m_selected.GetItemCount(); }
  CString SelectedText(int item, Column column) const { return m_selected.GetItemText(item, column); }
  // The first selected item's Target ID text ("(Available)", "(Unassigned)", ...).
  CString FirstSelectedTarget() const { return SelectedText(0, kTarget); }
  // Whether the first selected item is an existing group or partition (not a device).
  bool IsFirstSelectedGroup() const;
  // The smallest capacity of the selected items in blocks.
  std::int64_t SmallestSelectedBlocks() const;

  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_lastKeyword;
  // Set when the user went back: a new RAID level empties both lists.
  int m_refill = 0;
  CStatic m_selectedCount;
  CStatic m_availableCount;
  CStatic m_hint;
  CListCtrl m_selected;
  CListCtrl m_available;

 private:
  struct Row {
    CString columns[kColumns];
  };
  CAddVirtualDiskSheet* Sheet() const;
  CSubsystemRecord* Model() const;
  int RaidLevel() const;
  static bool IsGroupItem(const CListCtrl& list, int item);
  static Row ReadRow(const CListCtrl& list, int item);
  static void AddRow(CListCtrl& list, const Row& row);
  void AddSets(const CString& type, const char* target);
  void AddPartitions(const CString& keyword);
  // Offers to make a device usable; false when it stays unusable.
  bool PrepareDevice(const CString& name, Row& row);
  // Sends a line for a device; false (after the refusal box) when the controller did not take it.
  bool SendDeviceLine(const CString& line);
  // The request fields an item sets (or, when removed, empties).
  void TakeIntoRequest(const Row& row, bool selected);
  void Highlight(const CString& name, long on);
  void UpdateCounts();
};
