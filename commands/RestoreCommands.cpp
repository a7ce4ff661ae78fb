// The command object's steps that only the configuration restore uses.
#include "commands/RestoreCommands.h"

#include <span>

#include "platform/afx/Crt.h"
#include "model/Lookups.h"
#include "model/PartitionNumbers.h"

namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

constexpr const char* kSettings = "Virtual Disk Settings";

// Gives the first record whose name field matches regardless of case, skipping null entries; null
// when there is no match.
template <typename Record>
Record* FindByNameNoCase(const std::vector<std::unique_ptr<Record>>& records, typename Record::Field name_field,
                         const CString& name) {
  for (const auto& record : records) {
    if (record && record->Value(name_field).EqualsNoCase(name)) return record.get();
  }
  return nullptr;
}

// A saved record without a name: every line for it would be junk.
template <typename Record>
bool IsNameless(const std::unique_ptr<Record>& record) {
  // The name is trimmed on a copy, so a name made only of blanks also counts as missing.
  return !record || CString(record->Value(Record::kNameStart)).Trim().IsEmpty();
}

// A saved device with its requested rate as the device sheet sends it: the parser keeps the
// number of "20MHZ", the controller takes it with its unit; "asynchronous" stays as it is.
CDeviceRecord WithRequestedRateToSend(const CDeviceRecord& saved) {
  CDeviceRecord device = saved;
  CString& rate = device.Value(D::kTransfer);
  CString number = rate;
  number.Trim();
  // The value is trimmed first, so " 20 " is sent as "20MHZ". A value that is not all digits is
  // sent as it was saved, untrimmed.
  if (vrel::crt::IsDecimal(number)) rate = number + "MHZ";
  return device;
}

}  // namespace

int CConfigCmd::RunConfig() { return SendShortChecked("run config", "Add Devices"); }

int CConfigCmd::InitSaveConfiguration(const CString& set_name, const CString& save_value) {
  // Any value other than "enable" gives NOSAVE. The restore passes an empty value, so its sets are
  // always initialized with NOSAVE_CONFIGURATION.
  const char* save = save_value.EqualsNoCase("enable") ? " SAVE_CONFIGURATION" : " NOSAVE_CONFIGURATION";
  return SendChecked("init " + set_name + save, kSettings);
}

int CConfigCmd::RestorePartition(const CDeviceRecord& device) {
  const int entries = ListCount(device.Pair(D::kUsedByNum), device.used_by);
  // One entry for each used-by slot. A slot without a partition number is skipped, its size comes
  // from the same index, and the first failure stops the loop.
  for (int i = 0; i < entries; ++i) {
    if (ListEntry(device.partition_numbers, i).IsEmpty()) continue;
    const CString command =
        "create_partition " + device.Value(D::kNameStart) + " blocks=" + ListEntry(device.partition_sizes, i);
    if (SendChecked(command, kSettings) == -1) return -1;
  }
  return 1;
}

int CConfigCmd::RestoreStorageset(const CStoragesetRecord& set, const CString& save_value, int initialize) {
  // The add's result is ignored. Without initialization the set is only added.
  AddStorageset(set);
  if (initialize == 0) return 1;
  const CString& name = set.Value(S::kNameStart);
  if (InitSaveConfiguration(name, save_value) == -1) return -1;
  if (CreatePartition(set) == -1) return -1;
  // A raid10 set, or one whose first partition number is above zero, is also initialized with
  // nodestroy; that result is ignored.
  if (set.Value(S::kType).EqualsNoCase("raid10") || vrel::crt::AtoI(ListEntry(set.partition_numbers, 0)) > 0) {
    InitNoDestroy(name, save_value);
  }
  return 1;
}

// Mirrorsets come before the raid10 sets that stripe them; sparesets get their members
// back as spares; failedsets are left to the controller.
void CConfigCmd::RestoreStoragesets(const CSubsystemRecord& saved, int initialize) {
  // The second pass adds raid10 sets only after all their mirrorsets exist.
  for (const auto& set : saved.storagesets) {
    if (IsNameless(set)) continue;
    const CString& type = set->Value(S::kType);
    if (type.EqualsNoCase("spareset")) {
      RestoreSpare(*set);
    } else if (!type.EqualsNoCase("failedset") && !type.EqualsNoCase("raid10")) {
      RestoreStorageset(*set, CString(), initialize);
    }
  }
  for (const auto& set : saved.storagesets) {
    if (!IsNameless(set) && set->Value(S::kType).EqualsNoCase("raid10")) RestoreStorageset(*set, CString(), initialize);
  }
}

void CConfigCmd::RestoreUnits(CSubsystemRecord& saved) {
  for (const auto& unit : saved.units) {
    if (IsNameless(unit)) continue;
    const CString& uses = unit->Value(U::kUses);
    const CString& name = unit->Value(U::kNameStart);
    const bool partitioned = unit->Value(U::kPartition).EqualsNoCase("enable");
    // A unit built on a saved storageset is added with that set's type, taking its partition
    // number from the set when it is partitioned.
    if (const CStoragesetRecord* set = FindByNameNoCase(saved.storagesets, S::kNameStart, uses)) {
      if (partitioned) {
        CopyPartitionNumber(*unit, set->Pair(S::kUsedByNum), set->partition_numbers,
                            FindSetUsedByIndex(&saved, name));
      }
      AddPartitionUnit(*unit, set->Value(S::kType));
      continue;
    }
    const CDeviceRecord* device = FindByNameNoCase(saved.devices, D::kNameStart, uses);
    if (device && partitioned) {
      CopyPartitionNumber(*unit, device->Pair(D::kUsedByNum), device->partition_numbers,
                          FindDeviceUsedByIndex(&saved, name));
    }
    // Any other unit is added as "jbod". Its partition number is copied only when a saved device
    // of that name exists.
    AddPartitionUnit(*unit, "jbod");
  }
}

int CConfigCmd::RestoreSpare(const CStoragesetRecord& spareset) {
  // An empty member count gives 0. The first spare that fails stops the rest.
  if (spareset.Value(S::kMemberNum).IsEmpty()) return 0;
  const int members = ListCount(spareset.Pair(S::kMemberNum), spareset.members);
  for (int i = 0; i < members; ++i) {
    if (AddSpare(ListEntry(spareset.members, i)) == -1) return -1;
  }
  return 1;
}

void RestoreSavedConfiguration(CConfigCmd& command, CSubsystemRecord& saved, int load_only) {
  // Ensures both controller records exist before they are dereferenced below.
  saved.EnsureControllers();
  if (command.ApplyControllerSettings(*saved.Controller(CSubsystemRecord::kThis),
                                      *saved.Controller(CSubsystemRecord::kOther),
                                      GetFailedsetAutospare(&saved), std::span<CHostConnectionRecord>()) == -1) {
    return;
  }
  // Only the controller settings and "run config" can stop the restore; later failures leave the
  // remaining steps running.
  if (command.RunConfig() == -1) return;
  for (const auto& device : saved.devices) {
    if (IsNameless(device)) continue;
    command.ApplyDeviceSettings(WithRequestedRateToSend(*device));
    // With load_only, each device's partitions are re-created and sets are added without
    // initializing. Otherwise sets are initialized and their partitions are created per set.
    if (load_only) command.RestorePartition(*device);
  }
  command.RestoreStoragesets(saved, load_only ? 0 : 1);
  command.RestoreUnits(saved);
}
