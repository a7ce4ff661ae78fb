/*
 * Carries out the add, set and delete lines for concatsets, snapshot units, remote copy sets and
 * associations on the controller's configuration. Each line builds a fresh Copies over that
 * configuration, so nothing is kept between lines except the configuration itself. The add
 * commands are registered under their own two words. Set and delete are chained over the handlers
 * already registered: a Copies method first decides whether the line names one of its objects, and
 * otherwise hands the line to the earlier handler. Links are kept on both sides: a storage's users
 * name what sits over it, and a unit's or remote copy set's used_by names what uses it.
 */
#include "sim/controller/CopyCommands.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "sim/controller/CliWords.h"

namespace vrel::sim {

namespace {

using Args = std::vector<std::string>;

using cli::ByName;
using cli::Fail;
using cli::InUse;
using cli::Is;
using cli::NoSuch;
using cli::Same;
using cli::Switch;
using cli::Switches;

// True when some entry of the list matches the name by Same.
bool Holds(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return Same(s, name); });
}

// Removes every entry that matches by Same and keeps the others in their order.
void Erase(std::vector<std::string>& list, const std::string& name) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const std::string& s) { return Same(s, name); }), list.end());
}

// Holds only a reference to the subsystem and edits it in place; in every command, each refusal
// returns before the first edit, so a refused line leaves the configuration unchanged.
class Copies {
 public:
  explicit Copies(SimSubsystem& s) : s_(s) {}

  // "add concatset <name> <storage>": the set takes the storage's place under its unit.
  std::string AddConcatset(const Args& args) {
    // The name must be new among devices, sets, units, remote copy sets and hosts, and the storage
    // must be an existing set or disk with no numbered partition.
    if (args.size() != 2) return Fail("1010", "Missing concatset name or storage");
    if (Exists(args[0])) return Fail("1000", args[0] + " is already in use");
    Storage storage;
    if (!FindStorage(args[1], storage)) return NoSuch(args[1]);
    if (storage.Partitioned()) return InUse(storage.name);
    SimStorageset set;
    set.name = args[0];
    set.type = "concatset";
    set.members = {storage.name};
    // The set takes over the storage's holders and its size, so the units above it keep their
    // size.
    set.users = *storage.users;
    set.size = storage.size;
    // Each unit that used the storage now uses the set; e.g. add concatset C2 DISK50300 in the
    // default subsystem makes D9 use C2 and leaves C2 as the only user of DISK50300.
    for (const std::string& user : set.users) {
      if (SimUnit* unit = ByName(s_.units, user)) unit->uses = set.name;
    }
    *storage.users = {set.name};
    s_.storagesets.push_back(set);
    return "";
  }

  // "set <concatset> add = <storage>": a free set or disk joins and the units above grow.
  std::string AddConcatMember(SimStorageset& set, const std::vector<Switch>& switches) {
    // Only a single add switch with a value is taken; any other switch on a concatset is refused
    // here and is not passed on.
    if (switches.size() != 1 || !Is(switches[0].key, "add") || !switches[0].has_value) {
      return Fail("1040", "Unknown switch for " + set.name);
    }
    Storage storage;
    if (!FindStorage(switches[0].value, storage)) return NoSuch(switches[0].value);
    // The joining storage must have no holder and no numbered partition, and it must not be the
    // set itself.
    if (!storage.users->empty() || storage.Partitioned() || Same(storage.name, set.name)) return InUse(storage.name);
    set.members.push_back(storage.name);
    *storage.users = {set.name};
    set.size += storage.size;
    // Every unit over the set takes the new size; cylinders are blocks divided by 20 × 254 = 5080,
    // so 10160000 blocks give 2000.
    for (const std::string& user : set.users) {
      if (SimUnit* unit = ByName(s_.units, user)) {
        unit->size = set.size;
        unit->cylinders = static_cast<int>(unit->size / (20 * 254));
      }
    }
    return "";
  }

