// One physical device behind the controllers.
#pragma once

#include "model/FieldPair.h"

struct DeviceFields {
  enum Field : int {
    kStatus, kType, kNameStart, kPort, kTarget, kLun,
    kUsedByNum,  // count of used_by, partition_numbers and partition_sizes
    kInformation, kTransportable, kTransfer, kNegotiate, kSize, kSaveConfig,
    kFieldTotal
  };
};

class CDeviceRecord : public DeviceFields,
                      public CPairRecord<DeviceFields::Field, DeviceFields::kFieldTotal> {
 public:
  CDeviceRecord();

  // Parallel lists: index i of each describes one use of the device.
  CPairList used_by;
  CPairList partition_numbers;
  CPairList partition_sizes;
};
