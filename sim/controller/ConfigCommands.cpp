/*
 * Carries out the simulated controller CLI's configuration commands by editing the SimSubsystem
 * that the controller holds. Every registered handler builds a short-lived Config over that
 * subsystem for one call, so no state is kept between commands. Objects refer to each other by
 * name: a device or set lists in users the sets and units built on it, a partition names its unit,
 * and the commands update both sides together. The set commands change a copy and commit it only
 * when every switch is accepted, so a refused switch leaves the object as it was. Results are
 * empty on success or an "Error N: reason" line, except show, which returns its reply text.
 */
#include "sim/controller/ConfigCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "sim/controller/CliWords.h"
#include "sim/controller/SetLayouts.h"
#include "sim/controller/SimReplies.h"

namespace vrel::sim {

namespace {

using Args = std::vector<std::string>;

using cli::ByName;
using cli::Fail;
using cli::InUse;
using cli::Is;
using cli::Lower;
using cli::NoSuch;
using cli::Same;
using cli::Switch;
using cli::Switches;
using cli::Upper;

// Error 1040, quoting the word as typed.
std::string BadSwitch(const std::string& word) { return Fail("1040", "Unknown switch " + word); }

// Decimal digits only: a sign, a blank or an empty text is not a number, so "-5" and "+5" fail.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A cached transfer size: a number of blocks from minimum to 2048.
bool IsSize(const std::string& text, int minimum) {
  // The length limit keeps atoi away from long digit strings, and it also refuses leading zeros
  // past four digits: "00512" fails although 512 is in range.
  return IsNumber(text) && text.size() <= 4 && std::atoi(text.c_str()) >= minimum && std::atoi(text.c_str()) <= 2048;
}

// Removes only the first entry equal to name in any case; false when there is none.
bool Erase(std::vector<std::string>& list, const std::string& name) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const std::string& s) { return Same(s, name); });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// A device or storage set that units, partitions or other sets can use.
struct Container {
  // After FindContainer exactly one of set and device is set, and the pointers point into the
  // subsystem's vectors, so they stay valid only until one of those vectors grows or shrinks.
  std::string name;
  long long size = 0;
  std::vector<std::string>* users = nullptr;
  std::vector<SimPartition>* partitions = nullptr;
  SimStorageset* set = nullptr;
  SimDevice* device = nullptr;
  // Number 0 marks the free-area entry, so a list holding only free space still counts as
  // unpartitioned.
  bool HasPartitions() const {
    return std::any_of(partitions->begin(), partitions->end(), [](const SimPartition& p) { return p.number > 0; });
  }
  // Numbers must be positive, so a request for partition 0 can never return the free area.
  SimPartition* Partition(int number) {
    for (SimPartition& p : *partitions) {
      if (p.number == number && number > 0) return &p;
    }
    return nullptr;
  }
};

// Holds a reference to the subsystem and does not own it; every lookup matches names in any case
// and returns a pointer into a vector, which must not be held across an insert or erase of that
// vector.
class Config {
 public:
  explicit Config(SimSubsystem& s) : s_(s) {}

  SimDevice* Device(const std::string& name) { return ByName(s_.devices, name); }
  SimStorageset* Set(const std::string& name) { return ByName(s_.storagesets, name); }
  SimUnit* Unit(const std::string& name) { return ByName(s_.units, name); }
  SimHostConnection* Host(const std::string& name) { return ByName(s_.hosts, name); }
  SimRemoteCopy* Remote(const std::string& name) { return ByName(s_.remote_copies, name); }
  // One name space across devices, sets, units, connections and remote copies; AddSet and Rename
  // use it, while AddUnit checks only other units.
  bool Exists(const std::string& name) {
    return Device(name) || Set(name) || Unit(name) || Host(name) || Remote(name);
  }

  // Storagesets are looked up before devices, so a set wins over a device of the same name; units
  // and connections are never containers.
  bool FindContainer(const std::string& name, Container& found) {
    if (SimStorageset* set = Set(name)) {
      found = {set->name, set->size, &set->users, &set->partitions, set, nullptr};
      return true;
    }
    if (SimDevice* device = Device(name)) {
      found = {device->name, device->size, &device->users, &device->partitions, nullptr, device};
      return true;
    }
    return false;
  }