  // "add snapshot_unit <unit> <storage> <source unit>".
  std::string AddSnapshot(const Args& args) {
    if (args.size() != 3) return Fail("1010", "Missing snapshot unit, storage or source unit");
    if (ByName(s_.units, args[0])) return Fail("1020", "Unit " + args[0] + " already exists");
    Storage storage;
    if (!FindStorage(args[1], storage)) return NoSuch(args[1]);
    SimUnit* source = ByName(s_.units, args[2]);
    if (!source) return NoSuch(args[2]);
    if (!storage.users->empty() || storage.Partitioned()) return InUse(storage.name);
    // A source that already has a snapshot, or is itself a snapshot, is refused, so this command
    // never gives a unit a second snapshot.
    if (!source->current_snapshot.empty() || !source->snapshot_of.empty()) return InUse(source->name);
    if (storage.size < source->size) return Fail("9320", storage.name + " is smaller than " + source->name);
    // The snapshot starts as a copy of the source, so its access, size, cylinders and switches
    // carry over; only the fields below change, and its LUN id ends in its own name.
    SimUnit unit = *source;
    unit.name = args[0];
    unit.uses = storage.name;
    unit.used_by.clear();
    unit.snapshot_of = source->name;
    unit.current_snapshot.clear();
    unit.state = "AVAILABLE";
    unit.lun_id = "6000-1FE1-0000-0D60-0009-8080-0000-" + unit.name;
    // Linked while source still points into units, because the push_back below may reallocate that
    // vector.
    source->current_snapshot = unit.name;
    storage.users->push_back(unit.name);
    s_.units.push_back(unit);
    return "";
  }

  // "add remote_copy_set <name> <unit> <switches> <node\unit> ...".
  std::string AddRemoteCopy(const Args& args) {
    if (args.size() < 3) return Fail("1010", "Missing remote copy set name, unit or target");
    // Only the first controller's remote copy node is consulted, and an empty node refuses the
    // command.
    const SimControllerConfig& self = s_.controllers[0];
    if (self.remote_copy_node.empty()) return Fail("9500", "Remote copy is not enabled");
    if (Exists(args[0])) return Fail("1000", args[0] + " is already in use");
    SimUnit* unit = ByName(s_.units, args[1]);
    if (!unit) return NoSuch(args[1]);
    if (!unit->used_by.empty() || unit->partition) return InUse(unit->name);
    SimRemoteCopy copy;
    copy.name = args[0];
    copy.unit = unit->name;
    // The initiator is the node and the unit joined by a backslash, e.g. <node>\D1.
    copy.initiator = self.remote_copy_node + "\\" + unit->name;
    copy.lun_id = unit->lun_id;
    // operation_mode and outstanding_ios take values; a bare word that contains a backslash is a
    // target in state NORMAL; anything else refuses the whole line.
    for (const Switch& s : Switches(args, 2)) {
      if (Is(s.key, "operation_mode") && s.has_value) {
        copy.operation_mode = s.value;
      } else if (Is(s.key, "outstanding_ios") && s.has_value) {
        // atoi gives 0 for text that is not a number, and the range 1 to 240 refuses it.
        copy.outstanding_ios = std::atoi(s.value.c_str());
        if (copy.outstanding_ios < 1 || copy.outstanding_ios > 240) return Fail("1041", "Invalid OUTSTANDING_IOS");
      } else if (!s.has_value && s.key.find('\\') != std::string::npos) {
        copy.targets.push_back({s.key, "NORMAL"});
      } else {
        return Fail("1040", "Unknown switch " + s.key);
      }
    }
    // The unit is marked as used only after every switch has passed.
    if (copy.targets.empty()) return Fail("1010", "Missing target");
    unit->used_by = copy.name;
    s_.remote_copies.push_back(copy);
    return "";
  }

  // "set <remote copy set> initiator = <target>": the target and the initiator change places.
  std::string MoveInitiator(SimRemoteCopy& copy, const std::vector<Switch>& switches) {
    // Reached only with exactly one initiator switch, as Set checks; the value must name one of
    // the set's targets.
    if (!switches[0].has_value) return Fail("1010", "Missing initiator");
    SimRemoteTarget* target = ByName(copy.targets, switches[0].value);
    if (!target) return NoSuch(switches[0].value);
    // Swapping the names puts the old initiator in the target's slot, and that slot keeps its
    // state.
    std::swap(target->name, copy.initiator);
    return "";
  }

