// Creation of storage sets, partitions and units: the add-virtual-disk wizard's request, and
// the builders that re-create storage from a record.
#include <cstdlib>
#include <vector>

#include "platform/afx/Crt.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "model/ReleaseTests.h"
#include "commands/CliReply.h"
#include "commands/ConfigCmd.h"

namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;

// Creates storage on the controller from set and unit records. For the wizard, CreateVirtualDisk
// builds a raid10's mirrorsets, the set itself, its initialize and the partition, then appends the
// partition switch to the unit record's kNameStart, which AddUnit puts on its add line.
// AddStorageset, CreatePartition and AddPartitionUnit rebuild the same pieces from saved records.
// The anonymous-namespace helpers compose CLI switches; both creation paths share
// SetCreationCommand and differ in the blanks around NOPOLICY.
constexpr const char* kAddVirtualDisk = "Add Virtual Disk";
constexpr const char* kAddUnit = "Add Unit";
constexpr const char* kSettings = "Virtual Disk Settings";
// Limits the mirr_N names tried for each new mirrorset. Numbering carries on across the mirrorsets
// of one request, so no number is tried twice.
constexpr int kMirrorsetNameTries = 1000;

// Compares the first six characters without case, so concatraidset and concatstripeset both count.
bool IsConcatenated(const CString& type) { return type.Left(6).CompareNoCase("concat") == 0; }
bool IsStriped(const CString& type) {
  return type.EqualsNoCase("raidset") || type.EqualsNoCase("stripeset") || type.EqualsNoCase("raid10");
}

// The member names of a set, each followed by a blank.
CString MemberList(const S& set, int first = 0, int count = -1) {
  const int members = ListCount(set.Pair(S::kMemberNum), set.members);
  // A negative count, or one past the end, clips to the last member. Example: 5 members, first 4
  // and count 2 give only member 4.
  const int end = count < 0 || first + count > members ? members : first + count;
  CString list;
  for (int i = first; i < end; ++i) list += ListEntry(set.members, i) + " ";
  return list;
}

// The policy switch of a mirrorset or raidset: " policy=" + policy, or for NOPOLICY the
// word with the blanks the caller puts around it.
CString PolicySwitch(const CString& policy, const char* before, const char* nopolicy) {
  if (policy.EqualsNoCase("NOPOLICY")) return CString(nopolicy);
  return CString(before) + "policy=" + policy;
}

CString MirrorsetSwitches(const S& set, const char* nopolicy) {
  return PolicySwitch(set.Value(S::kPolicy), " ", nopolicy) + " copy=" + set.Value(S::kCopy) +
         " read_source=" + set.Value(S::kReadSource);
}

// The wizard's form of a raidset's policy and reconstruct switches.
CString WizardRaidSwitches(const S& set) {
  return PolicySwitch(set.Value(S::kPolicy), "", "NOPOLICY") + " reconstruct=" +
         set.Value(S::kReconstruct);
}

// Same as the wizard form except for a blank before policy= or NOPOLICY.
CString RestoredRaidSwitches(const S& set) {
  return PolicySwitch(set.Value(S::kPolicy), " ", " NOPOLICY") + " reconstruct=" +
         set.Value(S::kReconstruct);
}

// "add st", "add mirrorset" or "add raidset" for a set of that type; empty for others.
CString SetCreationCommand(const S& set, const CString& name, const CString& raid_switches,
                           const char* mirror_nopolicy) {
  const CString& type = set.Value(S::kType);
  const CString members = MemberList(set);
  // Stripesets use the short word st; mirrorsets and raidsets put the type, as given, after add.
  if (type.EqualsNoCase("stripeset")) return "add st " + name + " " + members;
  if (type.EqualsNoCase("mirrorset")) {
    return "add " + type + " " + name + " " + members + MirrorsetSwitches(set, mirror_nopolicy);
  }
  if (type.EqualsNoCase("raidset")) return "add " + type + " " + name + " " + members + raid_switches;
  return CString();
}

// The used-by position of the unassigned partition of that size in a device's or set's
// lists; -1 for none.
int UnassignedPartition(const CFieldPair& count, const CPairList& used_by, const CPairList& sizes,
                        const CString& size) {
  const int entries = ListCount(count, used_by);
  for (int i = 0; i < entries; ++i) {
    // The size must match exactly, the used-by entry without case; the first match wins.
    if (ListEntry(sizes, i) == size && ListEntry(used_by, i).EqualsNoCase("unassigned")) return i;
  }
  return -1;
}

