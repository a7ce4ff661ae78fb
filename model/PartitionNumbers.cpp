/*
 * For each partitioned unit, copies the partition number stored at the unit's position in a
 * used-by list into the unit record. The storage set that GetUnitStorageset reports is tried
 * first. When there is no such set record, the first device that the unit's name uses is tried.
 */
#include "model/PartitionNumbers.h"

#include "model/Lookups.h"

void CopyPartitionNumber(CUnitRecord& unit, const CFieldPair& count, const CPairList& numbers, int position) {
  // A failed lookup gives -1 or an index past the list, and then the unit keeps its old value.
  if (position >= 0 && position < ListCount(count, numbers)) {
    unit.Value(CUnitRecord::kPartitionNumber) = ListEntry(numbers, position);
  }
}

void CopyUnitPartitionNumbers(CSubsystemRecord* model) {
  if (!model) return;
  for (int i = 0; i < model->UnitCount(); ++i) {
    CUnitRecord* unit = model->Unit(i);
    if (!unit || unit->Value(CUnitRecord::kPartition) == "disable") continue;
    const CString& name = unit->Value(CUnitRecord::kNameStart);
    int type = 0;
    int state = 0;
    if (const CStoragesetRecord* set = model->Storageset(GetUnitStorageset(model, i, type, state))) {
      CopyPartitionNumber(*unit, set->Pair(CStoragesetRecord::kUsedByNum), set->partition_numbers,
                          FindSetUsedByIndex(model, name));
    } else if (const CDeviceRecord* device = model->Device(FindDeviceUsedBy(model, name))) {
      CopyPartitionNumber(*unit, device->Pair(CDeviceRecord::kUsedByNum), device->partition_numbers,
                          UsedByPosition(device->Pair(CDeviceRecord::kUsedByNum), device->used_by, name));
    }
  }
}