  // "add association <name> <remote copy set>".
  std::string AddAssociation(const Args& args) {
    if (args.size() != 2) return Fail("1010", "Missing association name or remote copy set");
    // Exists does not look at associations, so they are checked here as well.
    if (Exists(args[0]) || ByName(s_.associations, args[0])) return Fail("1000", args[0] + " is already in use");
    SimRemoteCopy* copy = ByName(s_.remote_copies, args[1]);
    if (!copy) return NoSuch(args[1]);
    // A remote copy set belongs to at most one association, recorded in its used_by.
    if (!copy->used_by.empty()) return InUse(copy->name);
    SimAssociation association{args[0], {copy->name}, false, false, ""};
    copy->used_by = association.name;
    s_.associations.push_back(association);
    return "";
  }

  // "set <association> ADD = | REMOVE = | LOG = | NOLOG | FAIL_ALL | NOFAIL_ALL |
  // ORDER_ALL | NOORDER_ALL"; nothing changes unless every switch is taken.
  std::string SetAssociation(SimAssociation& association, const std::vector<Switch>& switches) {
    if (switches.empty()) return Fail("1010", "Missing switch");
    // Switches are applied to a copy and the remote copy sets involved are only collected, so a
    // refused switch anywhere in the line returns with nothing changed.
    SimAssociation changed = association;
    std::vector<SimRemoteCopy*> joining, leaving;
    for (const Switch& s : switches) {
      if ((Is(s.key, "add") || Is(s.key, "remove")) && s.has_value) {
        SimRemoteCopy* copy = ByName(s_.remote_copies, s.value);
        if (!copy) return NoSuch(s.value);
        if (Is(s.key, "add")) {
          if (!copy->used_by.empty()) return InUse(copy->name);
          changed.members.push_back(copy->name);
          joining.push_back(copy);
        } else {
          if (!Holds(changed.members, copy->name)) return NoSuch(copy->name + " in " + association.name);
          Erase(changed.members, copy->name);
          leaving.push_back(copy);
        }
      } else if (Is(s.key, "log") && s.has_value) {
        const SimUnit* log = ByName(s_.units, s.value);
        if (!log) return NoSuch(s.value);
        // A log unit must be free or already the log of this association.
        if (!log->used_by.empty() && !Same(log->used_by, association.name)) return InUse(log->name);
        changed.log_unit = log->name;
      } else if (Is(s.key, "nolog") && !s.has_value) {
        changed.log_unit.clear();
      } else if ((Is(s.key, "fail_all") || Is(s.key, "nofail_all")) && !s.has_value) {
        changed.fail_all = Is(s.key, "fail_all");
      } else if ((Is(s.key, "order_all") || Is(s.key, "noorder_all")) && !s.has_value) {
        changed.order_all = Is(s.key, "order_all");
      } else {
        return Fail("1040", "Unknown switch " + s.key);
      }
    }
    // Commit: the used_by links change only after every switch has been accepted.
    for (SimRemoteCopy* copy : joining) copy->used_by = association.name;
    for (SimRemoteCopy* copy : leaving) copy->used_by.clear();
    // The old log is released before the new one is claimed, so naming the same unit again leaves
    // it claimed.
    SetLogUser(association.log_unit, "");
    association = changed;
    SetLogUser(association.log_unit, association.name);
    return "";
  }

  std::string DeleteAssociation(SimAssociation& association) {
    for (const std::string& member : association.members) {
      if (SimRemoteCopy* copy = ByName(s_.remote_copies, member)) copy->used_by.clear();
    }
    SetLogUser(association.log_unit, "");
    // The index is taken from the element's address, which works because the association was found
    // in s_.associations.
    s_.associations.erase(s_.associations.begin() + (&association - s_.associations.data()));
    return "";
  }

  // The unit that holds an association's log is used by the association.
  void SetLogUser(const std::string& unit, const std::string& association) {
    if (SimUnit* log = ByName(s_.units, unit)) log->used_by = association;
  }

  // "set <unit> write_log | nowrite_log": host based logging marked, or back to unspecified.
  static std::string SetWriteLog(SimUnit& unit, const Switch& s) {
    // write_log sets NOT Enabled only from empty or NOT Specified, so a value such as NOT Active
    // stays; nowrite_log, the only other switch Set sends here, resets to NOT Specified.
    if (Is(s.key, "write_log")) {
      if (unit.host_logging.empty() || unit.host_logging == "NOT Specified") unit.host_logging = "NOT Enabled";
    } else {
      unit.host_logging = "NOT Specified";
    }
    return "";
  }

