// Changes of a virtual disk's unit and storage set switches, the chunk-size change that
// re-creates the storage, and the deletion of virtual disks.
#include <utility>
#include <vector>

#include "platform/afx/Crt.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "commands/CliReply.h"
#include "commands/ConfigCmd.h"

namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

// Changes an existing virtual disk. ApplyVirtualDiskSettings takes edited set and unit records and
// runs the setters in a fixed order, starting with the chunk-size change, which deletes,
// re-initializes and re-adds the units on the storage. ChangeChunkSize and
// ChangePartitionedChunkSize copy each unit record before deleting it; ReAddUnit or
// AddPartitionUnit rebuild the unit from that copy, and RestoreUnitProtection puts back identifier
// and write protection. DeleteVirtualDisk removes a unit and the storage beneath it, and takes the
// partition paths for a partitioned unit.
constexpr const char* kSettings = "Virtual Disk Settings";
constexpr const char* kDeleteUnit = "Delete Unit";
constexpr const char* kDeleteVirtualDisk = "Delete Virtual Disk";

// Gives the on text only for enable in any case; empty or any other value gives the off text.
const char* Switch(const CString& value, const char* on, const char* off) {
  return value.EqualsNoCase("enable") ? on : off;
}

}  // namespace

int CConfigCmd::SetUnitCaches(const CString& unit, const CString& writeback, const CString& read,
                              const CString& readahead) {
  // No unit or no cache value returns 0 unsent. Otherwise only the given switches go on one line.
  // Example: unit D1, writeback "enable", read "x" give "set D1 writeback_cache  noread_cache ".
  if (unit.IsEmpty() || (writeback.IsEmpty() && read.IsEmpty() && readahead.IsEmpty())) return 0;
  CString command = "set " + unit;
  if (!writeback.IsEmpty()) command += Switch(writeback, " writeback_cache ", " nowriteback_cache ");
  if (!read.IsEmpty()) command += Switch(read, " read_cache ", " noread_cache ");
  if (!readahead.IsEmpty()) command += Switch(readahead, " readahead_cache ", " noreadahead_cache ");
  return SendChecked(command, "cache configuration");
}

int CConfigCmd::SetUnitWriteProtect(const CString& unit, const CString& value) {
  return SetValue(unit, value, "set " + unit + Switch(value, " write_protect", " nowrite_protect"),
                  "Configure Write Protect");
}

int CConfigCmd::SetUnitIdentifier(const CString& unit, const CString& identifier) {
  // none, in any case, clears the identifier. Any other value is put after "identifier = " as
  // given.
  const CString command = identifier.EqualsNoCase("none")
                              ? "set " + unit + " noidentifier"
                              : "set " + unit + " identifier = " + identifier + " ";
  return SetValue(unit, identifier, command, kSettings);
}

int CConfigCmd::SetUnitAccessId(const CString& unit, const CString& access_id) {
  if (unit.IsEmpty() || access_id.IsEmpty()) return 0;
  return SendShortChecked("set " + unit + " access_id=" + access_id, kSettings);
}

int CConfigCmd::InitializeStorageset(const CString& set_name, const CString& chunk_size) {
  if (set_name.IsEmpty() || chunk_size.IsEmpty()) return 0;
  if (!AcceptValues({set_name, chunk_size}, kSettings)) return -1;
  const CString command = "initialize " + set_name + " chunksize=";
  // The chosen chunk size is tried first. When that line does not give 1, the set is initialized
  // with chunksize=default, and that result is returned.
  if (SendChecked(command + chunk_size, kSettings) == 1) return 1;
  return SendChecked(command + "default", kSettings);
}

int CConfigCmd::DeleteUnit(const CString& unit) {
  if (unit.IsEmpty()) return 0;
  // A show of the unit is sent, and its reply left unread, before the delete line.
  SendUnread("show " + unit);
  return SendChecked("delete " + unit, kSettings);
}

