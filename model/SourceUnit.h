// One existing unit described for the operations that grow or copy it: expanding it with
// more storage and creating a snapshot of it. It gathers the unit's records, the storage
// behind it, its capacity, the physical devices that hold it and the flags that decide
// whether it may be expanded or snapshotted. It points into the model, so it is valid until
// the next re-read replaces the model's records.
#pragma once

#include <vector>

#include "platform/afx/CString.h"
#include "model/SubsystemRecord.h"

// A physical device or a storage set as the unit dialogs list it.
struct CMemberEntry {
  CString name;
  double capacity = 0.0;  // gigabytes
  int type = 0;           // storage type code; 5 for a device
  CString status;
};

class CSourceUnit {
 public:
  CSourceUnit() = default;

  // Fills the descriptor for the unit of that name in the model: 1 when filled, 0 after a
  // box (only when report is set) for a unit or a single disk's device the model lacks.
  // The caller's name loses its first display prefix ("Rc", "t", "l" or "s").
  int Initialize(const CSubsystemRecord* model, CString& name, bool report = true);
  // Whether the Expand command may run.
  int IsExpandable() const;

  const CSubsystemRecord* m_model = nullptr;
  CString m_unitName;
  int m_singleDisk = 0;
  const CUnitRecord* m_unit = nullptr;
  const CStoragesetRecord* m_storageset = nullptr;
  const CDeviceRecord* m_device = nullptr;
  int m_unitIndex = -1;
  int m_setIndex = -1;
  int m_deviceIndex = -1;
  int m_memberCount = 0;
  double m_capacity = 0.0;
  int m_storageType = 0;
  CString m_storageName;
  int m_writeback = 0;
  int m_transportableDisk = 0;
  int m_isSnapshot = 0;
  int m_hasSnapshot = 0;
  int m_partitioned = 0;
  int m_inRemoteCopySet = 0;
  int m_usedByOther = 0;
  int m_writeHistoryLog = 0;
  // The physical devices that hold the unit, in order.
  std::vector<CMemberEntry> m_members;

 private:
  void AddDevice(const CString& name, bool with_status);
  void AddSetMembers(const CStoragesetRecord& set);
  void BuildMembers();
};

// Whether a snapshot of the unit may be created.
int CanCreateSnapshot(const CSourceUnit& unit);
// Whether free storage to expand the unit by exists.
int CanExpandUnit(const CSourceUnit& unit);
// Whether free storage as large as the unit exists for its snapshot.
int HasSnapshotCapacity(const CSourceUnit& unit);
