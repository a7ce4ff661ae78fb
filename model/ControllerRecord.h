// One controller of the subsystem: THIS at index 0 of the model, OTHER at index 1.
#pragma once

#include "model/FieldPair.h"

struct ControllerFields {
  enum Field : int {
    kStatus, kObject, kNameStart, kFamily, kSerialNumber, kFirmware, kReleaseVersion,
    kHarware, kRedundancy, kString, kVendor, kPrompt, kScsiId, kTime,
    kScsiTargetNum,          // count of scsi_targets
    kPrefTargetNum,          // count of pref_targets
    kHostFunctionalityNum,   // count of host_functions
    kTransferRate, kVirtualTarget, kVirtualLun, kCacheSize, kCacheType, kCacheVersion,
    kCacheData, kCacheState, kCacheBattery, kCacheTimer, kCachePolicy, kCacheUps,
    kMirrorCache, kMirrorCacheState, kMirrorCacheBattery,
    kNodeWord5, kNodeWord1, kHostPath, kTapeAllocationClass, kDiskAllocationClass,
    kMaximumHosts, kNodeWord5Copy, kNodeWord6, kSystemId,
    kUnused42, kUnused43, kUnused44, kUnused45,
    kNodeId, kPort1PortId, kPort1Profile, kPort1Topology, kPort1TopState, kPort1AlPa,
    kPort1AlPaState, kPort2PortId, kPort2Profile, kPort2Topology, kPort2TopState,
    kPort2AlPa, kPort2AlPaState, kAllocationClass, kScsiVersion, kIdentifier,
    kRemoteCopyNode, kBatteryCharge, kBatteryExpiration, kBatteryWarning,
    kFieldTotal
  };
};

class CControllerRecord : public ControllerFields,
                          public CPairRecord<ControllerFields::Field, ControllerFields::kFieldTotal> {
 public:
  CControllerRecord();

  // The keys of the fields that only the terminal's parser fills, each named for the
  // keyword it comes from.
  static constexpr const char* kCiArbitrationKey = "CI_ARBITRATION";
  static constexpr const char* kCi4kPacketKey = "CI_4K_PACKET_CAPABILITY";
  static constexpr const char* kCacheUpsKey = "CACHE_UPS";
  static constexpr const char* kPort1ProfileKey = "PORT_1_PROFILE";
  static constexpr const char* kPort2ProfileKey = "PORT_2_PROFILE";
  static constexpr const char* kPathAKey = "PATH_A";
  static constexpr const char* kPathBKey = "PATH_B";

  // The value of an extra field, empty when the record has none of that key.
  CString ExtraField(const char* key) const;
  // Adds the field, or replaces the value of the one with that key.
  void SetExtraField(const char* key, const CString& value);

  CPairList scsi_targets;
  CPairList pref_targets;
  CPairList host_functions;
  // Named pairs beyond the fixed fields (the terminal's keywords).
  CPairList extra_fields;
};
