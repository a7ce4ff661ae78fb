// The partition numbers of units, taken from the used-by and partition lists of the storage
// set or device they stand on.
#pragma once

#include "model/SubsystemRecord.h"

// Copies entry position of a partition number list into the unit's "Unit_Partition_Number"
// when the list (count pair and entries) holds that entry; otherwise the unit keeps its value.
void CopyPartitionNumber(CUnitRecord& unit, const CFieldPair& count, const CPairList& numbers, int position);
// Gives every partitioned unit of the model ("Unit_Partition" other than "disable") the
// partition number that its storage set's or device's lists hold for it.
void CopyUnitPartitionNumbers(CSubsystemRecord* model);