  // The partitions' free area after a change: the space that no numbered partition holds.
  static void Refree(Container& c) {
    // Drops every free entry and appends one fresh free entry after the highest end, one block
    // past the last partition. For example, size 1000 with {1, size 100, start 0} gives end 101
    // and free {0, 899, start 101}; only the space after the last partition is counted.
    auto& parts = *c.partitions;
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const SimPartition& p) { return p.number == 0; }),
                parts.end());
    long long end = 0;
    for (const SimPartition& p : parts) end = std::max(end, p.start + p.size + 1);
    if (end < c.size) parts.push_back({0, c.size - end, end, ""});
  }

  // Reads "add <kind> <name> <members...> <switches...>": args[0] is the kind word and args[1] the
  // name.
  std::string AddSet(const std::string& kind, const Args& args) {
    if (args.size() < 3) return Fail("1010", "Missing storageset name or members");
    const std::string& name = args[1];
    if (Exists(name)) return Fail("1000", name + " is already in use");
    SimStorageset set;
    set.name = name;
    set.type = kind;
    std::size_t next = 2;
    long long smallest = 0;
    // The member list ends at the first word that holds '=' or stands for NOPOLICY; from there on
    // the words are switches.
    for (; next < args.size() && args[next].find('=') == std::string::npos && !Is(args[next], "nopolicy"); ++next) {
      Container member;
      // Members are devices, except that a stripeset may also be built on mirrorsets.
      const bool usable = FindContainer(args[next], member) &&
                          (member.device || (kind == "stripeset" && member.set->type == "mirrorset"));
      if (!usable) return NoSuch(args[next]);
      // A member must have no users and no numbered partitions, and each may be named once.
      if (!member.users->empty() || member.HasPartitions()) return InUse(member.name);
      if (std::find(set.members.begin(), set.members.end(), member.name) != set.members.end()) {
        return Fail("1011", member.name + " is named twice");
      }
      set.members.push_back(member.name);
      // Tracks the smallest member, which bounds every member's contribution to the set's size.
      smallest = smallest == 0 ? member.size : std::min(smallest, member.size);
    }
    const long long n = static_cast<long long>(set.members.size());
    if (kind == "raidset" && n < 3) return Fail("1012", "A raidset needs at least three members");
    if (n == 0) return Fail("1010", "Missing members");
    // With three 100-block members, a mirrorset gives 100, a raidset 200 (one member's worth goes
    // to parity) and a stripeset 300.
    set.size = kind == "mirrorset" ? smallest : (kind == "raidset" ? (n - 1) * smallest : n * smallest);
    // Defaults are set before the switches run, so POLICY, RECONSTRUCT and the other switches
    // override them.
    if (kind == "raidset") {
      set.policy = "BEST_PERFORMANCE";
      set.reconstruct = "NORMAL";
      set.chunksize = 256;
    } else if (kind == "stripeset") {
      set.chunksize = 128;
    } else {
      set.policy = "BEST_PERFORMANCE";
      set.copy = "NORMAL";
      set.read_source = "LEAST_BUSY";
      // Only mirrorsets count present members; RemoveMember lowers the count.
      set.members_present = static_cast<int>(n);
    }
    // A refused switch returns here, before any member lists the set as a user, so a failed add
    // leaves the subsystem unchanged.
    for (const Switch& s : Switches(args, next)) {
      if (std::string error = SetSwitch(set, s); !error.empty()) return error;
    }
    set.partitions = KeptLayout(s_, set);
    // The members were all found above, so the lookup's result needs no check here.
    for (const std::string& member : set.members) {
      Container c;
      FindContainer(member, c);
      c.users->push_back(name);
    }
    s_.storagesets.push_back(set);
    return "";
  }

  // One switch of a storage set; an empty text when it was taken.
  static std::string SetSwitch(SimStorageset& set, const Switch& s) {
    const std::string value = Upper(s.value);
    const bool parity = set.type == "raidset";
    const bool mirror = set.type == "mirrorset";
    // Switches depend on the set type: policy for raidsets and mirrorsets, reconstruct only for
    // raidsets, copy and read source only for mirrorsets, autospare only for the failedset; any
    // other pairing is refused as an unknown switch.
    if (Is(s.key, "nopolicy") && (parity || mirror)) {
      set.policy = "NOPOLICY";
    } else if (Is(s.key, "policy") && (parity || mirror)) {
      if (value != "BEST_PERFORMANCE" && value != "BEST_FIT") return Fail("1041", "Invalid policy " + s.value);
      set.policy = value;
    } else if (Is(s.key, "reconstruct") && parity) {
      if (value != "NORMAL" && value != "FAST") return Fail("1041", "Invalid reconstruct " + s.value);
      set.reconstruct = value;
    } else if (Is(s.key, "copy") && mirror) {
      if (value != "NORMAL" && value != "FAST") return Fail("1041", "Invalid copy " + s.value);
      set.copy = value;
    } else if (Is(s.key, "read_source") && mirror) {
      // Besides the two policies, a member may be named; the upper-cased value is compared
      // exactly, so it matches only a member whose stored name is upper case.
      if (value != "LEAST_BUSY" && value != "ROUND_ROBIN" &&
          std::find(set.members.begin(), set.members.end(), value) == set.members.end()) {
        return Fail("1041", "Invalid read source " + s.value);
      }
      set.read_source = value;
    } else if ((Is(s.key, "run") || Is(s.key, "norun")) && mirror) {
    } else if ((Is(s.key, "autospare") || Is(s.key, "noautospare")) && set.type == "failedset") {
      // Kept as 1 or 0 rather than true or false.
      set.autospare = Is(s.key, "autospare") ? 1 : 0;
    } else {
      return BadSwitch(s.key);
    }
    return "";
  }

  // Reads "add unit <name> <storage> <switches...>"; switches start at args[3].
  std::string AddUnit(const Args& args) {
    if (args.size() < 3) return Fail("1010", "Missing unit name or storage");
    const std::string& name = args[1];
    if (Unit(name)) return Fail("1020", "Unit " + name + " already exists");
    Container storage;
    if (!FindContainer(args[2], storage)) return NoSuch(args[2]);
    SimUnit unit;
    unit.name = name;
    unit.uses = storage.name;
    int partition = 0;
    for (const Switch& s : Switches(args, 3)) {
      if (Is(s.key, "partition") && s.has_value) {
        partition = std::atoi(s.value.c_str());
      } else if (Is(s.key, "disable_access_path")) {
        unit.access = {"None"};
      } else if (Is(s.key, "enable_access_path")) {
        unit.access = {"None"};
        if (std::string error = SetAccess(unit, s); !error.empty()) return error;
      } else if (std::string error = UnitSwitch(unit, s); !error.empty()) {
        return error;
      }
    }
    // Spare and failed sets cannot carry units; this is checked only after the switches, so a bad
    // switch is reported first.
    if (storage.set && (storage.set->type == "spareset" || storage.set->type == "failedset")) {
      return InUse(storage.name);
    }
    // PARTITION=N takes just that partition; a missing, zero or non-numeric value (atoi gives 0)
    // takes the whole container.
    if (partition > 0) {
      SimPartition* p = storage.Partition(partition);
      if (!p) return Fail("1031", "No partition " + std::to_string(partition) + " on " + storage.name);
      if (!p->user.empty()) return InUse(storage.name + " partition " + std::to_string(partition));
      p->user = name;
      unit.partition = true;
      unit.partition_number = partition;
      unit.size = p->size;
    } else {
      // The whole container must have no users and no numbered partitions.
      if (!storage.users->empty() || storage.HasPartitions()) return InUse(storage.name);
      unit.size = storage.size;
    }
    // For example, 1,016,000 blocks divided by 5080 (20 × 254) gives 200 cylinders; the remainder
    // is dropped.
    unit.cylinders = static_cast<int>(unit.size / (20 * 254));
    unit.lun_id = "6000-1FE1-0000-0D60-0009-8080-0000-" + Upper(name);
    // Partition units are listed as users too; CreatePartition tells them apart by the unit's
    // partition flag.
    storage.users->push_back(name);
    s_.units.push_back(unit);
    return "";
  }

  // One switch of a unit; an empty text when it was taken.
  static std::string UnitSwitch(SimUnit& unit, const Switch& s) {
    // Pairs an on and an off keyword with a pointer to the SimUnit bool that they set.
    struct Flag {
      const char* on;
      const char* off;
      bool SimUnit::*field;
    };
    static const Flag kFlags[] = {{"writeback_cache", "nowriteback_cache", &SimUnit::writeback},
                                  {"readahead_cache", "noreadahead_cache", &SimUnit::readahead},
                                  {"read_cache", "noread_cache", &SimUnit::read_cache},
                                  {"write_protect", "nowrite_protect", &SimUnit::write_protect},
                                  {"run", "norun", &SimUnit::run}};
    // Flags take no value. The table is scanned in order with the off word tried first in each
    // row, so an abbreviation goes to the first row it fits: "REA" sets readahead, not read cache,
    // and "NOR" clears readahead.
    if (!s.has_value) {
      for (const Flag& flag : kFlags) {
        if (Is(s.key, flag.off)) unit.*flag.field = false;
        else if (Is(s.key, flag.on)) unit.*flag.field = true;
        else continue;
        return "";
      }
    }
    const std::string value = Upper(s.value);
    if (Is(s.key, "noidentifier")) {
      unit.identifier.clear();
    } else if (Is(s.key, "identifier") && IsNumber(s.value)) {
      unit.identifier = s.value;
    } else if ((Is(s.key, "maximum_cached_transfer_size") || Is(s.key, "maximum_cached_transfer")) &&
               IsSize(s.value, 1)) {
      unit.max_cached = std::atoi(s.value.c_str());
    } else if (Is(s.key, "max_read_cached_transfer_size") && IsSize(s.value, 0)) {
      unit.max_read_cached = std::atoi(s.value.c_str());
    } else if (Is(s.key, "max_write_cached_transfer_size") && IsSize(s.value, 0)) {
      unit.max_write_cached = std::atoi(s.value.c_str());
    } else if (Is(s.key, "access_id") && s.has_value) {
    } else if (Is(s.key, "nopreferred_path")) {
      unit.preferred.clear();
    } else if (Is(s.key, "preferred_path") && (value == "THIS" || value == "OTHER")) {
      unit.preferred = value;
    } else {
      // The refusal quotes KEY=VALUE, so a known switch with a bad value is reported with that
      // value.
      return BadSwitch(s.key + (s.has_value ? "=" + s.value : ""));
    }
    return "";
  }

  // Reads "initialize <container> <switches...>".
  std::string Initialize(const Args& args) {
    if (args.empty()) return Fail("1010", "Missing storage name");
    Container c;
    if (!FindContainer(args[0], c)) return NoSuch(args[0]);
    int chunk = 0;
    bool destroy = true;
    for (const Switch& s : Switches(args, 1)) {
      if (Is(s.key, "chunksize") && s.has_value) {
        // chunk stays 0 when no chunksize is given, becomes -1 for DEFAULT in any case, and
        // otherwise must be a number from 16 to 1024.
        chunk = Same(s.value, "default") ? -1 : std::atoi(s.value.c_str());
        if (chunk != -1 && (!IsNumber(s.value) || chunk < 16 || chunk > 1024)) {
          return Fail("5010", "Invalid chunksize " + s.value);
        }
      } else if (Is(s.key, "nodestroy")) {
        destroy = false;
      } else if (!Is(s.key, "save_configuration") && !Is(s.key, "nosave_configuration")) {
        return BadSwitch(s.key);
      }
    }
    // Only a device holding partitions is refused with this error; a storageset with partitions
    // passes this check, and its partitions are cleared below unless NODESTROY is given.
    if (c.device && c.HasPartitions()) return Fail(kErrorDeviceHasPartitions, c.name + " holds partitions");
    if (!c.users->empty()) return InUse(c.name);
    // Destroying clears the partition list and forgets the stored layouts for this name; NODESTROY
    // keeps both.
    if (destroy) {
      c.partitions->clear();
      ForgetLayouts(s_, c.name);
    }
    // Hot-added devices come in with size_known false (see RunConfig); initializing one marks its
    // size known.
    if (c.device) c.device->size_known = true;
    // A chunk size applies only to raidsets and stripesets; DEFAULT restores 256 or 128, the same
    // values AddSet uses.
    if (c.set && chunk != 0 && (c.set->type == "raidset" || c.set->type == "stripeset")) {
      c.set->chunksize = chunk > 0 ? chunk : (c.set->type == "raidset" ? 256 : 128);
    }
    return "";
  }

  // Reads "create_partition <container> BLOCKS=N"; if BLOCKS is given twice, the last one wins.
  std::string CreatePartition(const Args& args) {
    Container c;
    if (args.empty() || !FindContainer(args[0], c)) return NoSuch(args.empty() ? "" : args[0]);
    long long blocks = 0;
    for (const Switch& s : Switches(args, 1)) {
      if (!Is(s.key, "blocks") || !IsNumber(s.value)) return BadSwitch(s.key);
      blocks = std::atoll(s.value.c_str());
    }
    if (blocks <= 0) return Fail("1010", "Missing size");
    // A whole-container unit blocks partitioning; units already on partitions do not.
    for (const std::string& user : *c.users) {
      if (SimUnit* unit = Unit(user); unit && !unit->partition) return InUse(c.name);
    }
    // Refreshes the free entry so it reflects the current partitions before the search.
    Refree(c);
    const SimPartition* free_area = nullptr;
    int number = 1;
    for (const SimPartition& p : *c.partitions) {
      if (p.number == 0) free_area = &p;
      // The new number is one above the highest surviving partition.
      number = std::max(number, p.number + 1);
    }
    if (!free_area && c.partitions->empty() && c.size > 0) {
      c.partitions->push_back({0, c.size, 0, ""});
      free_area = &c.partitions->back();
    }
    // Space is taken only from the single trailing free area, at its start. With size 1000 and {1,
    // size 100, start 0}, BLOCKS=200 gives {2, 200, start 101}, and Refree then leaves free {0,
    // 698, start 302}.
    if (!free_area || free_area->size < blocks) return Fail("9300", "Not enough free space on " + c.name);
    // The start is copied before push_back, because the push may reallocate the vector and
    // free_area would then dangle.
    const long long start = free_area->start;
    c.partitions->push_back({number, blocks, start, ""});
    // Sorting by start keeps the partitions in disk order; Refree then appends the free entry
    // last.
    std::sort(c.partitions->begin(), c.partitions->end(),
              [](const SimPartition& a, const SimPartition& b) { return a.start < b.start; });
    Refree(c);
    return "";
  }

  // Reads "destroy_partition <container> PARTITION=N".
  std::string DestroyPartition(const Args& args) {
    Container c;
    if (args.empty() || !FindContainer(args[0], c)) return NoSuch(args.empty() ? "" : args[0]);
    int number = 0;
    for (const Switch& s : Switches(args, 1)) {
      if (!Is(s.key, "partition") || !IsNumber(s.value)) return BadSwitch(s.key);
      number = std::atoi(s.value.c_str());
    }
    SimPartition* p = c.Partition(number);
    if (!p) return Fail("1031", "No partition " + std::to_string(number) + " on " + c.name);
    if (!p->user.empty()) return InUse(c.name + " partition " + std::to_string(number));
    // Marking the partition as number 0 lets Refree drop it together with the old free entry.
    p->number = 0;
    Refree(c);
    return "";
  }

  // Takes a spare or failed device out of its set, or deletes a named unit, set, remote copy,
  // connection or device.
  std::string Delete(const Args& args) {
    if (args.empty()) return Fail("1010", "Missing name");
    // The first word must stand for SPARE (three or more letters of it) or be FAILEDSET exactly;
    // the device named next is taken out of that set.
    if (Is(args[0], "spare") || Same(args[0], "failedset")) {
      const char* set_name = Same(args[0], "failedset") ? "FAILEDSET" : "SPARESET";
      SimStorageset* set = Set(set_name);
      SimDevice* device = args.size() > 1 ? Device(args[1]) : nullptr;
      // The device must be a member of that set; otherwise the device name is reported as not
      // existing.
      if (!set || !device || !Erase(set->members, device->name)) return NoSuch(args.size() > 1 ? args[1] : "");
      Erase(device->users, set_name);
      return "";
    }
    const std::string& name = args[0];
    // Names are tried as unit, set, remote copy, connection and device, in that order, and the
    // first match is deleted.
    if (SimUnit* unit = Unit(name)) return DeleteUnit(*unit);
    if (SimStorageset* set = Set(name)) return DeleteSet(*set);
    if (SimRemoteCopy* remote = Remote(name)) {
      // Clears the unit's used_by, which DeleteUnit requires to be empty, so the unit can then be
      // deleted.
      if (SimUnit* unit = Unit(remote->unit)) unit->used_by.clear();
      // Converts the pointer into an iterator by its distance from the start of the vector.
      s_.remote_copies.erase(s_.remote_copies.begin() + (remote - s_.remote_copies.data()));
      return "";
    }
    if (SimHostConnection* host = Host(name)) {
      // Removes the connection's name from the access list of every unit.
      for (SimUnit& unit : s_.units) Erase(unit.access, host->name);
      s_.hosts.erase(s_.hosts.begin() + (host - s_.hosts.data()));
      return "";
    }
    if (SimDevice* device = Device(name)) {
      // A device used by a set, a unit or the spareset cannot be deleted.
      if (!device->users.empty()) return InUse(device->name);
      s_.devices.erase(s_.devices.begin() + (device - s_.devices.data()));
      return "";
    }
    return NoSuch(name);
  }

  // Refused while a remote copy uses the unit; otherwise the unit is dropped from its container's
  // users and its partition is released.
  std::string DeleteUnit(SimUnit& unit) {
    if (!unit.used_by.empty()) return InUse(unit.name);
    Container c;
    if (FindContainer(unit.uses, c)) {
      Erase(*c.users, unit.name);
      for (SimPartition& p : *c.partitions) {
        if (Same(p.user, unit.name)) p.user.clear();
      }
    }
    s_.units.erase(s_.units.begin() + (&unit - s_.units.data()));
    return "";
  }

  // Partitions must be destroyed and units removed first; then each member drops the set from its
  // users.
  std::string DeleteSet(SimStorageset& set) {
    Container c;
    FindContainer(set.name, c);
    if (c.HasPartitions()) return Fail(kErrorSetHasPartitions, set.name + " still holds partitions");
    if (!set.users.empty()) return InUse(set.name);
    for (const std::string& member : set.members) {
      Container m;
      if (FindContainer(member, m)) Erase(*m.users, set.name);
    }
    // The layout is kept before the erase, since the erase leaves the set reference dangling.
    KeepLayout(s_, set);
    s_.storagesets.erase(s_.storagesets.begin() + (&set - s_.storagesets.data()));
    return "";
  }

  // Reads "add spares <device>". Devices that are in use or transportable are refused; since the
  // device then lists SPARESET as a user, it cannot be added twice.
  std::string AddSpare(const Args& args) {
    SimDevice* device = args.size() > 1 ? Device(args[1]) : nullptr;
    if (!device) return NoSuch(args.size() > 1 ? args[1] : "");
    if (!device->users.empty() || device->transportable) return InUse(device->name);
    SimStorageset* spares = Set("SPARESET");
    // The spareset is created when the first spare is added.
    if (!spares) {
      SimStorageset set;
      set.name = "SPARESET";
      set.type = "spareset";
      s_.storagesets.push_back(set);
      spares = &s_.storagesets.back();
    }
    spares->members.push_back(device->name);
    device->users.push_back("SPARESET");
    return "";
  }

  // "set nopreferred_targets" alone, "set this|other ..." for a controller, or "set [unit] <name>
  // <switches>" for a named object, tried as unit, set, device, connection and remote copy.
  std::string SetCommand(const Args& args) {
    if (args.empty()) return Fail("1010", "Missing name");
    if (args.size() == 1 && Is(args[0], "nopreferred_targets")) return ClearPreferredTargets();
    if (Same(args[0], "this") || Same(args[0], "other")) return SetController(args);
    const bool unit_word = Same(args[0], "unit") && args.size() > 1;
    const std::string& name = args[unit_word ? 1 : 0];
    const std::vector<Switch> switches = Switches(args, unit_word ? 2 : 1);
    if (switches.empty()) return Fail("1010", "Missing switch");
    if (SimUnit* unit = Unit(name)) return SetUnit(*unit, switches);
    // REMOVE= is taken only as the sole switch on a set; mixed with other switches it reaches
    // SetSwitch, which refuses it.
    if (SimStorageset* set = Set(name); set && switches.size() == 1 && Is(switches[0].key, "remove")) {
      return RemoveMember(*set, switches[0].value);
    }
    if (SimStorageset* set = Set(name)) {
      // The switches are applied to a copy, so a refusal partway through changes nothing.
      SimStorageset changed = *set;
      for (const Switch& s : switches) {
        if (std::string error = SetSwitch(changed, s); !error.empty()) return error;
      }
      *set = changed;
      return "";
    }
    if (SimDevice* device = Device(name)) return SetDevice(*device, switches);
    if (SimHostConnection* host = Host(name)) return SetHost(*host, switches);
    if (SimRemoteCopy* remote = Remote(name)) return SetRemote(*remote, switches);
    return NoSuch(name);
  }

  // The switches of a remote copy set; a target list after ADD= or REMOVE= may go on in
  // the words that follow.
  static std::string SetRemote(SimRemoteCopy& remote, const std::vector<Switch>& switches) {
    // list holds "add" or "remove" while a target list runs on. For example, "ADD=A\X B\Y" yields
    // the switch ADD=A\X and the bare word B\Y, which adds a second target; any other switch ends
    // the list, and a bare word outside a list is refused.
    SimRemoteCopy changed = remote;
    std::string list;  // "add" or "remove" while a target list goes on
    for (const Switch& s : switches) {
      const std::string value = Upper(s.value);
      std::string error;
      if ((s.has_value && (Is(s.key, "add") || Is(s.key, "remove"))) || (!s.has_value && !list.empty())) {
        if (s.has_value) list = Is(s.key, "add") ? "add" : "remove";
        const std::string& target = s.has_value ? s.value : s.key;
        // "ADD=" with an empty value opens a list without adding a target.
        if (!target.empty()) error = ChangeTargets(changed, list, target);
        if (!error.empty()) return error;
        continue;
      }
      if (Is(s.key, "operation_mode") &&
          (value == "SYNCHRONOUS" || value == "ASYNCHRONOUS" || value == "RECOVERY_SYNCHRONOUS")) {
        changed.operation_mode = value;
      } else if (Is(s.key, "error_mode") && (value == "NORMAL" || value == "FAILSAFE")) {
        changed.error_mode = value;
      } else if (Is(s.key, "outstanding_ios") && IsNumber(s.value) && s.value.size() <= 3 &&
                 std::atoi(s.value.c_str()) >= 1 && std::atoi(s.value.c_str()) <= 240) {
        // Accepts 1 to 240; the three-digit limit keeps atoi within range.
        changed.outstanding_ios = std::atoi(s.value.c_str());
      } else if ((Is(s.key, "suspend") || Is(s.key, "resume")) && s.has_value) {
        error = SuspendTarget(changed, Is(s.key, "suspend"), s.value);
      } else {
        error = BadSwitch(s.key);
      }
      if (!error.empty()) return error;
      list.clear();
    }
    remote = changed;
    return "";
  }

  // A new target normalizes first; a node is a target of the set once at most.
  static std::string ChangeTargets(SimRemoteCopy& remote, const std::string& list, const std::string& target) {
    // A target is NODE\NAME with both parts nonempty; the node part decides whether two targets
    // are the same in any case.
    const std::size_t slash = target.find('\\');
    if (slash == std::string::npos || slash == 0 || slash + 1 == target.size()) {
      return Fail("1041", "Invalid target " + target);
    }
    const auto same_node = [&](const SimRemoteTarget& t) {
      return Same(t.name.substr(0, t.name.find('\\')), target.substr(0, slash));
    };
    const auto found = std::find_if(remote.targets.begin(), remote.targets.end(), same_node);
    if (list == "remove") {
      // Removing requires the whole target name to match the set's target for that node.
      if (found == remote.targets.end() || !Same(found->name, target)) return NoSuch(target);
      remote.targets.erase(found);
      return "";
    }
    if (found != remote.targets.end()) return Fail("1000", target + " is already a target");
    // Stored upper-cased, with the state NORMALIZING.
    remote.targets.push_back({Upper(target), "NORMALIZING"});
    return "";
  }

  // A target can be suspended only from NORMAL and resumed only from SUSPENDED; any other state is
  // refused with error 9420.
  static std::string SuspendTarget(SimRemoteCopy& remote, bool suspend, const std::string& target) {
    for (SimRemoteTarget& t : remote.targets) {
      if (!Same(t.name, target)) continue;
      if (t.state != (suspend ? "NORMAL" : "SUSPENDED")) return Fail("9420", target + " is " + t.state);
      t.state = suspend ? "SUSPENDED" : "NORMAL";
      return "";
    }
    return NoSuch(target);
  }

  // A member taken out of a redundant set in its normal state: the set runs reduced and
  // the device is free.
  std::string RemoveMember(SimStorageset& set, const std::string& member) {
    // Only mirrorsets and raidsets in the NORMAL state lose a member; a set already reduced
    // refuses a second removal.
    if (set.type != "mirrorset" && set.type != "raidset") return BadSwitch("REMOVE");
    if (set.state != "NORMAL") return Fail("9410", set.name + " is " + set.state);
    SimDevice* device = Device(member);
    if (!device || !Erase(set.members, device->name)) return NoSuch(member);
    Erase(device->users, set.name);
    set.state = "REDUCED";
    // The count stays at 0 or above; AddSet sets it only for mirrorsets.
    if (set.members_present > 0) --set.members_present;
    return "";
  }

  // Takes in the devices put into the cabinet since the last scan, not yet sized.
  std::string RunConfig(const Args&) {
    // Moves each hot-added device into devices with its size unknown until INITIALIZE; the list is
    // then cleared, since the moved-from entries are spent.
    for (SimDevice& device : s_.hot_added) {
      device.size_known = false;
      s_.devices.push_back(std::move(device));
    }
    s_.hot_added.clear();
    return "";
  }

  // "locate <device or unit>" lights it; "locate cancel" puts the lights out.
  std::string Locate(const Args& args) {
    // Only one object is located at a time; if a device and a unit share the name, the device is
    // chosen.
    if (args.size() != 1) return Fail("1010", "Locate what?");
    if (Is(args[0], "cancel")) {
      s_.located.clear();
      return "";
    }
    const SimDevice* device = Device(args[0]);
    const SimUnit* unit = Unit(args[0]);
    if (!device && !unit) return NoSuch(args[0]);
    s_.located = device ? device->name : unit->name;
    return "";
  }

  // Access switches, with or without the _PATH suffix, go to SetAccess; all others go to
  // UnitSwitch; the change is committed only when every switch is accepted.
  std::string SetUnit(SimUnit& unit, const std::vector<Switch>& switches) {
    SimUnit changed = unit;
    for (const Switch& s : switches) {
      if (Is(s.key, "enable_access") || Is(s.key, "enable_access_path") || Is(s.key, "disable_access") ||
          Is(s.key, "disable_access_path")) {
        if (std::string error = SetAccess(changed, s); !error.empty()) return error;
      } else if (std::string error = UnitSwitch(changed, s); !error.empty()) {
        return error;
      }
    }
    unit = changed;
    return "";
  }

  // Access lists: empty is every connection, {"None"} is none.
  std::string SetAccess(SimUnit& unit, const Switch& s) {
    // The value may be in parentheses and holds connection names separated by commas, each of
    // which must exist. Starting from {"None"}, enabling (H1,H2) gives {H1, H2}; disabling H1
    // leaves {H2}; disabling H2 gives {"None"} again.
    const bool enable = Is(s.key, "enable_access") || Is(s.key, "enable_access_path");
    std::string list = s.value;
    if (!list.empty() && list.front() == '(' && list.back() == ')') list = list.substr(1, list.size() - 2);
    if (Same(list, "ALL")) {
      unit.access = enable ? std::vector<std::string>() : std::vector<std::string>{"None"};
      return "";
    }
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
      if (!Host(name)) return NoSuch(name);
      names.push_back(name);
    }
    if (names.empty()) return Fail("1010", "Missing connection names");
    if (enable) {
      // Enabling named connections while the list is empty (every connection) leaves it as it is.
      if (unit.access.empty()) return "";
      Erase(unit.access, "None");
      for (const std::string& name : names) {
        // Stores the connection's own spelling, not the name as typed.
        if (!ByNameIn(unit.access, name)) unit.access.push_back(Host(name)->name);
      }
    } else {
      for (const std::string& name : names) Erase(unit.access, name);
      if (unit.access.empty()) unit.access = {"None"};
    }
    return "";
  }

  static bool ByNameIn(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return Same(s, name); });
  }

  // The change is committed only when every switch is accepted.
  static std::string SetDevice(SimDevice& device, const std::vector<Switch>& switches) {
    SimDevice changed = device;
    for (const Switch& s : switches) {
      const std::string value = Upper(s.value);
      if (Is(s.key, "transfer_rate_requested") && s.has_value) {
        // "20MHZ" passes atoi as 20; ASYNCHRONOUS is stored as 0.
        if (value == "ASYNCHRONOUS") changed.transfer_mhz = 0;
        else if (value == "20MHZ" || value == "10MHZ" || value == "5MHZ") changed.transfer_mhz = std::atoi(value.c_str());
        else return Fail("1041", "Invalid transfer rate " + s.value);
      } else if (Is(s.key, "notransportable")) {
        changed.transportable = false;
      } else if (Is(s.key, "transportable")) {
        // Going transportable is refused while the device has any user.
        if (!device.users.empty()) return InUse(device.name);
        changed.transportable = true;
      } else {
        return BadSwitch(s.key);
      }
    }
    device = changed;
    return "";
  }

  static std::string SetHost(SimHostConnection& host, const std::vector<Switch>& switches) {
    SimHostConnection changed = host;
    for (const Switch& s : switches) {
      if (Is(s.key, "operating_system") && s.has_value) changed.os = Upper(s.value);
      else if (Is(s.key, "unit_offset") && IsNumber(s.value)) changed.offset = std::atoi(s.value.c_str());
      else return BadSwitch(s.key);
    }
    host = changed;
    return "";
  }

  // controllers[0] is THIS and controllers[1] is OTHER; OTHER exists only on a dual subsystem.
  std::string SetController(const Args& args) {
    const bool self = Same(args[0], "this");
    if (!self && !s_.dual) return Fail("1060", "Other controller not present");
    SimControllerConfig changed = s_.controllers[self ? 0 : 1];
    const std::vector<Switch> switches = Switches(args, 1);
    if (switches.empty()) return Fail("1010", "Missing switch");
    for (std::size_t i = 0; i < switches.size(); ++i) {
      const Switch& s = switches[i];
      const std::string value = Upper(s.value);
      if (Is(s.key, "noups")) {
        changed.ups = "NOUPS";
      } else if (Is(s.key, "ups") && (value == "NODE_ONLY" || value == "DATACENTER_WIDE")) {
        changed.ups = value;
      } else if (Is(s.key, "allocation_class") && IsNumber(s.value)) {
        changed.allocation_class = s.value;
      } else if (Is(s.key, "time") && s.has_value) {
        changed.time = value;
        // "time=dd-mmm-yyyy:hh:mm:ss" sets the date and the time; show gives them apart.
        if (changed.time.size() > 11 && changed.time[11] == ':') changed.time[11] = ' ';
        // The form "dd-mmm-yyyy:hh:mm:ss" has its colon after the year turned into a blank; a date
        // followed by a separate word holding colons takes that word as the time.
        if (i + 1 < switches.size() && !switches[i + 1].has_value && switches[i + 1].key.find(':') != std::string::npos) {
          changed.time += " " + switches[++i].key;
        }
      } else if (Is(s.key, "cache_flush_timer") && (IsNumber(s.value) || value == "DEFAULT")) {
        // DEFAULT is stored as 0.
        changed.flush_timer = value == "DEFAULT" ? 0 : std::atoi(s.value.c_str());
      } else if (Is(s.key, "noidentifier")) {
        changed.identifier.clear();
      } else if (Is(s.key, "identifier") && IsNumber(s.value)) {
        changed.identifier = s.value;
      } else if (Is(s.key, "nomirrored_cache") || Is(s.key, "mirrored_cache")) {
        changed.mirrored_cache = Is(s.key, "mirrored_cache");
      } else if (Is(s.key, "noremote_copy")) {
        changed.remote_copy_node.clear();
      } else if (Is(s.key, "remote_copy") && s.has_value && !s.value.empty()) {
        changed.remote_copy_node = value;
      } else if (Is(s.key, "preferred_targets") && s.has_value && !s.value.empty()) {
        changed.preferred_targets = CommaList(s.value);
      } else {
        return BadSwitch(s.key);
      }
    }
    // Compared before the assignment below, which overwrites the old preference.
    const bool preference_moves = !self && changed.preferred_targets != s_.controllers[1].preferred_targets;
    s_.controllers[self ? 0 : 1] = changed;
    // The partner that now prefers targets takes them over: it answers as THIS.
    if (preference_moves) std::swap(s_.controllers[0], s_.controllers[1]);
    return "";
  }

  // THIS gives its preferred targets up; a partner takes the targets over and answers as
  // THIS from now on.
  std::string ClearPreferredTargets() {
    // The targets are handed over only when the partner is present and not down.
    s_.controllers[0].preferred_targets.clear();
    if (s_.dual && !s_.other_down) std::swap(s_.controllers[0], s_.controllers[1]);
    return "";
  }

  // Splits on every comma and keeps empty pieces: "A,,B" gives A, "", B, and a trailing comma
  // gives a final "".
  static std::vector<std::string> CommaList(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
      words.push_back(text.substr(start, comma - start));
    }
    words.push_back(text.substr(start));
    return words;
  }

  // Only host connections can be renamed; every unit access list that names the connection follows
  // the new name.
  std::string Rename(const Args& args) {
    if (args.size() != 2) return Fail("1010", "Rename needs an old and a new name");
    SimHostConnection* host = Host(args[0]);
    if (!host) return NoSuch(args[0]);
    if (Exists(args[1])) return Fail("1000", args[1] + " is already in use");
    for (SimUnit& unit : s_.units) {
      for (std::string& name : unit.access) {
        if (Same(name, host->name)) name = args[1];
      }
    }
    host->name = args[1];
    return "";
  }

  // "show " and one name: that object's part of the matching show reply.
  std::string Show(const Args& args) {
    // Builds a one-object subsystem with THIS controller copied in, and returns the matching show
    // reply text instead of an empty result.
    if (args.size() != 1) return Fail("1010", "Show what?");
    SimSubsystem part;
    part.controllers[0] = s_.controllers[0];
    if (SimUnit* unit = Unit(args[0])) {
      part.units = {*unit};
      return ShowUnits(part);
    }
    if (SimStorageset* set = Set(args[0])) {
      part.storagesets = {*set};
      return ShowStoragesets(part);
    }
    if (SimDevice* device = Device(args[0])) {
      part.devices = {*device};
      return ShowDevices(part);
    }
    return NoSuch(args[0]);
  }

 private:
  SimSubsystem& s_;
};