// The access switch of an "add unit " line from the wizard's "None", "ALL" or list.
CString AccessSwitch(const CString& access, bool& list) {
  // A host list first closes the unit to all and sets list, so the caller enables the named hosts
  // with a second line. Empty gives no switch.
  list = false;
  if (access.IsEmpty()) return CString();
  if (access.EqualsNoCase("None")) return " disable_access_path=ALL ";
  if (access.EqualsNoCase("ALL")) return " enable_access_path=ALL ";
  list = true;
  return " disable_access_path=ALL ";
}

}  // namespace

// Only a result of exactly 1 counts as true, here and in IsMultibus.
bool CConfigCmd::HasNewerFirmware() const { return HasFirmwareAfterV85(Model()) == 1; }

bool CConfigCmd::IsMultibus() const { return IsMultibusPair(Model()) == 1; }

CString CConfigCmd::PreferredPathSwitch(const CUnitRecord& unit) const {
  const CString& path = unit.Value(U::kPreferredPath);
  // Added only on a multibus pair with a path set. none becomes nopreferred_path; any other value
  // goes in as given.
  if (!IsMultibus() || path.IsEmpty()) return CString();
  return path.EqualsNoCase("none") ? CString(" nopreferred_path ") : " preferred_path = " + path + " ";
}

int CConfigCmd::CreateVirtualDisk(CStoragesetRecord& set, const CString& init_option, int initialize) {
  // The unit comes from the pending request. Its kNameStart holds the storage name, and the
  // partition switch is appended to it later.
  CUnitRecord& unit = *request_.unit;
  if (!IsSafeRecord(set) || !IsSafeRecord(unit) || !IsSafeCliLine(init_option)) return Refuse(kAddVirtualDisk);
  const CString type = set.Value(S::kType);
  // Concatenated types return 1 with nothing sent.
  if (IsConcatenated(type)) return 1;
  // Ensures a first partition entry exists so that entry can be bound; an empty first number means
  // a disk over the whole storage.
  if (set.partition_numbers.empty()) set.partition_numbers.resize(1);
  if (set.partition_sizes.empty()) set.partition_sizes.resize(1);
  CString& entry = set.partition_numbers[0].value;
  const bool raid10 = type.EqualsNoCase("raid10");
  // New storage is needed when the first partition number is empty or 1. A higher number skips
  // creation and only adds a partition to existing storage.
  auto new_storage = [&entry] { return entry.IsEmpty() || entry == "1"; };
  // Maps a refused send to -1, a reply passing the check to 1 and any other to 0. Callers return
  // any result but 1 at once.
  auto checked = [this](const CString& command) {
    const CCliReply reply = Send(command, kAddVirtualDisk);
    if (reply.IsRefused()) return -1;
    return CheckCliReply(connection_, reply.Text(), command, kAddVirtualDisk) ? 1 : 0;
  };

  CString mirrorsets;
  if (raid10 && new_storage()) {
    const int members = ListCount(set.Pair(S::kMemberNum), set.members);
    // Members pair into mirrorsets. 4 members give 2 mirrorsets of 2, and 5 give 3, the last with
    // one member. 1 or 2 members give one mirrorset per member.
    const int count = members <= 2 ? members : (members + 1) / 2;
    const int per_set = members > 2 ? 2 : 1;
    int next_number = 0;
    for (int m = 0; m < count; ++m) {
      CString name;
      int type_code = 0, state = 0;
      for (int tries = 0; tries < kMirrorsetNameTries; ++tries) {
        name.Format("mirr_%i", next_number++);
        // Takes the first name that is not already a set in the model.
        if (GetStoragesetType(Model(), name, type_code, state) < 0) break;
      }
      const int sent = checked("add mirrorset " + name + " " + MemberList(set, m * per_set, per_set) +
                               MirrorsetSwitches(set, " NOPOLICY "));
      if (sent != 1) return sent;
      mirrorsets += name + " ";
    }
  } else if (raid10 && entry.Left(1) == "-") {
    // A raid10 partition number starting with '-' keeps the one character after the sign. Example:
    // "-3" becomes "3".
    entry = entry.Mid(1, 1);
  }

  const bool jbod = type.EqualsNoCase("jbod");
  CString& storage = set.Value(S::kNameStart);
  // The storage name is the first member for a whole-disk jbod, otherwise the unit's kNameStart.
  // Through the reference it is also written into the set record.
  storage = jbod && entry.IsEmpty() ? ListEntry(set.members, 0) : unit.Value(U::kNameStart);
  // (Unassigned) puts the unit on an existing partition, and (Available) marks a set that already
  // exists; both skip creation and initialize.
  const bool unassigned = unit.Value(U::kPartition) == "(Unassigned)";
  const bool available = set.Value(S::kState) == "(Available)";

  if (!unassigned && !jbod && new_storage() && !available) {
    // A raid10 becomes a stripeset of the mirrorsets just made.
    const CString command = raid10 ? "add stripeset " + storage + " " + mirrorsets
                                   : SetCreationCommand(set, storage, WizardRaidSwitches(set), " NOPOLICY ");
    if (!command.IsEmpty()) {
      const int sent = checked(command);
      if (sent != 1) return sent;
    }
  }

  // Initialize only when asked, only for new storage not already present; striped types add the
  // chunk size.
  if (initialize != 0 && !available && !unassigned && new_storage()) {
    const CString command = IsStriped(type) ? "initialize " + storage + " chunksize=" +
                                                  set.Value(S::kChunksize) + " " + init_option
                                            : "initialize " + storage + " " + init_option;
    const CCliReply reply = Send(command, kAddVirtualDisk);
    if (reply.IsRefused()) return -1;
    // No reply text returns 0 without the check.
    if (!reply.Text()) return 0;
    if (!CheckCliReply(connection_, reply.Text(), command, kAddVirtualDisk)) {
      // A striped set that fails to initialize is deleted again, and the result of that delete is
      // not used.
      if (IsStriped(type)) checked("delete " + storage);
      return 0;
    }
  }

  if (entry.IsEmpty()) return 1;
  if (unassigned) {
    CString number;
    // The number's sign is dropped. Example: "-2" appends " partition=2".
    number.Format(" partition=%i", std::abs(vrel::crt::AtoI(entry)));
    unit.Value(U::kNameStart) += number;
    return 1;
  }
  const CString& size = ListEntry(set.partition_sizes, 0);
  // A partition of the first size is created, then its number is read back and appended to the
  // unit's kNameStart.
  const int sent = checked("create_partition " + storage + " blocks=" + size);
  if (sent != 1) return sent;
  unit.Value(U::kNameStart) += ReadNewPartition(storage, type, size);
  return 1;
}