int CConfigCmd::ReAddUnit(const CUnitRecord& unit) {
  const CString& name = unit.Value(U::kNameStart);
  const CString& uses = unit.Value(U::kUses);
  if (name.IsEmpty() || uses.IsEmpty()) return 0;
  // The add line rebuilds the unit from the saved record: its name, what it uses and the
  // write-back switch taken from enable.
  CString command = "add unit " + name + " " + uses +
                    Switch(unit.Value(U::kWritebackCache), " writeback_cache", " nowriteback_cache");
  // A size the controller did not report (it shows one size before V86) is left out: an
  // empty value would make the controller refuse the line, and the unit stay deleted.
  for (const auto& [key, field] : {std::pair{" max_read_cached_transfer_size=", U::kReadCacheTransfer},
                                   std::pair{" max_write_cached_transfer_size=", U::kWriteCacheTransfer}}) {
    if (!unit.Value(field).IsEmpty()) command += key + unit.Value(field);
  }
  command += Switch(unit.Value(U::kReadaheadCache), " readahead_cache", " noreadahead_cache");
  // The preferred path is added only on a multibus pair. The access switch opens the unit to ALL
  // or closes it to all.
  command += PreferredPathSwitch(unit) + AddedBackAccessSwitch(unit.Value(U::kHostAccess));
  const CCliReply reply = SendAddUnit(command, "Add Unit");
  if (reply.IsRefused()) return -1;
  // A reply holding the management-access-disabled text returns 0 without the follow-up lines.
  if (reply.Holds(kManagementAccessDisabled)) return 0;
  if (!CheckCliReply(connection_, reply.Text(), command, "Add Unit")) return 0;
  // Only after a checked add are the host list enabled and the identifier and write protection
  // restored. Their results are not used.
  SendUnread("show " + name);
  EnableAccessList(name, unit.Value(U::kHostAccess), "Host Access");
  RestoreUnitProtection(unit);
  return 1;
}

void CConfigCmd::RestoreUnitProtection(const CUnitRecord& unit) {
  // Identifier first, then write protection. Both results are discarded, so a failure here leaves
  // the re-added unit in place.
  const CString& name = unit.Value(U::kNameStart);
  SetUnitIdentifier(name, unit.Value(U::kIdentifier));
  SetUnitWriteProtect(name, unit.Value(U::kWriteProtect));
}

int CConfigCmd::ApplyVirtualDiskSettings(const CStoragesetRecord& set_edit,
                                         const CUnitRecord& unit_edit) {
  // Records that fail IsSafeRecord are refused before any line is sent.
  if (!IsSafeRecord(set_edit) || !IsSafeRecord(unit_edit)) return Refuse(kSettings);
  const CString& set = set_edit.Value(S::kNameStart);
  const CString& unit = unit_edit.Value(U::kNameStart);
  bool changed = false;
  // A setter whose failure ends the operation.
  auto step = [&changed](int result) {
    // Records a 1 in changed and returns false only for -1. The || chain therefore stops at the
    // first setter that gives -1, and the operation returns -1.
    changed = changed || result == 1;
    return result != -1;
  };

  const CString& chunk_size = set_edit.Value(S::kChunksize);
  // The chunk-size change runs before every setter, and only its 1 counts. A -1 from it does not
  // end the operation here.
  if (!set.IsEmpty() && !chunk_size.IsEmpty() && ChangeChunkSize(set, chunk_size, unit) == 1) {
    changed = true;
  }

  if (!step(SetReconstructRate(set, set_edit.Value(S::kReconstruct))) ||
      !step(SetUnitCaches(unit, unit_edit.Value(U::kWritebackCache), unit_edit.Value(U::kReadCache),
                          unit_edit.Value(U::kReadaheadCache))) ||
      !step(SetPreferredPath(unit, unit_edit.Value(U::kPreferredPath))) ||
      !step(SetUnitWriteProtect(unit, unit_edit.Value(U::kWriteProtect))) ||
      !step(SetUnitIdentifier(unit, unit_edit.Value(U::kIdentifier)))) {
    return -1;
  }

  // For raid10 the set switches go to each member mirrorset found in the model, not to the stripe
  // set. A member not found as a set is skipped.
  if (set_edit.Value(S::kType).EqualsNoCase("raid10")) {
    int last = 0;
    const int members = ListCount(set_edit.Pair(S::kMemberNum), set_edit.members);
    for (int m = 0; m < members; ++m) {
      int type = 0, state = 0;
      const int found = GetStoragesetType(Model(), ListEntry(set_edit.members, m), type, state);
      if (const S* mirror = Model() ? Model()->Storageset(found) : nullptr) {
        // Only the last mirrorset's result is kept. A -1 from an earlier one does not stop the
        // loop.
        last = SetSetSwitches(mirror->Value(S::kNameStart), set_edit, true, changed);
      }
    }
    if (last == -1) return -1;
  } else if (SetSetSwitches(set, set_edit, false, changed) == -1) {
    return -1;
  }

  // The cached-transfer sizes, access id and host access follow the set switches, and the chain
  // stops at the first -1.
  if (!step(SetMaxCachedTransfer(unit, unit_edit.Value(U::kCacheTransfer))) ||
      !step(SetMaxReadCachedTransfer(unit, unit_edit.Value(U::kReadCacheTransfer))) ||
      !step(SetMaxWriteCachedTransfer(unit, unit_edit.Value(U::kWriteCacheTransfer))) ||
      !step(SetUnitAccessId(unit, unit_edit.Value(U::kAccessId))) ||
      !step(SetReconstructRate(set, set_edit.Value(S::kReconstruct))) ||
      !step(SetHostAccess(unit_edit.Value(U::kHostAccess), unit))) {
    return -1;
  }
  // 1 if any step or the chunk-size change reported 1, else 0.
  return changed ? 1 : 0;
}

