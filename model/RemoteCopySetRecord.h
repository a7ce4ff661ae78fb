// One remote copy set and the targets it copies to.
#pragma once

#include <vector>

#include "model/FieldPair.h"

// A target of a remote copy set: two pairs without keys.
class CRemoteCopyTarget {
 public:
  CFieldPair name;
  CFieldPair state;
};

struct RemoteCopySetFields {
  enum Field : int {
    kStatus, kName, kUses, kUsedBy, kUnused5, kRunState, kState, kInitiator,
    kOperationMode, kErrorMode, kFailoverMode,
    kTargetNum,  // number of targets held
    kLunId,
    kOutstandingIo,
    kFieldTotal
  };
};

class CRemoteCopySetRecord
    : public RemoteCopySetFields,
      public CPairRecord<RemoteCopySetFields::Field, RemoteCopySetFields::kFieldTotal> {
 public:
  CRemoteCopySetRecord();

  // Every target the reply listed, in order; "RC_Target_Num" holds their number.
  std::vector<CRemoteCopyTarget> targets;
};