CString CConfigCmd::ReadNewPartition(const CString& storage, const CString& set_type,
                                     const CString& size) {
  const bool jbod = set_type.EqualsNoCase("jbod");
  // A fresh full listing is parsed into a separate model, and the new partition is looked up
  // there.
  const CCliReply reply = Send(jbod ? "sho device full" : "sho storage full", kAddVirtualDisk);
  // No reply, an empty reply or management access disabled give an empty string, so no partition
  // switch is appended.
  if (reply.IsMissingOrEmpty() || reply.Holds(kManagementAccessDisabled)) return CString();
  CSubsystemRecord* model = jbod ? connection_.ParseDeviceReply(*reply.Text())
                                 : connection_.ParseStoragesetReply(*reply.Text());
  int position = -1;
  CString number;
  if (jbod) {
    if (const D* device = model ? model->Device(FindDeviceByName(model, storage)) : nullptr) {
      // The new partition is taken to be the first unassigned one of the requested size.
      position = UnassignedPartition(device->Pair(D::kUsedByNum), device->used_by,
                                     device->partition_sizes, size);
      number = ListEntry(device->partition_numbers, position);
    }
  } else {
    int type = 0, state = 0;
    if (const S* found = model ? model->Storageset(GetStoragesetType(model, storage, type, state)) : nullptr) {
      position = UnassignedPartition(found->Pair(S::kUsedByNum), found->used_by,
                                     found->partition_sizes, size);
      number = ListEntry(found->partition_numbers, position);
    }
  }
  return position < 0 ? CString() : " partition=" + number;
}