  // A line of "set" for one of these objects; false leaves it to the configuration commands.
  bool Set(const Args& args, std::string& reply) {
    if (args.empty()) return false;
    const std::vector<Switch> switches = Switches(args, 1);
    // Checked in this order: association, remote copy set with a single initiator switch,
    // concatset, unit with a single write_log or nowrite_log switch; anything else returns false,
    // so the earlier set handler runs.
    if (SimAssociation* association = ByName(s_.associations, args[0])) {
      reply = SetAssociation(*association, switches);
    } else if (SimRemoteCopy* copy = ByName(s_.remote_copies, args[0]);
               copy && switches.size() == 1 && Is(switches[0].key, "initiator")) {
      reply = MoveInitiator(*copy, switches);
    } else if (SimStorageset* set = ByName(s_.storagesets, args[0]); set && set->type == "concatset") {
      reply = AddConcatMember(*set, switches);
    } else if (SimUnit* unit = ByName(s_.units, args[0]);
               unit && switches.size() == 1 && (Is(switches[0].key, "write_log") || Is(switches[0].key, "nowrite_log"))) {
      reply = SetWriteLog(*unit, switches[0]);
    } else {
      return false;
    }
    return true;
  }

  bool Delete(const Args& args, std::string& reply) {
    // Only a line of exactly one word that names an association is claimed.
    SimAssociation* association = args.size() == 1 ? ByName(s_.associations, args[0]) : nullptr;
    if (!association) return false;
    reply = DeleteAssociation(*association);
    return true;
  }

 private:
  // A disk or storage set that can hold a unit or join a set.
  struct Storage {
    std::string name;
    long long size = 0;
    // These point into the set's or device's own fields, so edits through them change the
    // configuration; they stay valid only until storagesets or devices grow.
    std::vector<std::string>* users = nullptr;
    const std::vector<SimPartition>* partitions = nullptr;
    // Only numbered partitions count; entries numbered 0 are free areas.
    bool Partitioned() const {
      return std::any_of(partitions->begin(), partitions->end(), [](const SimPartition& p) { return p.number > 0; });
    }
  };

  // Sets are searched before devices, so a name found as a set is never looked up among devices.
  bool FindStorage(const std::string& name, Storage& found) {
    if (SimStorageset* set = ByName(s_.storagesets, name)) {
      found = {set->name, set->size, &set->users, &set->partitions};
      return true;
    }
    if (SimDevice* device = ByName(s_.devices, name)) {
      found = {device->name, device->size, &device->users, &device->partitions};
      return true;
    }
    return false;
  }

  bool Exists(const std::string& name) {
    return ByName(s_.devices, name) || ByName(s_.storagesets, name) || ByName(s_.units, name) ||
           ByName(s_.remote_copies, name) || ByName(s_.hosts, name);
  }

  SimSubsystem& s_;
};

using Method = std::string (Copies::*)(const Args&);

// Each call builds a Copies over the controller's current configuration and runs the method on it.
SimController::Handler Run(Method method) {
  return [method](SimController& controller, const Args& args) {
    Copies copies(controller.Config());
    return (copies.*method)(args);
  };
}

using Claim = bool (Copies::*)(const Args&, std::string&);

// The command's lines this family claims; the others go to the handler it was added over.
void Chain(SimController& controller, const char* word, Claim claim) {
  // The handler that AddCommand returns is stored here only after the new handler is registered;
  // the lambda reads it only when a line runs, and by then it holds the handler this one replaced.
  auto base = std::make_shared<SimController::Handler>();
  *base = controller.AddCommand({{word}, [base, claim](SimController& c, const Args& args) {
                                   Copies copies(c.Config());
                                   std::string reply;
                                   if ((copies.*claim)(args, reply)) return reply;
                                   return (*base)(c, args);
                                 }});
}

}  // namespace

void AddCopyCommands(SimController& controller) {
  controller.AddCommand({{"add", "concatset"}, Run(&Copies::AddConcatset)});
  controller.AddCommand({{"add", "snapshot_unit"}, Run(&Copies::AddSnapshot)});
  controller.AddCommand({{"add", "remote_copy_set"}, Run(&Copies::AddRemoteCopy)});
  controller.AddCommand({{"add", "association"}, Run(&Copies::AddAssociation)});
  // Set and delete must already have handlers at this point, since each chained handler forwards
  // to the one it replaces.
  Chain(controller, "set", &Copies::Set);
  Chain(controller, "delete", &Copies::Delete);
}

}  // namespace vrel::sim
