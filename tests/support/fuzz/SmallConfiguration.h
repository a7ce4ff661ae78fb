// A small saved configuration that a restore composes each kind of line from, and the order
// of its values.
#pragma once

#include <initializer_list>

#include "model/SubsystemRecord.h"
#include "tests/support/ModelBuilder.h"

namespace vrel::test {

// A multiple-bus pair, a device with a partition, a spareset, a raidset with a partition, and
// a unit on each partition, one open to a list of connections.
inline void FillSmallConfiguration(CSubsystemRecord& model) {
  model.EnsureControllers();
  model.controller_count = 2;
  for (int i = 0; i < 2; ++i) model.Controller(i)->Value(CControllerRecord::kRedundancy) = "multibus";
  CDeviceRecord& disk = AddDevice(model, "DISK10000", "8000000", {"D1"});
  disk.partition_numbers = MakeList({"1"});
  disk.partition_sizes = MakeList({"4000000"});
  AddSet(model, "SPARESET", "spareset", {"DISK20000"});
  CStoragesetRecord& raid = AddSet(model, "R1", "raidset", {"DISK30000", "DISK40000", "DISK50000"}, {"D2"});
  raid.partition_numbers = MakeList({"1"});
  raid.partition_sizes = MakeList({"1000000"});
  Set(AddUnit(model, "D1", "DISK10000"),
      {{"Unit_Partition", "enable"}, {"Host_Access", "HOST1 HOST10"}, {"Unit_Preferred_Path", "other"}});
  Set(AddUnit(model, "D2", "R1"), {{"Unit_Partition", "enable"}, {"Host_Access", "ALL"}});
}

// Visits each value of a model in the order that a restore fuzz input fills them: every
// unit's fields, then every storage set's, device's and controller's fields and list entries.
template <typename Visit>
void VisitSmallConfigurationValues(CSubsystemRecord& model, Visit visit) {
  auto record = [&visit](auto& fields, std::initializer_list<CPairList*> lists) {
    for (CFieldPair& field : fields.Fields()) visit(field.value);
    for (CPairList* list : lists) {
      for (CFieldPair& entry : *list) visit(entry.value);
    }
  };
  for (const auto& unit : model.units) record(*unit, {});
  for (const auto& set : model.storagesets) {
    record(*set, {&set->members, &set->member_states, &set->used_by, &set->partition_numbers, &set->partition_sizes});
  }
  for (const auto& device : model.devices) {
    record(*device, {&device->used_by, &device->partition_numbers, &device->partition_sizes});
  }
  for (const auto& controller : model.controllers) {
    record(*controller, {&controller->scsi_targets, &controller->pref_targets, &controller->host_functions});
  }
}

}  // namespace vrel::test