int CConfigCmd::AddUnit(CUnitRecord& unit, const CString& set_type) {
  if (!IsSafeRecord(unit)) return Refuse(kAddUnit);
  const CString& name = unit.Value(U::kUses);
  // kUses holds the unit name and kNameStart the storage, with any partition switch
  // CreateVirtualDisk appended.
  CString command = "add unit " + name + " " + unit.Value(U::kNameStart) + " ";
  const bool transportable = set_type.EqualsNoCase("jbod") &&
                             IsJbodDeviceTransportable(Model(), unit.Value(U::kNameStart));
  if (!transportable) command += unit.Value(U::kWritebackCache);
  // Firmware after V85 gets separate read and write sizes; older firmware gets the single max
  // switch.
  command += HasNewerFirmware() ? " MAX_READ_CACHED_TRANSFER_SIZE=" + unit.Value(U::kReadCacheTransfer) +
                                      " MAX_WRITE_CACHED_TRANSFER_SIZE=" +
                                      unit.Value(U::kWriteCacheTransfer)
                                : " max=" + unit.Value(U::kCacheTransfer);
  command += unit.Value(U::kReadaheadCache) + unit.Value(U::kReadCache) + unit.Value(U::kWriteProtect);
  command += PreferredPathSwitch(unit);
  bool access_list = false;
  command += AccessSwitch(unit.Value(U::kHostAccess), access_list);

  auto add = [this](const CString& line) {
    const CCliReply reply = SendAddUnit(line, kAddUnit);
    if (reply.IsRefused()) return -1;
    return CheckCliReply(connection_, reply.Text(), line, kAddUnit) ? 1 : 0;
  };
  const int added = add(command);
  // A failed add, or no host list, ends here. A list is enabled by a second line only after the
  // add gave 1.
  if (added != 1 || !access_list) return added;
  return add("set unit " + name + "  enable_access_path=" + AccessPathList(unit.Value(U::kHostAccess)) + " ");
}

int CConfigCmd::AddStorageset(const CStoragesetRecord& set) {
  const CString& type = set.Value(S::kType);
  // Concatenated types, and types with no creation line, return 1 unsent. raid10 is added as a
  // stripeset of its member names.
  if (IsConcatenated(type)) return 1;
  const CString& name = set.Value(S::kNameStart);
  const CString command = type.EqualsNoCase("raid10")
                              ? "add stripeset " + name + " " + MemberList(set)
                              : SetCreationCommand(set, name, RestoredRaidSwitches(set), " NOPOLICY");
  if (command.IsEmpty()) return 1;
  return SendChecked(command, "Virtual Disk Settings -- Add Set");
}

int CConfigCmd::CreatePartition(const CStoragesetRecord& set) {
  if (!IsSafeRecord(set)) return Refuse(kSettings);
  const int entries = ListCount(set.Pair(S::kUsedByNum), set.used_by);
  for (int i = 0; i < entries; ++i) {
    // Each used-by position with a partition number gets a create_partition of that position's
    // size, in list order. The first -1 stops; otherwise 1 is returned.
    if (ListEntry(set.partition_numbers, i).IsEmpty()) continue;
    const CString command = "create_partition " + set.Value(S::kNameStart) + " blocks=" +
                            ListEntry(set.partition_sizes, i);
    if (SendChecked(command, kSettings) == -1) return -1;
  }
  return 1;
}

int CConfigCmd::AddPartitionUnit(const CUnitRecord& unit, const CString& set_type) {
  const CString& name = unit.Value(U::kNameStart);
  const CString& uses = unit.Value(U::kUses);
  CString command = "add unit " + name + " " + uses;
  // The partition number is added only when partition is enable.
  if (unit.Value(U::kPartition).EqualsNoCase("enable")) {
    command += " partition=" + unit.Value(U::kPartitionNumber);
  }
  // Write-back and cached-transfer switches are left out for a transportable jbod device.
  if (!(set_type.EqualsNoCase("jbod") && IsJbodDeviceTransportable(Model(), uses))) {
    command += unit.Value(U::kWritebackCache).EqualsNoCase("enable") ? " writeback_cache"
                                                                  : " nowriteback_cache";
    command += HasNewerFirmware() ? " max_read_cached_transfer_size=" + unit.Value(U::kReadCacheTransfer) +
                                        " max_write_cached_transfer_size=" +
                                        unit.Value(U::kWriteCacheTransfer)
                                  : " max=" + unit.Value(U::kCacheTransfer);
  }
  command += unit.Value(U::kReadaheadCache).EqualsNoCase("enable") ? " readahead_cache" : " noreadahead_cache";
  command += PreferredPathSwitch(unit) + AddedBackAccessSwitch(unit.Value(U::kHostAccess));
  if (SendChecked(command, kSettings) == -1) return -1;
  // After the add, a show of the unit is sent, then the host list when there is one; the list's
  // result is not used.
  SendUnread("show " + name);
  EnableAccessList(name, unit.Value(U::kHostAccess), kSettings);
  return 1;
}