// The replacement policy, copy speed and read source of one set; -1 stops the rest. A
// mirrorset of a raid10 set is stopped and run again first, but only when one of its
// switches is really to change.
int CConfigCmd::SetSetSwitches(const CString& set, const CStoragesetRecord& edit, bool stop_and_run,
                               bool& changed) {
  // Pairs each member-function pointer with its edited value, so the three setters run in one loop
  // in the order policy, copy, read source.
  const struct {
    int (CConfigCmd::*setter)(const CString&, const CString&);
    const CString& value;
  } kSetters[] = {{&CConfigCmd::SetReplacementPolicy, edit.Value(S::kPolicy)},
                  {&CConfigCmd::SetCopySpeed, edit.Value(S::kCopy)},
                  {&CConfigCmd::SetReadSource, edit.Value(S::kReadSource)}};
  bool any = false;
  for (const auto& setter : kSetters) any = any || !setter.value.IsEmpty();
  // SetUnitRun's result is not checked; the setters run after it either way.
  if (stop_and_run && any) SetUnitRun(set);
  int result = 0;
  for (const auto& setter : kSetters) {
    result = (this->*setter.setter)(set, setter.value);
    changed = changed || result == 1;
    // The first -1 returns at once. Otherwise the read-source setter's result is returned.
    if (result == -1) return -1;
  }
  return result;
}

// Re-creates the storage under the unit with the new chunk size. The units on it are
// deleted first and always added back once deleted, also when the storage could not be
// initialized again; a refused deletion (a unit in use) initializes nothing. 1 when a unit
// was deleted (the configuration changed), 0 when there was nothing to do, -1 when the
// first deletion failed.
int CConfigCmd::ChangeChunkSize(const CString& set_name, const CString& chunk_size,
                                const CString& unit_name) {
  const int unit = FindUnitByName(Model(), unit_name);
  const U* live = Model() ? Model()->Unit(unit) : nullptr;
  if (!live) return 0;
  // A partitioned unit (partition not "disable") takes the partition path, which rebuilds every
  // unit on the set.
  if (live->Value(U::kPartition) != "disable") return ChangePartitionedChunkSize(set_name, chunk_size, unit);
  // The unit is copied before it is deleted, and ReAddUnit rebuilds it from that copy.
  const CUnitRecord kept = *live;
  if (DeleteUnit(unit_name) == -1) return -1;
  InitializeStorageset(set_name, chunk_size);
  ReAddUnit(kept);
  return 1;
}

int CConfigCmd::ChangePartitionedChunkSize(const CString& set_name, const CString& chunk_size, int unit) {
  int type = 0, state = 0;
  const S* live = Model()->Storageset(GetUnitStorageset(Model(), unit, type, state));
  // No set, or a concatJBOD set, returns 0 with nothing deleted.
  if (!live || live->Value(S::kType) == "concatJBOD") return 0;
  // The copy keeps the used-by and partition lists as they were before any unit is deleted.
  const CStoragesetRecord set = *live;
  const int entries = ListCount(set.Pair(S::kUsedByNum), set.used_by);
  std::vector<CUnitRecord> deleted;
  bool delete_failed = false;
  for (int i = 0; i < entries; ++i) {
    const CString user = ListEntry(set.used_by, i);
    // Each used-by entry names the unit on one partition; free and unassigned entries hold no
    // unit.
    if (user.EqualsNoCase("free") || user.EqualsNoCase("unassigned")) continue;
    CUnitRecord* record = Model()->Unit(FindUnitByName(Model(), user));
    // The unit's model record takes the partition number from the same list position before it is
    // copied. AddPartitionUnit can then add it back on that partition.
    if (record) record->Value(U::kPartitionNumber) = ListEntry(set.partition_numbers, i);
    // A failed delete is noted and the loop goes on. Only units actually deleted are collected for
    // re-adding.
    if (DeleteUnit(user) == -1) {
      delete_failed = true;
    } else if (record) {
      deleted.push_back(*record);
    }
  }
  int initialized = 0;
  // Initialize and re-partition only when every delete went through. Partitions are recreated from
  // the copied set's sizes unless initialize gave -1.
  if (!delete_failed) {
    initialized = InitializeStorageset(set_name, chunk_size);
    if (initialized != -1) CreatePartition(set);
  }
  for (const CUnitRecord& record : deleted) {
    // Every deleted unit is added back, whether or not the set was initialized. Identifier and
    // write protection are restored only after an add that gave 1.
    if (AddPartitionUnit(record, set.Value(S::kType)) == 1) RestoreUnitProtection(record);
  }
  // Example: two units deleted and initialize 0 give 1; no unit deleted and initialize 0 give -1.
  return !deleted.empty() || initialized == 1 ? 1 : -1;
}

