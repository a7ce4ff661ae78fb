/*
 * Builds the fixed subsystems the simulator starts from: a default configuration, a demo one with
 * free disks and two extra remote copy sets, a faulty variant and a large one. Small helpers make
 * controllers, disks, sets, units, partitions, host connections and remote copy sets with their
 * type defaults. Each builder wires the links by hand: a storage's users name the units or sets
 * over it, and a unit's uses names its storage, so a change to one side needs the matching change
 * to the other.
 */
#include <cstdio>

#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

namespace {

// Formats up to two ints into 64 bytes and truncates longer results; callers pass formats with one
// or two int conversions.
std::string Printf(const char* format, int a, int b = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

SimControllerConfig MakeController(const char* serial, int address, const char* wwn_tail) {
  SimControllerConfig c;
  c.serial = serial;
  c.scsi_address = address;
  // The two ports' ids differ in one digit before the tail, e.g. tail 1 gives ...0D61 and ...0D71;
  // only the second port is set to a soft loop.
  c.ports[0].port_id = std::string("5000-1FE1-0000-0D6") + wwn_tail;
  c.ports[1].port_id = std::string("5000-1FE1-0000-0D7") + wwn_tail;
  c.ports[1].topology = "LOOP_SOFT";
  c.ports[1].topology_state = "loop up";
  c.ports[1].al_pa = "71";
  c.ports[1].al_pa_state = "71 negotiated";
  return c;
}

SimDevice Disk(int port, int target, std::vector<std::string> users) {
  SimDevice d;
  // Port 3, target 3 gives DISK30300.
  d.name = Printf("DISK%d%02d00", port, target);
  d.port = port;
  d.target = target;
  d.users = std::move(users);
  return d;
}

SimStorageset Set(std::string name, std::string type, std::vector<std::string> members,
                  std::vector<std::string> users, long long size) {
  SimStorageset s;
  s.name = std::move(name);
  s.type = std::move(type);
  s.members = std::move(members);
  s.users = std::move(users);
  s.size = size;
  // Type defaults: raidsets and mirrorsets get a policy, raidsets and stripesets get different
  // chunk sizes, and a mirrorset counts all its members as present.
  if (s.type == "raidset") {
    s.policy = "BEST_PERFORMANCE";
    s.reconstruct = "NORMAL";
    s.chunksize = 256;
  } else if (s.type == "stripeset") {
    s.chunksize = 128;
  } else if (s.type == "mirrorset") {
    s.policy = "BEST_PERFORMANCE";
    s.copy = "NORMAL";
    s.read_source = "LEAST_BUSY";
    s.members_present = static_cast<int>(s.members.size());
  } else if (s.type == "failedset") {
    s.autospare = 0;
  }
  return s;
}

SimUnit Unit(std::string name, std::string uses, long long size, int serial) {
  SimUnit u;
  u.name = std::move(name);
  u.uses = std::move(uses);
  u.size = size;
  // Cylinders are blocks divided by 20 × 254 = 5080; the LUN id carries the serial as two
  // four-digit hex halves, so serial 9 ends in 0000-0009; the identifier is the serial in decimal.
  u.cylinders = static_cast<int>(size / (20 * 254));
  u.lun_id = Printf("6000-1FE1-0000-0D60-0009-8080-%04X-%04X", serial / 65536, serial % 65536);
  u.identifier = std::to_string(serial);
  return u;
}

SimPartition Partition(int number, long long size, long long start, std::string user) {
  return SimPartition{number, size, start, std::move(user)};
}

SimHostConnection Host(const char* name, const char* controller, int port, const char* address,
                       const char* online_to, int offset, const char* id) {
  SimHostConnection h;
  h.name = name;
  h.controller = controller;
  h.port = port;
  h.address = address;
  h.online_to = online_to;
  h.offset = offset;
  // The host and adapter ids share the suffix and differ in one digit.
  h.host_id = std::string("1000-0000-C920-") + id;
  h.adapter_id = std::string("1000-0000-C921-") + id;
  return h;
}

// A remote copy set of this node's unit with one target of the same name on BLDG2.
SimRemoteCopy RemoteCopy(const std::string& name, const std::string& unit, int serial) {
  SimRemoteCopy rc;
  rc.name = name;
  rc.unit = unit;
  // The serial is multiplied by 64 and written in hex: serial 1 gives ...-0000-0040.
  rc.lun_id = Printf("6000-1FE1-0000-0D60-0009-8080-0000-%04X", serial * 64);
  rc.initiator = std::string(kRemoteCopyNode) + "\\" + unit;
  rc.targets = {{std::string(kOtherRemoteCopyNode) + "\\" + unit, "NORMAL"}};
  return rc;
}

void Controllers(SimSubsystem& s) {
  s.controllers[0] = MakeController("VS80200291", 7, "1");
  s.controllers[1] = MakeController("VS80200306", 6, "2");
}

}  // namespace

SimSubsystem DefaultSubsystem() {
  // Sizes as the controller gives them: a disk's blocks, which a mirrorset holds, and two
  // disks' blocks, which a raidset of three and a stripeset of two hold.
  const long long disk = SimDevice().size;
  // A default-constructed device gives the disk size, so these sizes follow whatever SimDevice
  // sets.
  const long long pair = 2 * disk;
  SimSubsystem s;
  Controllers(s);
  s.controllers[0].remote_copy_node = kRemoteCopyNode;
  s.controllers[1].remote_copy_node = kRemoteCopyNode;
  s.hosts = {Host("!NEWCON00", "THIS", 1, "011000", "this", 0, "A7D8"),
             Host("!NEWCON01", "OTHER", 2, "011100", "other", 100, "A7D9"),
             Host("HOST3", "OTHER", 1, "", "", 0, "A7DA")};

  // Each device's users match the sets and units below; DISK30300 holds two partition units and
  // DISK40300 is the spare.
  s.devices = {Disk(1, 0, {"R1"}),   Disk(2, 0, {"R1"}),    Disk(3, 0, {"R1"}),
               Disk(1, 1, {"S1"}),   Disk(2, 1, {"S1"}),    Disk(3, 1, {"M1"}),
               Disk(4, 1, {"M1"}),   Disk(1, 2, {"M2"}),    Disk(2, 2, {"M2"}),
               Disk(3, 2, {"M3"}),   Disk(4, 2, {"M3"}),    Disk(1, 3, {"S3"}),
               Disk(2, 3, {"S3"}),   Disk(3, 3, {"D7", "D8"}), Disk(4, 3, {"SPARESET"}),
               Disk(5, 3, {"D9"}),   Disk(6, 3, {"D10"})};
  // Index 13 is DISK30300; its partitions 1 and 2 are one block apart, followed by a free area
  // numbered 0 from 16000002 to the end of the disk.
  SimDevice& partitioned = s.devices[13];
  partitioned.save_config = true;
  partitioned.partitions = {Partition(1, 8000000, 0, "D7"), Partition(2, 8000000, 8000001, "D8"),
                            Partition(0, disk - 16000002, 16000002, "")};
  s.devices[0].transportable = true;
  s.devices[1].transfer_mhz = 0;

  s.storagesets = {
      Set("R1", "raidset", {"DISK10000", "DISK20000", "DISK30000"}, {"D1"}, pair),
      Set("S1", "stripeset", {"DISK10100", "DISK20100"}, {"D2"}, pair),
      Set("M1", "mirrorset", {"DISK30100", "DISK40100"}, {"D3"}, disk),
      Set("M2", "mirrorset", {"DISK10200", "DISK20200"}, {"S2"}, disk),
      Set("M3", "mirrorset", {"DISK30200", "DISK40200"}, {"S2"}, disk),
      Set("S2", "stripeset", {"M2", "M3"}, {"D4"}, pair),
      Set("S3", "stripeset", {"DISK10300", "DISK20300"}, {"C1"}, pair),
      Set("C1", "concatset", {"S3"}, {"D5"}, pair),
      Set("SPARESET", "spareset", {"DISK40300"}, {}, 0),
      Set("FAILEDSET", "failedset", {}, {}, 0)};

  s.units = {Unit("D1", "R1", pair, 1),                Unit("D2", "S1", pair, 2),
             Unit("D3", "M1", disk, 3),                Unit("D4", "S2", pair, 4),
             Unit("D5", "C1", pair, 5),                Unit("D7", "DISK30300", 8000000, 7),
             Unit("D8", "DISK30300", 8000000, 8),      Unit("D9", "DISK50300", disk, 9),
             Unit("D10", "DISK60300", disk, 10)};
  // D1 is the unit of RC1 below and D3 is the log of AS1, which matches used_by on both sides.
  s.units[0].used_by = "RC1";
  s.units[0].access = {"!NEWCON00", "!NEWCON01", "HOST3"};
  s.units[0].preferred = "THIS";
  // D2 and D10 are a snapshot pair: D2's current_snapshot and D10's snapshot_of name each other.
  s.units[1].current_snapshot = "D10";
  s.units[1].write_protect = true;
  s.units[2].writeback = false;
  s.units[2].state = "ONLINE to the other controller";
  s.units[2].preferred = "OTHER";
  s.units[2].write_history_log = true;
  s.units[2].used_by = "AS1";  // the log of the association
  // Indices 5 and 6 are D7 and D8, which get partition numbers 1 and 2.
  for (int i : {5, 6}) {
    s.units[static_cast<std::size_t>(i)].partition = true;
    s.units[static_cast<std::size_t>(i)].partition_number = i - 4;
  }
  // D9 is left without an identifier, not running and with no cylinders.
  s.units[7].identifier.clear();
  s.units[7].run = false;
  s.units[7].cylinders = 0;
  s.units[8].snapshot_of = "D2";
  s.units[8].state = "AVAILABLE";

  SimRemoteCopy rc = RemoteCopy("RC1", "D1", 1);
  rc.used_by = "AS1";
  s.remote_copies = {rc};
  s.associations = {SimAssociation{"AS1", {"RC1"}, false, true, "D3"}};
  return s;
}

void AddFreeDisks(SimSubsystem& subsystem, int count) {
  // Free disks at target 4, one per port from port 1, named DISK10400 upward.
  for (int port = 1; port <= count; ++port) subsystem.devices.push_back(Disk(port, 4, {}));
}

SimSubsystem DemoSubsystem() {
  SimSubsystem s = DefaultSubsystem();
  AddFreeDisks(s, 6);
  // A release with remote copy and snapshots; software with host based logging.
  s.release = "V85P";
  for (SimControllerConfig& controller : s.controllers) controller.firmware = "V85PW-0";
  for (SimUnit& unit : s.units) {
    if (unit.name == "D4") unit.preferred = "THIS";        // a snapshot may be taken of it
    if (unit.name == "D5") unit.host_logging = "NOT Active";  // its shadowing may be switched off
  }
  // Two remote copy sets that no association holds, each on a stripeset of its own.
  const struct {
    const char* set;
    const char* unit;
    const char* copy;
    int first_port;
    int serial;
  } kCopies[] = {{"S4", "D11", "RC2", 1, 11}, {"S5", "D12", "RC3", 3, 12}};
  // Target 5 keeps these disks clear of the free ones at target 4: S4 sits on DISK10500 and
  // DISK20500, S5 on DISK30500 and DISK40500.
  for (const auto& c : kCopies) {
    std::vector<std::string> members;
    for (int port = c.first_port; port < c.first_port + 2; ++port) {
      s.devices.push_back(Disk(port, 5, {c.set}));
      members.push_back(s.devices.back().name);
    }
    const long long size = 2 * SimDevice().size;
    s.storagesets.push_back(Set(c.set, "stripeset", members, {c.unit}, size));
    SimUnit unit = Unit(c.unit, c.set, size, c.serial);
    unit.used_by = c.copy;
    s.units.push_back(unit);
    s.remote_copies.push_back(RemoteCopy(c.copy, c.unit, c.serial));
  }
  return s;
}

SimSubsystem FaultySubsystem() {
  SimSubsystem s = DefaultSubsystem();
  for (SimDevice& device : s.devices) {
    // Only DISK20000 matches; it moves from R1 to the failed set, so R1 keeps two members and is
    // reduced.
    if (device.port == 2 && device.target == 0) device.users = {"FAILEDSET"};
  }
  for (SimStorageset& set : s.storagesets) {
    if (set.name == "R1") {
      set.members = {"DISK10000", "DISK30000"};
      set.state = "REDUCED";
    } else if (set.name == "M2") {
      set.state = "INOPERATIVE";
    } else if (set.name == "FAILEDSET") {
      set.members = {"DISK20000"};
    }
  }
  s.controllers[1].battery_charge = "LESS THAN 50% CHARGED";
  return s;
}

SimSubsystem LargeSubsystem() {
  constexpr int kSets = 32;
  // The last sets hold one whole unit each; the others are partitioned.
  constexpr int kWholeSets = 3;
  constexpr int kPartitionedSets = kSets - kWholeSets;
  constexpr int kUnits = 190;
  constexpr long long kPartitionSize = 4000000;
  // A raidset of three disks and a stripeset of two hold two disks' blocks.
  const long long set_size = 2 * SimDevice().size;
  SimSubsystem s;
  Controllers(s);
  s.release = "V85P";
  for (SimControllerConfig& controller : s.controllers) controller.remote_copy_node = kRemoteCopyNode;
  // Fifty hosts alternate between this and the other controller, between ports 1 and 2 and between
  // offsets 0 and 100; the id suffix is the index in hex.
  for (int i = 0; i < 50; ++i) {
    s.hosts.push_back(Host(Printf("!NEWCON%02d", i).c_str(), i % 2 ? "OTHER" : "THIS", 1 + i % 2, "011000",
                           i % 2 ? "other" : "this", i % 2 ? 100 : 0, Printf("%04X", i).c_str()));
  }
  // Raidsets of three disks, stripesets of two; the slots after them hold free disks.
  int device = 0;
  // Even sets are raidsets of three disks and odd sets are stripesets of two: 16 × 3 + 16 × 2 = 80
  // disks. Disk index d goes to port 1 + d/16 and target d%16, so index 17 is DISK20100.
  for (int set = 0; set < kSets; ++set) {
    const bool raid = set % 2 == 0;
    const std::string name = Printf(raid ? "R%d" : "S%d", set);
    std::vector<std::string> members;
    for (int m = 0; m < (raid ? 3 : 2); ++m, ++device) {
      s.devices.push_back(Disk(1 + device / 16, device % 16, {name}));
      members.push_back(s.devices.back().name);
    }
    s.storagesets.push_back(Set(name, raid ? "raidset" : "stripeset", members, {}, set_size));
  }
  // Indices 80 to 95 become 16 free disks.
  for (; device < 96; ++device) s.devices.push_back(Disk(1 + device / 16, device % 16, {}));
  // A controller always has both, empty while no device is in them.
  s.storagesets.push_back(Set("SPARESET", "spareset", {}, {}, 0));
  s.storagesets.push_back(Set("FAILEDSET", "failedset", {}, {}, 0));
  const int partition_units = kUnits - kWholeSets;
  // 187 partition units go round-robin over the 29 partitioned sets: 7 each to sets 0 to 12 and 6
  // to the rest. Partition n starts at (n - 1) × 4000001, so the third starts at 8000002.
  for (int unit = 0; unit < partition_units; ++unit) {
    SimStorageset& set = s.storagesets[static_cast<std::size_t>(unit % kPartitionedSets)];
    const int number = static_cast<int>(set.partitions.size()) + 1;
    const std::string name = Printf("D%d", unit);
    set.users.push_back(name);
    set.partitions.push_back(
        Partition(number, kPartitionSize, (number - 1) * (kPartitionSize + 1), name));
    SimUnit u = Unit(name, set.name, kPartitionSize, unit);
    u.partition = true;
    u.partition_number = number;
    u.access = {"!NEWCON00", "!NEWCON01"};
    s.units.push_back(u);
  }
  for (int index = 0; index < kPartitionedSets; ++index) {
    SimStorageset& set = s.storagesets[static_cast<std::size_t>(index)];
    // The free area, numbered 0, starts one block after the last partition and runs to the set
    // size.
    const long long end = static_cast<long long>(set.partitions.size()) * (kPartitionSize + 1);
    set.partitions.push_back(Partition(0, set.size - end, end, ""));
  }
  // Whole units: the first may start a remote copy set, the others are in one each (which
  // an association may take).
  for (int whole = 0; whole < kWholeSets; ++whole) {
    // Sets 29 to 31 hold D187, D188 and D189; D188 and D189 are in RC1 and RC2.
    SimStorageset& set = s.storagesets[static_cast<std::size_t>(kPartitionedSets + whole)];
    const int number = partition_units + whole;
    const std::string name = Printf("D%d", number);
    set.users = {name};
    SimUnit u = Unit(name, set.name, set.size, number);
    if (whole > 0) {
      u.used_by = Printf("RC%d", whole);
      s.remote_copies.push_back(RemoteCopy(u.used_by, name, number));
    }
    s.units.push_back(u);
  }
  return s;
}

}  // namespace vrel::sim
