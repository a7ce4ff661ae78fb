/*
 * Drives the controller command object through virtual-disk creation against the simulated
 * controller and compares the CLI lines it sends with exact expected text. Request fills the
 * fixture's shared storage-set and unit records the way the wizard leaves them. Create runs
 * CreateVirtualDisk and then AddUnit, and stops after the first unless it returns 1. Reread
 * refreshes the model from the simulator, so lookups see units just made and disks just freed.
 * Injected replies and expected boxes steer the error paths, and lines sent straight to
 * endpoint_.controller set up or clear simulator state between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/commands/ControllerFixture.h"
#include "model/Lookups.h"

namespace vrel::test {
namespace {

using S = CStoragesetRecord;
using U = CUnitRecord;

// Passed as the save switch to CreateVirtualDisk; every expected initialize line ends with this
// text as given.
constexpr const char* kNoSave = "NOSAVE_CONFIGURATION";

// Both helpers work on request_, whose storage-set and unit records are reused by every case, so
// each Request must overwrite everything the last case left.
class VirtualDiskCreation : public ControllerFixture {
 protected:
  // A request as the wizard leaves it for a new storage of that type and members.
  void Request(const char* type, const char* name, std::vector<std::string> members, const char* unit) {
    S& set = *request_.storageset;
    // Assigning a fresh record clears members, partitions and state, such as the (Available) mark
    // set by an earlier request.
    set = S();
    set.Value(S::kType) = type;
    set.Value(S::kNameStart) = name;
    // The member count travels as text, so three disks give "3".
    set.Value(S::kMemberNum) = std::to_string(members.size()).c_str();
    for (const std::string& member : members) set.members.push_back(CFieldPair("", member.c_str()));
    // One empty partition entry asks for no partition; the partition tests overwrite entry 0 with
    // a number and a block count.
    set.partition_numbers.resize(1);
    set.partition_sizes.resize(1);
    set.Value(S::kPolicy) = "BEST_PERFORMANCE";
    set.Value(S::kCopy) = "NORMAL";
    set.Value(S::kReadSource) = "LEAST_BUSY";
    set.Value(S::kReconstruct) = "NORMAL";
    // Only the striped kinds carry it: stripeset, raidset and raid10 initialize lines show
    // chunksize=128, while mirrorset and JBOD lines omit it.
    set.Value(S::kChunksize) = "128";
    U& u = *request_.unit;
    u = U();
    // In the request the unit name goes into kUses and the storage name into kNameStart, yet the
    // add unit line still names the unit first, as in "add unit D20 DvGrpS1".
    u.Value(U::kUses) = unit;
    u.Value(U::kNameStart) = name;
    u.Value(U::kWritebackCache) = "WRITEBACK";
    // The leading spaces belong to these values; the expected lines still show one space between
    // the switches.
    u.Value(U::kReadaheadCache) = " READAHEAD";
    u.Value(U::kReadCache) = " READ_CACHE";
    u.Value(U::kWriteProtect) = " NOWRITE_PROTECT";
    // Under the default firmware this is the only transfer value on the unit line, sent as max=32;
    // the read and write sizes appear only in the V86P-0 case.
    u.Value(U::kCacheTransfer) = "32";
    u.Value(U::kReadCacheTransfer) = "64";
    u.Value(U::kWriteCacheTransfer) = "128";
    // None becomes disable_access_path=ALL in the unit line.
    u.Value(U::kHostAccess) = "None";
  }
  // The wizard runner's road: the storage, then the unit.
  int Create() {
    // Any result but 1 is returned as it is and AddUnit never runs, which is why a failed
    // initialize shows no add unit line.
    const int created = cmd_->CreateVirtualDisk(*request_.storageset, kNoSave, 1);
    if (created != 1) return created;
    // The storage type chooses unit switches: in the firmware test the same unit drops WRITEBACK
    // as JBOD and keeps it as stripeset.
    return cmd_->AddUnit(*request_.unit, request_.storageset->Value(S::kType));
  }
};

// The unit switches built from Request's defaults, trailing space included, shared by most
// expected add unit lines.
const char* const kUnitSwitches = "WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT disable_access_path=ALL ";

// A plain stripeset goes out as "add st" while raid10's outer set is "add stripeset". Raid10 puts
// the first half of the members, rounded up, in mirr_0, so 3 disks split 2 and 1 and 2 disks split
// 1 and 1. JBOD sends no add line at all.
TEST_F(VirtualDiskCreation, EachRaidLevelSendsItsSetInitializeAndUnitLines) {
  const struct {
    const char* type;
    const char* name;
    std::vector<std::string> members;
    Lines lines;
  } kCases[] = {
      {"stripeset", "DvGrpS1", {"DISK10500", "DISK20500"},
       {"add st DvGrpS1 DISK10500 DISK20500 ", "initialize DvGrpS1 chunksize=128 NOSAVE_CONFIGURATION",
        std::string("add unit D20 DvGrpS1 ") + kUnitSwitches}},
      {"mirrorset", "DvGrpM1", {"DISK10500", "DISK20500"},
       {"add mirrorset DvGrpM1 DISK10500 DISK20500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "initialize DvGrpM1 NOSAVE_CONFIGURATION", std::string("add unit D20 DvGrpM1 ") + kUnitSwitches}},
      {"raidset", "DvGrpR1", {"DISK10500", "DISK20500", "DISK30500"},
       {"add raidset DvGrpR1 DISK10500 DISK20500 DISK30500 policy=BEST_PERFORMANCE reconstruct=NORMAL",
        "initialize DvGrpR1 chunksize=128 NOSAVE_CONFIGURATION", std::string("add unit D20 DvGrpR1 ") + kUnitSwitches}},
      {"raid10", "DvGrpSM0", {"DISK10500", "DISK20500", "DISK30500", "DISK40500"},
       {"add mirrorset mirr_0 DISK10500 DISK20500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add mirrorset mirr_1 DISK30500 DISK40500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add stripeset DvGrpSM0 mirr_0 mirr_1 ", "initialize DvGrpSM0 chunksize=128 NOSAVE_CONFIGURATION",
        std::string("add unit D20 DvGrpSM0 ") + kUnitSwitches}},
      {"raid10", "DvGrpSM0", {"DISK10500", "DISK20500"},
       {"add mirrorset mirr_0 DISK10500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add mirrorset mirr_1 DISK20500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add stripeset DvGrpSM0 mirr_0 mirr_1 ", "initialize DvGrpSM0 chunksize=128 NOSAVE_CONFIGURATION",
        std::string("add unit D20 DvGrpSM0 ") + kUnitSwitches}},
      {"raid10", "DvGrpSM0", {"DISK10500", "DISK20500", "DISK30500"},
       {"add mirrorset mirr_0 DISK10500 DISK20500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add mirrorset mirr_1 DISK30500  policy=BEST_PERFORMANCE copy=NORMAL read_source=LEAST_BUSY",
        "add stripeset DvGrpSM0 mirr_0 mirr_1 ", "initialize DvGrpSM0 chunksize=128 NOSAVE_CONFIGURATION",
        std::string("add unit D20 DvGrpSM0 ") + kUnitSwitches}},
      // A single disk: the device is the storage; no set is made.
      {"JBOD", "DISK10500", {"DISK10500"},
       {"initialize DISK10500 NOSAVE_CONFIGURATION", std::string("add unit D20 DISK10500 ") + kUnitSwitches}},
  };
  for (const auto& c : kCases) {
    // Names the failing case, for example "raid10 of 3", since the raid10 entries share type and
    // name.
    SCOPED_TRACE(std::string(c.type) + " of " + std::to_string(c.members.size()));
    Request(c.type, c.name, c.members, "D20");
    EXPECT_EQ(Create(), 1);
    EXPECT_EQ(Sent(), c.lines);
    // Without rereading, the model would not yet hold D20 for the lookups below.
    Reread();
    // ASSERT ends the case here, so ModelUnit is never asked for a unit that does not exist.
    ASSERT_GE(FindUnitByName(&Model(), "D20"), 0);
    EXPECT_EQ(ModelUnit("D20").Value(U::kUses), c.name);
    // Back to free disks for the next case.
    ASSERT_EQ(cmd_->DeleteVirtualDisk("D20"), 0);
    // The model must see the deletion before the next case reuses D20 and the same disks.
    Reread();
  }
}

TEST_F(VirtualDiskCreation, MirrorsetNamesSkipThoseInUse) {
  // Sent straight to the simulated controller, so mirr_0 exists without the line appearing among
  // the command's sent lines.
  endpoint_.controller.Execute("", "add mirrorset mirr_0 DISK50500 DISK60500");
  // The model must know mirr_0 is taken before the command picks names.
  Reread();
  Request("raid10", "DvGrpSM0", {"DISK10500", "DISK20500"}, "D20");
  EXPECT_EQ(cmd_->CreateVirtualDisk(*request_.storageset, kNoSave, 1), 1);
  // rfind at position 0 is a prefix test that leaves the policy tail unchecked; the names skip the
  // taken mirr_0 and go on with mirr_1 and mirr_2.
  EXPECT_EQ(Sent()[0].rfind("add mirrorset mirr_1 DISK10500 ", 0), 0u);
  EXPECT_EQ(Sent()[1].rfind("add mirrorset mirr_2 DISK20500 ", 0), 0u);
  EXPECT_EQ(Sent()[2], "add stripeset DvGrpSM0 mirr_1 mirr_2 ");
}

TEST_F(VirtualDiskCreation, NewPartitionIsReadBackAndNamedInTheUnit) {
  // With partition number 1 and a block count, the set is made and initialized first, then
  // create_partition runs, then "sho storage full" reads the new partition back, so the unit line
  // says partition=1.
  Request("raidset", "DvGrpR1", {"DISK10500", "DISK20500", "DISK30500"}, "D21");
  request_.storageset->partition_numbers[0].value = "1";
  request_.storageset->partition_sizes[0].value = "1000000";
  EXPECT_EQ(Create(), 1);
  EXPECT_EQ(Sent(), (Lines{"add raidset DvGrpR1 DISK10500 DISK20500 DISK30500 policy=BEST_PERFORMANCE reconstruct=NORMAL",
                           "initialize DvGrpR1 chunksize=128 NOSAVE_CONFIGURATION",
                           "create_partition DvGrpR1 blocks=1000000", "sho storage full",
                           std::string("add unit D21 DvGrpR1 partition=1 ") + kUnitSwitches}));

  // A further partition of the same set: no set, no initialize.
  endpoint_.ClearLines();
  // DvGrpR1 now exists; with number -1 only the partition is made, and the number read back, 2,
  // names it in the unit line.
  Request("raidset", "DvGrpR1", {"DISK10500", "DISK20500", "DISK30500"}, "D22");
  request_.storageset->partition_numbers[0].value = "-1";
  request_.storageset->partition_sizes[0].value = "2000000";
  EXPECT_EQ(Create(), 1);
  EXPECT_EQ(Sent(), (Lines{"create_partition DvGrpR1 blocks=2000000", "sho storage full",
                           std::string("add unit D22 DvGrpR1 partition=2 ") + kUnitSwitches}));

  // A partition of a single disk is read back from the devices.
  endpoint_.ClearLines();
  // A single disk's partition is read back with "sho device full" instead of "sho storage full".
  Request("JBOD", "DISK40500", {"DISK40500"}, "D23");
  request_.storageset->partition_numbers[0].value = "1";
  request_.storageset->partition_sizes[0].value = "3000000";
  EXPECT_EQ(Create(), 1);
  EXPECT_EQ(Sent(), (Lines{"initialize DISK40500 NOSAVE_CONFIGURATION", "create_partition DISK40500 blocks=3000000",
                           "sho device full", std::string("add unit D23 DISK40500 partition=1 ") + kUnitSwitches}));
  Reread();
  // After the reread the model marks the unit as using a partition.
  EXPECT_EQ(ModelUnit("D23").Value(U::kPartition), "enable");
}

TEST_F(VirtualDiskCreation, AnExistingUnassignedPartitionOnlyAddsTheUnit) {
  // Removes unit D8 on the simulator before the model is reread, so the partition requested below
  // has no unit.
  endpoint_.controller.Execute("", "delete D8");
  Reread();
  Request("JBOD", "DISK30300", {"DISK30300"}, "D24");
  request_.storageset->partition_numbers[0].value = "-2";
  // With the unit's partition marked (Unassigned) and number -2, neither initialize nor
  // create_partition is sent; only the unit line with partition=2 goes out.
  request_.unit->Value(U::kPartition) = "(Unassigned)";
  EXPECT_EQ(Create(), 1);
  EXPECT_EQ(Sent(), (Lines{std::string("add unit D24 DISK30300 partition=2 ") + kUnitSwitches}));
}

TEST_F(VirtualDiskCreation, ConcatenatedAndAvailableStorageIsNotCreatedAgain) {
  // A concatstripeset request is accepted with 1 and sends nothing.
  Request("concatstripeset", "C1", {"S3"}, "D25");
  EXPECT_EQ(cmd_->CreateVirtualDisk(*request_.storageset, kNoSave, 1), 1);
  EXPECT_TRUE(Sent().empty());
  Request("stripeset", "DvGrpS1", {"DISK10500", "DISK20500"}, "D25");
  // A set already marked (Available) is likewise not created again.
  request_.storageset->Value(S::kState) = "(Available)";
  EXPECT_EQ(cmd_->CreateVirtualDisk(*request_.storageset, kNoSave, 1), 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(VirtualDiskCreation, AFailedInitializeOfAStripedSetDeletesTheSet) {
  Request("stripeset", "DvGrpS1", {"DISK10500", "DISK20500"}, "D20");
  // Only the initialize reply is replaced, so the add line succeeds and the set exists when
  // initialize fails.
  endpoint_.Inject("initialize", "Error 5010: Invalid chunksize\r\n");
  // The box shows the failing line with the error text, is answered OK and carries the Add Virtual
  // Disk caption.
  ui_.ExpectBox(CliBox("initialize DvGrpS1 chunksize=128 NOSAVE_CONFIGURATION", "Error 5010: Invalid chunksize"),
                IDOK, "Add Virtual Disk");
  // The 0 comes from CreateVirtualDisk through Create, so no unit line follows; the set is deleted
  // right after the failed initialize.
  EXPECT_EQ(Create(), 0);
  EXPECT_EQ(Sent(), (Lines{"add st DvGrpS1 DISK10500 DISK20500 ",
                           "initialize DvGrpS1 chunksize=128 NOSAVE_CONFIGURATION", "delete DvGrpS1"}));
  // The simulator's last storage set is no longer DvGrpS1, so the delete took effect and was not
  // only sent.
  EXPECT_FALSE(Sim().storagesets.back().name == "DvGrpS1");
}

TEST_F(VirtualDiskCreation, UnitLinesFollowFirmwareRedundancyAndTransportability) {
  // These edits touch only the model's record of this controller; no line is sent for them.
  CControllerRecord& self = *Model().Controller(CSubsystemRecord::kThis);
  self.Value(CControllerRecord::kFirmware) = "V86P-0";
  self.Value(CControllerRecord::kRedundancy) = "multibus";
  Request("JBOD", "DISK10000", {"DISK10000"}, "D26");  // a transportable disk
  request_.unit->Value(U::kPreferredPath) = "other";
  request_.unit->Value(U::kHostAccess) = "ALL";
  // Each AddUnit call takes its own injected reply, hence a second Inject before the next call.
  endpoint_.Inject("add unit", "done\r\n");
  // Under V86P-0 the JBOD line carries no WRITEBACK, the read and write transfer sizes instead of
  // max=, and preferred_path = other.
  EXPECT_EQ(cmd_->AddUnit(*request_.unit, "JBOD"), 1);
  request_.unit->Value(U::kPreferredPath) = "None";
  endpoint_.Inject("add unit", "done\r\n");
  // The same unit as a stripeset keeps WRITEBACK, and a None preferred path becomes
  // nopreferred_path.
  EXPECT_EQ(cmd_->AddUnit(*request_.unit, "stripeset"), 1);
  EXPECT_EQ(Sent(), (Lines{"add unit D26 DISK10000  MAX_READ_CACHED_TRANSFER_SIZE=64 MAX_WRITE_CACHED_TRANSFER_SIZE=128"
                           " READAHEAD READ_CACHE NOWRITE_PROTECT preferred_path = other  enable_access_path=ALL ",
                           "add unit D26 DISK10000 WRITEBACK MAX_READ_CACHED_TRANSFER_SIZE=64 "
                           "MAX_WRITE_CACHED_TRANSFER_SIZE=128 READAHEAD READ_CACHE NOWRITE_PROTECT nopreferred_path "
                           " enable_access_path=ALL "}));
}

// "None" and "ALL" are whole values: a connection called HALL1 is a list of one.
TEST_F(VirtualDiskCreation, HostAccessValuesAreComparedWhole) {
  // After the rename a connection name contains ALL, so a substring test would mistake (HALL1) for
  // ALL.
  endpoint_.controller.Execute("", "rename HOST1 HALL1");
  const struct {
    const char* access;
    Lines lines;
  } kCases[] = {
      {"none", {"add unit D27 DISK10500 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT disable_access_path=ALL "}},
      {"all", {"add unit D27 DISK10500 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT enable_access_path=ALL "}},
      {"(HALL1)",
       {"add unit D27 DISK10500 WRITEBACK max=32 READAHEAD READ_CACHE NOWRITE_PROTECT disable_access_path=ALL ",
        "set unit D27  enable_access_path=(HALL1) "}},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    Request("JBOD", "DISK10500", {"DISK10500"}, "D27");
    // Lower-case none and all still select the ALL switches, so the comparison ignores case.
    request_.unit->Value(U::kHostAccess) = c.access;
    EXPECT_EQ(cmd_->AddUnit(*request_.unit, "JBOD"), 1) << c.access;
    EXPECT_EQ(Sent(), c.lines) << c.access;
    sim::SimUnit& added = Sim().units.back();
    // The simulator keeps None as the access for none, nothing for all, and the one connection for
    // (HALL1). That connection is granted by a separate set unit line after the unit is added with
    // access disabled.
    EXPECT_EQ(added.access, c.access[0] == '(' ? std::vector<std::string>{"HALL1"}
                            : c.access[0] == 'n' ? std::vector<std::string>{"None"}
                                                 : std::vector<std::string>{}) << c.access;
    // Removes D27 on the simulator so the next case can add it again.
    endpoint_.controller.Execute("", "delete D27");
  }
}

TEST_F(VirtualDiskCreation, AddUnitResendsWhileTheControllerAnswers8020) {
  Request("JBOD", "DISK10500", {"DISK10500"}, "D28");
  const std::string busy = "Error 8020: Unit creation in progress\r\n";
  // Three busy replies: the command resends, the fourth line succeeds, so four lines are sent and
  // 1 is returned.
  endpoint_.Inject("add unit", busy, 3);
  EXPECT_EQ(cmd_->AddUnit(*request_.unit, "JBOD"), 1);
  EXPECT_EQ(Sent().size(), 4u);
  // Removed on the simulator so the second run can create D28 again.
  endpoint_.controller.Execute("", "delete D28");

  endpoint_.ClearLines();
  // Eleven busy replies exhaust the resends: exactly 11 identical lines go out, then the box and
  // 0, so no twelfth line is sent.
  endpoint_.Inject("add unit", busy, 11);
  const std::string line = std::string("add unit D28 DISK10500 ") + kUnitSwitches;
  ui_.ExpectBox(CliBox(line, "Error 8020: Unit creation in progress"), IDOK, "Add Unit");
  EXPECT_EQ(cmd_->AddUnit(*request_.unit, "JBOD"), 0);
  EXPECT_EQ(Sent(), Lines(11, line));
}

TEST_F(VirtualDiskCreation, RestoreBuildersRecreateSetsPartitionsAndUnits) {
  S set;
  set.Value(S::kNameStart) = "R5";
  set.Value(S::kType) = "raidset";
  set.Value(S::kMemberNum) = "3";
  for (const char* member : {"DISK10500", "DISK20500", "DISK30500"}) set.members.push_back(CFieldPair("", member));
  set.Value(S::kPolicy) = "NOPOLICY";
  set.Value(S::kReconstruct) = "FAST";
  // With NOPOLICY the switch goes out bare, without policy=, after two spaces.
  EXPECT_EQ(cmd_->AddStorageset(set), 1);
  set.Value(S::kUsedByNum) = "3";
  // The empty second number makes CreatePartition skip that entry and its size 5, so only two
  // create_partition lines are sent, in list order.
  for (const char* number : {"1", "", "2"}) set.partition_numbers.push_back(CFieldPair("", number));
  for (const char* size : {"100000", "5", "200000"}) set.partition_sizes.push_back(CFieldPair("", size));
  // Three used_by slots match the three partition entries and kUsedByNum.
  set.used_by.resize(3);
  EXPECT_EQ(cmd_->CreatePartition(set), 1);
  U unit;
  unit.Value(U::kNameStart) = "D29";
  unit.Value(U::kUses) = "R5";
  // The enable and disable values become readahead_cache and nowriteback_cache, and
  // AddPartitionUnit follows its add line with "show D29".
  unit.Value(U::kPartition) = "enable";
  unit.Value(U::kPartitionNumber) = "2";
  unit.Value(U::kWritebackCache) = "disable";
  unit.Value(U::kReadaheadCache) = "enable";
  unit.Value(U::kCacheTransfer) = "32";
  unit.Value(U::kHostAccess) = "None";
  EXPECT_EQ(cmd_->AddPartitionUnit(unit, "raidset"), 1);
  EXPECT_EQ(Sent(), (Lines{"add raidset R5 DISK10500 DISK20500 DISK30500  NOPOLICY reconstruct=FAST",
                           "create_partition R5 blocks=100000", "create_partition R5 blocks=200000",
                           "add unit D29 R5 partition=2 nowriteback_cache max=32 readahead_cache disable_access_path=ALL ",
                           "show D29"}));
  // Nothing listed, nothing sent.
  endpoint_.ClearLines();
  S empty;
  empty.Value(S::kNameStart) = "R5";
  empty.Value(S::kUsedByNum) = "1";
  empty.used_by.resize(1);
  empty.partition_numbers.resize(1);
  // A single entry with an empty number sends nothing yet still returns 1.
  EXPECT_EQ(cmd_->CreatePartition(empty), 1);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vrel::test