int CConfigCmd::DeleteVirtualDisk(CString unit) {
  if (!AcceptValues({unit}, kDeleteVirtualDisk)) return -1;
  CSubsystemRecord* model = Model();
  const U* record = model ? model->Unit(FindUnitByName(model, unit)) : nullptr;
  if (!record) return -1;
  int type = 0, state = 0;
  const S* set = model->Storageset(GetUnitStorageset(model, FindUnitByName(model, unit), type, state));
  if (record->Value(U::kPartition) != "disable") {
    // With no set in the model for the unit, a partitioned unit takes the device path.
    return set ? DeletePartitionOfSet(unit, *set) : DeletePartitionOfDevice(unit);
  }
  SendUnread("show " + unit);
  // Without a set only the unit is deleted, and any result but -1 returns 0.
  if (!set) return SendChecked("Delete " + unit, kDeleteUnit) == -1 ? -1 : 0;
  if (SendChecked("delete " + unit, kDeleteUnit) == -1) return -1;
  // The set is copied before it is deleted, so its type and members can still be read.
  const CStoragesetRecord kept = *set;
  const CString& set_type = kept.Value(S::kType);
  if (SendChecked("delete " + kept.Value(S::kNameStart), kDeleteUnit) == -1) return -1;
  // For these types, each member set is deleted after the top set, in list order; the first -1
  // stops.
  if (set_type == "raid10" || set_type == "concatraidset" || set_type == "concatstripeset") {
    const int members = ListCount(kept.Pair(S::kMemberNum), kept.members);
    for (int m = 0; m < members; ++m) {
      if (SendChecked("delete " + ListEntry(kept.members, m), kDeleteUnit) == -1) return -1;
    }
  }
  return 0;
}

int CConfigCmd::DeletePartitionOfDevice(const CString& unit) {
  const D* device = Model()->Device(FindDeviceUsedBy(Model(), unit));
  // A unit on no device returns 1 with nothing sent.
  if (!device) return 1;
  const D kept = *device;
  if (SendChecked("delete " + unit, kDeleteUnit) == -1) return -1;
  int position = -1;
  // Finds the unit's position in the device's used-by list; the partition number is read from the
  // same position.
  for (int i = 0; i < ListCount(kept.Pair(D::kUsedByNum), kept.used_by) && position < 0; ++i) {
    if (ListEntry(kept.used_by, i) == unit) position = i;
  }
  CString destroy;
  destroy.Format("destroy_partition %s partition=%i", kept.Value(D::kNameStart).GetString(),
                 vrel::crt::AtoI(ListEntry(kept.partition_numbers, position)));
  // The destroy reply is not read. The device is then initialized as a whole.
  SendUnread(destroy);
  const CString initialize = "initialize " + kept.Value(D::kNameStart);
  const CCliReply reply = Send(initialize, kDeleteVirtualDisk);
  if (reply.IsRefused()) return -1;
  // TolerantCheckReply is given an error text that it may accept. Either way 2 is returned; the
  // connection rescans only when the check passes.
  if (!TolerantCheckReply(connection_, reply.Text(), "Error 9260:", kDeleteVirtualDisk)) return 2;
  connection_.Rescan();
  return 2;
}

int CConfigCmd::DeletePartitionOfSet(const CString& unit, const CStoragesetRecord& set) {
  const CStoragesetRecord kept = set;
  // The unit's position in the set's used-by list selects the partition number to destroy.
  const int position = FindSetUsedByIndex(Model(), unit);
  const CString& name = kept.Value(S::kNameStart);
  if (SendChecked("delete " + unit, kDeleteUnit) == -1) return -1;
  if (SendChecked("destroy_partition " + name + " partition=" + ListEntry(kept.partition_numbers, position),
                  kDeleteUnit) == -1) {
    return -1;
  }
  // After the partition, the set itself is deleted and then, for raid10, each member mirrorset.
  std::vector<CString> deletes = {"delete " + name};
  if (kept.Value(S::kType) == "raid10") {
    for (int m = 0; m < ListCount(kept.Pair(S::kMemberNum), kept.members); ++m) {
      deletes.push_back("delete " + ListEntry(kept.members, m));
    }
  }
  for (const CString& command : deletes) {
    const CCliReply reply = Send(command, kDeleteVirtualDisk);
    if (reply.IsRefused()) return -1;
    // A refused send returns -1. A reply failing the tolerant check returns 2 without the rescan
    // or the remaining deletes.
    if (!TolerantCheckReply(connection_, reply.Text(), "Error 9070:", kDeleteVirtualDisk)) return 2;
  }
  connection_.Rescan();
  return 2;
}
