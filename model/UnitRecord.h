// One unit, that is one virtual disk (or tape or loader unit) presented to the hosts.
#pragma once

#include "model/FieldPair.h"

struct UnitFields {
  enum Field : int {
    kStatus, kNameStart, kUses, kUsedBy, kPartition, kRunState, kWriteProtect, kReadCache,
    kWritebackCache, kVolumeShadowing, kCacheTransfer, kReadCacheTransfer,
    kWriteCacheTransfer, kAccessId, kPartitionNumber, kTapeFormat, kState, kPreferredPath,
    kSize, kLunId, kReadaheadCache, kNumHeads, kNumCyl, kNumSectorsTrack, kIdentifier,
    kHostAccess,
    kWriteHistoryLog,   // "enable" or "disable"
    kCurrentSnapshot,   // the unit's current snapshot, or "disable"
    kSnapshotSource,    // the unit this one is a snapshot of, or "disable"
    kFieldTotal
  };
};

class CUnitRecord : public UnitFields,
                    public CPairRecord<UnitFields::Field, UnitFields::kFieldTotal> {
 public:
  CUnitRecord();
};