using Method = std::string (Config::*)(const Args&);

// Wraps a Config member so each call works on a fresh Config over the controller's current
// subsystem.
SimController::Handler Run(Method method) {
  return [method](SimController& controller, const Args& args) {
    Config config(controller.Config());
    return (config.*method)(args);
  };
}

std::string Add(Config& config, const Args& args) {
  if (args.empty()) return Fail("1010", "Add what?");
  const std::string& kind = args[0];
  // "st" is matched exactly because Is needs at least three letters; an unknown kind is reported
  // as an unknown switch.
  if (Same(kind, "st") || Is(kind, "stripeset")) return config.AddSet("stripeset", args);
  if (Is(kind, "mirrorset")) return config.AddSet("mirrorset", args);
  if (Is(kind, "raidset")) return config.AddSet("raidset", args);
  if (Is(kind, "units")) return config.AddUnit(args);
  if (Is(kind, "spares")) return config.AddSpare(args);
  return BadSwitch(kind);
}

}  // namespace

// "add" goes through a lambda because Add is a free function and not a Config member; "run config"
// is registered as a two-word command.
void AddConfigCommands(SimController& controller) {
  controller.AddCommand({{"add"}, [](SimController& c, const Args& args) {
                           Config config(c.Config());
                           return Add(config, args);
                         }});
  controller.AddCommand({{"delete"}, Run(&Config::Delete)});
  controller.AddCommand({{"set"}, Run(&Config::SetCommand)});
  controller.AddCommand({{"rename"}, Run(&Config::Rename)});
  controller.AddCommand({{"initialize"}, Run(&Config::Initialize)});
  controller.AddCommand({{"create_partition"}, Run(&Config::CreatePartition)});
  controller.AddCommand({{"destroy_partition"}, Run(&Config::DestroyPartition)});
  controller.AddCommand({{"show"}, Run(&Config::Show)});
  controller.AddCommand({{"run", "config"}, Run(&Config::RunConfig)});
  controller.AddCommand({{"locate"}, Run(&Config::Locate)});
}

}  // namespace vrel::sim
