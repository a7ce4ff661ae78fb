// One host connection known to the controllers.
#pragma once

#include "model/FieldPair.h"

struct HostConnectionFields {
  // This order must match kKeys in HostConnectionRecord.cpp, because the constructor names field i
  // from key i.
  enum Field : int {
    kHostName, kOldHostName, kOperatingSystem, kController, kPort, kAddress, kStatus,
    kUnitOffset, kHostId, kPortId,
    kFieldTotal
  };
};

class CHostConnectionRecord
    : public HostConnectionFields,
      public CPairRecord<HostConnectionFields::Field, HostConnectionFields::kFieldTotal> {
 public:
  CHostConnectionRecord();
};
