// The panes of the applet view as the updater and the selection fill and read them: the
// virtual disk and association lists with their captions, the device caption and the
// physical view. The view binds its controls; each row of the virtual disk list keeps the
// name of its unit apart from the shown text.
#pragma once


#include "platform/afx/CString.h"
#include "applet/physical/PhysicalView.h"
#include "platform/ui/ListCtrl.h"

class CViewPanes {
 public:
  // Virtual disk state codes (the rows of the state texts and of the images).
  enum State { kGood, kReduced, kReconstructing, kFailed, kInitializing, kStateCount };
  static const char* StateText(int state);
  // The RAID text of a storage kind code; empty for a code without one.
  static const char* RaidText(int kind);

  void Bind(CListCtrl* virtual_disks, CListCtrl* associations, CWnd* virtual_disk_caption,
            CWnd* association_caption, CWnd* device_caption, CPhysicalView* physical_view);

  CListCtrl* VirtualDisks() const { return virtual_disks_; }
  CListCtrl* Associations() const { return associations_; }
  CPhysicalView* PhysicalView() const { return physical_view_; }
  CWnd* VirtualDiskCaption() const { return virtual_disk_caption_; }
  CWnd* AssociationCaption() const { return association_caption_; }
  CWnd* DeviceCaption() const { return device_caption_; }

  // Empties the virtual disk list and the units of its rows.
  void ClearVirtualDisks();
  // Inserts a row with its image, state bits and shown name, and the State, Capacity and
  // RAID Level columns; the row keeps unit as its unit's name. The row's index, or -1.
  int InsertVirtualDiskRow(int position, int image, UINT state_bits, const CString& name, const CString& unit,
                           const CString& capacity, int kind, int state);
  int InsertAssociationRow(int position, int image, const CString& name);
  // The unit a virtual disk row stands for; empty outside the list.
  CString RowUnit(int row) const;
  // The row of a unit, or -1.
  int FindUnitRow(const CString& unit) const;

 private:
  CListCtrl* virtual_disks_ = nullptr;
  CListCtrl* associations_ = nullptr;
  CWnd* virtual_disk_caption_ = nullptr;
  CWnd* association_caption_ = nullptr;
  CWnd* device_caption_ = nullptr;
  CPhysicalView* physical_view_ = nullptr;
  // The unit names of the rows; each row's item data is its position here.
};
