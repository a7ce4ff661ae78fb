// One storage set (stripeset, mirrorset, raidset, raid10, concatenated set, spareset or
// failedset).
#pragma once

#include "model/FieldPair.h"

struct StoragesetFields {
  enum Field : int {
    kStatus, kNameStart, kType,
    kUsedByNum,  // count of used_by, partition_numbers and partition_sizes
    kMemberNum,  // count of members and member_states
    kState, kSize, kPolicy, kReconstruct, kChunksize, kAutospare, kReadSource, kCopy,
    kMembersPresent,
    kFieldTotal
  };
};

class CStoragesetRecord
    : public StoragesetFields,
      public CPairRecord<StoragesetFields::Field, StoragesetFields::kFieldTotal> {
 public:
  CStoragesetRecord();

  CPairList used_by;
  CPairList partition_numbers;
  CPairList partition_sizes;
  CPairList members;
  CPairList member_states;
};
