// The virtual disk property sheet: one unit and the storage behind it on the General,
// Remote Copy (for a remote copy initiator), Settings and Membership pages. The pages write
// what the user changed into the sheet's unit and storage set change copies; at OK or Apply
// the activated page that has the turn sends them through the command object.
#pragma once

#include <initializer_list>
#include <memory>

#include "commands/ConfigCmd.h"
#include "model/StoragesetRecord.h"
#include "model/UnitRecord.h"
#include "platform/ui/PropertySheet.h"

class CConnectionManager;
class CSubsystemRecord;
class CVirtualDisksheet;

// A page of the virtual disk sheet: its dirty bit (0: none), and its fill from the live model.
class CVirtualDiskPage : public CPropertyPage {
 public:
  CVirtualDiskPage(UINT template_id, int dirty_bit) : CPropertyPage(template_id), dirty_bit_(dirty_bit) {}
  int GetDirtyBit() const { return dirty_bit_; }
  virtual void Fill() = 0;

 protected:
  CVirtualDisksheet* Sheet() const;
  // Marks the page modified when it is not filling and modify access is granted.
  void MarkModified();
  // The base's first exchange, its change notices not taken for the user's.
  void InitQuietly();
  void ShowItem(int id, bool show);
  void EnableItem(int id, bool enable);
  // Checks the one radio button of the set and unchecks the others.
  void CheckOneOf(std::initializer_list<int> radios, int checked);
  int m_filling = 0;

 private:
  int dirty_bit_;
};

class CVirtualDisksheet : public CPropertySheet {
 public:
  // The dirty bits: pages activated or holding changes; they only grow.
  enum DirtyBit : int { kGeneralBit = 1, kRemoteCopyBit = 2, kSettingsBit = 4 };
  // The remote copy follow-up: the Remote Copy page sent a change the Settings page must
  // read back; set to kFollowedUp after that.
  enum FollowUp : int { kNoFollowUp = 0, kFollowedUp = 1, kRescanPending = 2 };
  static constexpr UINT kHelpContext = 8556;

  CVirtualDisksheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page);

  CConnectionManager& GetConnection() { return connection_; }
  CSubsystemRecord* GetModel() const;
  CConfigCmd& GetCommand() { return *command_; }
  int GetDirtyBits() const { return dirty_bits_; }
  void SetDirtyBit(int bit) { dirty_bits_ |= bit; }
  CUnitRecord& GetUnitChanges() { return *unit_changes_; }
  CStoragesetRecord& GetSetChanges() { return *set_changes_; }

  // A negative index shows "Unknown Virtual Disk." and stores 0.
  void SetUnitIndex(int index);
  int GetUnitIndex() const { return unit_index_; }
  // Stores the index, then the concatenation and snapshot flags (a concatenation other than
  // concatJBOD stands for the set named by its first member).
  void SetStorageSetIndex(int index);
  int GetStorageSetIndex() const { return set_index_; }
  int GetConcatenationFlag() const { return concatenation_; }
  int GetSnapshotFlag() const { return snapshot_; }
  int GetRemoteCopyFollowUp() const { return follow_up_; }
  void SetRemoteCopyFollowUp(int value) { follow_up_ = value; }
  // The live unit and the storage set behind it; null when gone or (set) a single device.
  const CUnitRecord* GetUnit() const;
  const CStoragesetRecord* GetStorageset() const;

  // New empty change copies; the dirty bits stay.
  void ResetRecords();
  // Refills the activated pages from the live model.
  void RefreshPages();
  // Whether modify access is granted (the first check asks for the password).
  bool MayModify();
  // Sends the change copies: the command's result.
  int SendChanges();
  // Re-reads the subsystem, refreshes the views and finds the unit again by its name (a
  // re-read may reorder the units); the re-read model, or null. When the unit has gone the
  // sheet ends after the "Unknown Virtual Disk." box and the pages find no unit.
  CSubsystemRecord* Reread();

  // The applet's help at the sheet's context, for the main window.
  BOOL OnHelpInfo(HELPINFO* info) override;

 private:
  void FindUnitAgain();

  CConnectionManager& connection_;
  CVirtualDiskRecord request_;
  std::unique_ptr<CConfigCmd> command_;
  int dirty_bits_ = 0;
  std::unique_ptr<CUnitRecord> unit_changes_;
  std::unique_ptr<CStoragesetRecord> set_changes_;
  int set_index_ = -1;
  int unit_index_ = 0;
  int concatenation_ = 0;
  int snapshot_ = 0;
  int follow_up_ = kNoFollowUp;
  CString unit_name_;
};

// Builds and runs the sheet of the unit; a name not in the model shows "Unknown Virtual
// Disk." and opens nothing.
void ShowVirtualDiskProperties(const CString& unit_name);
