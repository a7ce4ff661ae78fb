// Small models for tests: records with chosen values and lists.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "model/SubsystemRecord.h"

namespace vrel::test {

// Each value becomes an entry with an empty first part and the value as its second.
inline CPairList MakeList(std::initializer_list<const char*> values) {
  CPairList list;
  for (const char* value : values) list.emplace_back("", value);
  return list;
}

// Counts are stored as decimal text, e.g. 3 becomes "3".
inline CString Decimal(std::size_t count) {
  CString text;
  text.Format("%zu", count);
  return text;
}

// Sets record fields by key, e.g. Set(unit, {{"Unit_Uses", "S1"}}).
template <typename Record>
Record& Set(Record& record, std::initializer_list<std::pair<const char*, const char*>> values) {
  // Every key given must name a field the record has, since the found field is written at once.
  for (const auto& [key, value] : values) record.FindField(key)->value = value;
  return record;
}

inline CDeviceRecord& AddDevice(CSubsystemRecord& model, const char* name, const char* size = "",
                                std::initializer_list<const char*> used_by = {}) {
  auto device = std::make_unique<CDeviceRecord>();
  device->Value(CDeviceRecord::kNameStart) = name;
  device->Value(CDeviceRecord::kSize) = size;
  device->used_by = MakeList(used_by);
  // The partition lists get one slot per user and the count field mirrors them: with used_by
  // {"U1", "U2"} both lists hold 2 entries and kUsedByNum reads "2".
  device->partition_numbers.resize(device->used_by.size());
  device->partition_sizes.resize(device->used_by.size());
  device->Value(CDeviceRecord::kUsedByNum) = Decimal(used_by.size());
  // The model owns the record on the heap, so the returned reference stays valid while the model
  // keeps it, even as the vector grows.
  model.devices.push_back(std::move(device));
  return *model.devices.back();
}

inline CStoragesetRecord& AddSet(CSubsystemRecord& model, const char* name, const char* type,
                                 std::initializer_list<const char*> members,
                                 std::initializer_list<const char*> used_by = {}) {
  auto set = std::make_unique<CStoragesetRecord>();
  set->Value(CStoragesetRecord::kNameStart) = name;
  set->Value(CStoragesetRecord::kType) = type;
  set->members = MakeList(members);
  // member_states gets one slot per member, and kMemberNum the member count as text.
  set->member_states.resize(set->members.size());
  set->Value(CStoragesetRecord::kMemberNum) = Decimal(members.size());
  set->used_by = MakeList(used_by);
  set->partition_numbers.resize(set->used_by.size());
  set->partition_sizes.resize(set->used_by.size());
  set->Value(CStoragesetRecord::kUsedByNum) = Decimal(used_by.size());
  model.storagesets.push_back(std::move(set));
  return *model.storagesets.back();
}

// A unit carries only its name and what it uses, e.g. AddUnit(model, "D1", "S1").
inline CUnitRecord& AddUnit(CSubsystemRecord& model, const char* name, const char* uses) {
  auto unit = std::make_unique<CUnitRecord>();
  unit->Value(CUnitRecord::kNameStart) = name;
  unit->Value(CUnitRecord::kUses) = uses;
  model.units.push_back(std::move(unit));
  return *model.units.back();
}

}  // namespace vrel::test
