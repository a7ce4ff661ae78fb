// The controllers found by SCSI device enumeration.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/CString.h"

// One enumerated logical unit.
struct ScsiDeviceInfo {
  static constexpr int kDiskType = 2;
  static constexpr int kPortUnitType = 0;

  CString name;  // "PhysicalDrive%d" or "SCSI%c: PTL%d%d%d"
  int path = 0;
  int target = 0;
  int lun = 0;
  int type = 0;
  int claimed = 0;
  CString inquiry;
  CString vendor;
  CString product;
  CString revision;
  CString field1;
  CString field2;

  // Fills the inquiry text and the fields cut from it.
  void SetInquiry(const CString& text);
};

// Owns its entries.
class CScsiDeviceList {
 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  ScsiDeviceInfo* GetAt(int index) const;
  void Add(std::unique_ptr<ScsiDeviceInfo> entry) { entries_.push_back(std::move(entry)); }
  void RemoveAll() { entries_.clear(); }
  // True when an entry has that path, target and LUN.
  bool Contains(int path, int target, int lun) const;

 private:
  std::vector<std::unique_ptr<ScsiDeviceInfo>> entries_;
};
