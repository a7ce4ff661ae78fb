// The root of one subsystem's model: every record of the subsystem.
#pragma once

#include <memory>
#include <vector>

#include "model/Association.h"
#include "model/ControllerRecord.h"
#include "model/DeviceRecord.h"
#include "model/HostConnectionRecord.h"
#include "model/RemoteCopySetRecord.h"
#include "model/StoragesetRecord.h"
#include "model/UnitRecord.h"

using CControllerArray = std::vector<std::unique_ptr<CControllerRecord>>;
using CDeviceArray = std::vector<std::unique_ptr<CDeviceRecord>>;
using CStoragesetArray = std::vector<std::unique_ptr<CStoragesetRecord>>;
using CUnitArray = std::vector<std::unique_ptr<CUnitRecord>>;
using CRemoteCopySetArray = std::vector<std::unique_ptr<CRemoteCopySetRecord>>;
using CHostConnectionArray = std::vector<std::unique_ptr<CHostConnectionRecord>>;

// The record at an index of an array, or null outside it (entries may be null as well).
template <typename Record>
Record* RecordAt(const std::vector<std::unique_ptr<Record>>& array, int index) {
  if (index < 0 || index >= static_cast<int>(array.size())) return nullptr;
  return array[static_cast<std::size_t>(index)].get();
}

class CSubsystemRecord {
 public:
  static constexpr int kThis = 0;
  static constexpr int kOther = 1;

  CSubsystemRecord();
  ~CSubsystemRecord();
  CSubsystemRecord(const CSubsystemRecord&) = delete;
  CSubsystemRecord& operator=(const CSubsystemRecord&) = delete;

  // Makes the two controller records with their defaults when there are none yet.
  void EnsureControllers();

  CControllerRecord* Controller(int index) const { return RecordAt(controllers, index); }
  CDeviceRecord* Device(int index) const { return RecordAt(devices, index); }
  CStoragesetRecord* Storageset(int index) const { return RecordAt(storagesets, index); }
  CUnitRecord* Unit(int index) const { return RecordAt(units, index); }
  CRemoteCopySetRecord* RemoteCopySet(int index) const { return RecordAt(remote_copy_sets, index); }
  CHostConnectionRecord* HostConnection(int index) const { return RecordAt(host_connections, index); }
  int DeviceCount() const { return static_cast<int>(devices.size()); }
  int StoragesetCount() const { return static_cast<int>(storagesets.size()); }
  int UnitCount() const { return static_cast<int>(units.size()); }
  int RemoteCopySetCount() const { return static_cast<int>(remote_copy_sets.size()); }
  int HostConnectionCount() const { return static_cast<int>(host_connections.size()); }

  CFieldPair status{"status", "good"};
  // 0 until a controller parse finds one (1) or two (2) controllers.
  int controller_count = 0;
  // Empty, or THIS and OTHER once a controller parse has run.
  CControllerArray controllers;
  CDeviceArray devices;
  CStoragesetArray storagesets;
  CUnitArray units;
  CRemoteCopySetArray remote_copy_sets;
  CAssociationMap associations;
  // Snapshot units seen by the last unit parse.
  int snapshot_count = 0;
  CHostConnectionArray host_connections;
};
