/*
 * Checks the lookup helpers that answer questions about a parsed subsystem model. They find
 * devices, units, storagesets and remote copy sets by name or position, read a set's type and
 * state, and decide whether units are usable or fit to be log units. SetUp feeds fixed controller
 * replies through each CSubsystemData parser, so every test starts from the same six units and six
 * devices. Several tests then overwrite single field values in the model to steer one branch of a
 * lookup. Two free tests cover the helpers that split unit names and map state words to display
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Lookups.h"
#include "model/SubsystemData.h"

namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;
using C = CControllerRecord;

// Reply for THIS controller, which SetUp parses under the object name "this";
// TopControllerDependsOnFamilyAndScsiId reads the family "80" taken from it and then overwrites
// that value together with the SCSI ID.
const char* const kThisReply = R"(Controller:
        VRC80 VS80200291 Software V85S-0, Hardware E11
        NODE_ID          = 5000-1FE1-0000-0D60
        ALLOCATION_CLASS = 0
        SCSI_VERSION     = SCSI-3
        Not configured for dual-redundancy
        Device Port SCSI address 7
        Time: 10-MAR-2025 12:00:00
        Tessaly LUN is lun 0 (IDENTIFIER = 99)
Host PORT_1:
        Reported PORT_ID = 5000-1FE1-0000-0D61
        PORT_1_TOPOLOGY = FABRIC (fabric up)
        PORT_1_AL_PA = 01 (01 negotiated)
Host PORT_2:
        Reported PORT_ID = 5000-1FE1-0000-0D71
        PORT_2_TOPOLOGY = FABRIC (fabric up)
        PORT_2_AL_PA = 71 (71 negotiated)
        REMOTE_COPY = BUILDING1
Cache:
        512 megabyte write cache, version 0022
)";

// Two devices share port 2 target 0 and two share a name; the partitioned disk holds D7 and
// D8; "partition1" is a device whose name begins with that word.
const char* const kDevices = R"(Name          Type          Port Targ  Lun                     Used by
------------------------------------------------------------------------------

DISK10000     disk             1    0    0                     R1
        Switches:
          NOTRANSPORTABLE
        Size: 17773524 blocks
DISK20000     disk             2    0    0                     R1
        Switches:
          TRANSPORTABLE
        Size: 17773524 blocks
DISK20000     disk             2    1    0
        Switches:
          TRANSPORTABLE
        Size: 17773524 blocks
DISK21000     disk             2    0    0                     S3
        Switches:
          NOTRANSPORTABLE
        Size: 17773524 blocks
DISK30300     disk             3    3    0                     D7
                                                               D8
        Switches:
          NOTRANSPORTABLE
        Size: 17773524 blocks
        Partitions:
          Partition number        Size               Starting Block     Used by
          ---------------------------------------------------------------------
            1             8000000 (   4096.00 MB)           0          D7
            2             8000000 (   4096.00 MB)     8000000          D8
partition1    disk             4    0    0
        Switches:
          NOTRANSPORTABLE
        Size: 17773524 blocks
)";

// Six storagesets, indexed 0 to 5 in this order: R1, M1, S3, DVGRPSM1, P1 and FAILEDSET. S3's
// State is BAD, P1 has two partition rows with no user, and FAILEDSET carries only the AUTOSPARE
// switch, which GetFailedsetAutospare reports as "enable".
const char* const kStoragesets = R"(Name          Storageset                     Uses             Used by
------------------------------------------------------------------------------

R1            raidset                         DISK10000        D1
                                              DISK20000
        Switches:
          CHUNKSIZE = 256 blocks
        State:
          NORMAL
        Size:             35546000 blocks
M1            mirrorset                       DISK30100        D3
                                              DISK40100
        Switches:
          COPY (priority) = NORMAL
        State:
          NORMAL
        Size:             17773000 blocks
S3            stripeset                       DISK21000        D5
        Switches:
          CHUNKSIZE = 128 blocks
        State:
          BAD
        Size:             35546000 blocks
DVGRPSM1      concatset                       S3
        State:
          NORMAL
        Size:             35546000 blocks
P1            raidset                         DISK50000
        Switches:
          CHUNKSIZE = 64 blocks
        State:
          NORMAL
        Size:             35546000 blocks
        Partitions:
          Partition number        Size               Starting Block     Used by
          ---------------------------------------------------------------------
            1             8000000 (   4096.00 MB)           0
            2             8000000 (   4096.00 MB)     8000000
FAILEDSET     failedset
        Switches:
          AUTOSPARE
)";

// Six units with D1 listed twice, at index 0 and index 5, so the lookups that return the first
// match answer 0. D9 uses "r1" in lower case, which GetUnitStorageset does not match to R1. D5's
// snapshot line makes UnitHasSnapshot true for it.
const char* const kUnits = R"(    LUN                                      Uses             Used by
------------------------------------------------------------------------------

  D1                                         R1               RC1
        LUN ID: 6000-0001
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        WRITEBACK_CACHE
        Access:
                ALL
        State:
          ONLINE to this controller
  D3                                         M1
        LUN ID: 6000-0003
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        NOWRITEBACK_CACHE
        Access:
                None
        State:
          ONLINE to this controller
  D5                                         S3               OTHERUSER
        LUN ID: 6000-0005
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        WRITEBACK_CACHE
        Access:
                ALL
        State:
          ONLINE to this controller
        Snapshot of unit D1
  D7                                         DISK30300 (partition)
        LUN ID: 6000-0007
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        WRITEBACK_CACHE
        Access:
                ALL
        State:
          ONLINE to this controller
  D9                                         r1
        LUN ID: 6000-0009
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        WRITEBACK_CACHE
        Access:
                ALL
        State:
          ONLINE to this controller
  D1                                         DISK20000
        LUN ID: 6000-0011
        Switches:
          RUN                    NOWRITE_PROTECT        READ_CACHE
          READAHEAD_CACHE        WRITEBACK_CACHE
        Access:
                ALL
        State:
          ONLINE to this controller
)";

// The only remote copy set, RC1, lists its unit as "d1" in lower case, yet the lookups still tie
// it to unit D1.
const char* const kRemoteCopies = R"(Name                    Uses             Used by
------------------------------------------------------------------------------

RC1                     remote copy      d1
        Reported LUN ID: 6000-0101
        Initiator (BUILDING1\D1) is ONLINE
        No targets
)";

// AS1 holds RC1 as its member and names D3 as its log unit, which is what IsAssociationLogUnit
// compares against.
const char* const kAssociations = R"(Name          Association       Uses              Used by
------------------------------------------------------------------------------

AS1           association       RC1
        Switches:
          NOFAIL_ALL
          ORDER_ALL
          LOG_UNIT = D3
)";

// The second connection, REMOTE1, has the operating system PPRC_target; together with THIS
// controller's REMOTE_COPY node it makes HasRemoteCopyConnections true.
const char* const kConnections = R"(Connection                                                                Unit
   Name      Operating system    Controller  Port    Address    Status    Offset

HOSTA          WINNT          THIS      1    offline                0
           HOST_ID=1000-0000-C920-0001         ADAPTER_ID=1000-0000-C920-0002
REMOTE1        PPRC_target    THIS      2    offline                0
           HOST_ID=1000-0000-C920-0003         ADAPTER_ID=1000-0000-C920-0004
)";

// gtest builds a new fixture for every test, so values one test overwrites in the model never
// reach the next test.
class LookupsTest : public ::testing::Test {
 protected:
  // The ASSERTs stop a test before its own checks run if the device or unit reply no longer parses
  // into six records.
  void SetUp() override {
    data_.ParseController(kThisReply, "this");
    data_.ParseHostConnections(kConnections);
    data_.ParseDevices(kDevices);
    data_.ParseStoragesets(kStoragesets);
    data_.ParseUnits(kUnits);
    data_.ParseRemoteCopySets(kRemoteCopies);
    data_.ParseAssociations(kAssociations);
    ASSERT_EQ(Model()->UnitCount(), 6);
    ASSERT_EQ(Model()->DeviceCount(), 6);
  }

  // Root record of data_, passed as the first argument to every lookup.
  CSubsystemRecord* Model() { return data_.GetRecord(); }
  // Index of the first unit whose name matches exactly, or -1 when there is none.
  int Unit(const char* name) { return FindUnitByName(Model(), name); }
  // Finds the storageset index through GetStoragesetType, which matches names ignoring case; the
  // type and state outputs are discarded here.
  int Set(const char* name) {
    int type = -1, state = -1;
    return GetStoragesetType(Model(), name, type, state);
  }
  // Dereferences without a check, so the name must belong to a parsed unit.
  CUnitRecord& UnitRecord(const char* name) { return *Model()->Unit(Unit(name)); }
  // Dereferences without a check, so the name must belong to a parsed storageset.
  CStoragesetRecord& SetRecord(const char* name) { return *Model()->Storageset(Set(name)); }

  // Parsed model behind the helpers above; some tests reparse one reply into it to empty that part
  // of the model.
  CSubsystemData data_;
};

// FindDeviceByName compares names case sensitively. It cuts the query at "partition" only when
// that word does not begin the query, and it returns the later index when two devices share a
// name. Example: "DISK10000partition" is cut to DISK10000 and finds index 0, while "DISK10000
// partition" keeps its blank and finds nothing.
TEST_F(LookupsTest, DeviceByNameCutsAtPartitionAfterTheStartAndTakesTheLastMatch) {
  const struct {
    const char* name;
    int index;
  } kCases[] = {
      {"DISK10000", 0},
      {"DISK10000partition", 0},
      {"DISK10000 partition", -1},  // the blank stays part of the name
      {"DISK20000", 2},             // two of that name: the later one
      {"disk10000", -1},            // exact case
      {"partition1", 5},            // "partition" at the start is no cut
      {"", -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(FindDeviceByName(Model(), c.name), c.index) << c.name;
  // A null model yields -1.
  EXPECT_EQ(FindDeviceByName(nullptr, "DISK10000"), -1);
}

// Port 2 target 0 is shared by DISK20000 at index 1 and DISK21000 at index 3, and the lookup
// answers 3. The unit lookup instead returns the first D1, index 0, not the second one at index 5.
TEST_F(LookupsTest, PortTargetTakesTheLastMatchAndUnitNameTheFirst) {
  EXPECT_EQ(FindDeviceByPortTarget(Model(), 2, 0), 3);
  EXPECT_EQ(FindDeviceByPortTarget(Model(), 3, 3), 4);
  EXPECT_EQ(FindDeviceByPortTarget(Model(), 6, 15), -1);
  EXPECT_EQ(FindUnitByName(Model(), "D1"), 0);
  // FindUnit takes a CString and gives the same answer as FindUnitByName.
  EXPECT_EQ(FindUnit(Model(), CString("D1")), 0);
  // Unit names compare case sensitively, so "d1" finds nothing.
  EXPECT_EQ(FindUnitByName(Model(), "d1"), -1);
  EXPECT_EQ(FindUnitByName(Model(), "D2"), -1);
}

// GetStoragesetType matches the name ignoring case and returns the set's index. It writes the type
// code and derives the state from Set_Status. An unknown name still writes kSingleDisk and kGood
// and returns -1.
TEST_F(LookupsTest, StoragesetTypeIgnoresCaseOfTheNameAndTakesItsStatus) {
  const struct {
    const char* name;
    int index;
    int type;
  } kCases[] = {
      {"R1", 0, StorageType::kRaidset},
      {"r1", 0, StorageType::kRaidset},
      {"m1", 1, StorageType::kMirrorset},
      {"S3", 2, StorageType::kStripeset},
      {"DVGRPSM1", 3, StorageType::kConcatStripeset},
      {"NOSUCH", -1, StorageType::kSingleDisk},
  };
  for (const auto& c : kCases) {
    // Both outputs start at 99, so the checks prove that every case, hit or miss, writes them.
    int type = 99, state = 99;
    EXPECT_EQ(GetStoragesetType(Model(), c.name, type, state), c.index) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    // Each set here keeps its default status "good", so the state is kGood even for S3, whose
    // State line reads BAD.
    EXPECT_EQ(state, StorageState::kGood) << c.name;
  }
  // "Set_Status" decides, not "Set_State" (S3's is BAD).
  const struct {
    const char* status;
    int state;
  } kStatuses[] = {{"reduced", 1}, {"reconstructing", 2}, {"failed", 3}, {"Failed", 77}, {"odd", 77}};
  for (const auto& c : kStatuses) {
    // Overwriting S3's status before each call tests the mapping without parsing again.
    SetRecord("S3").Value(S::kStatus) = c.status;
    int type = 77, state = 77;
    GetStoragesetType(Model(), "S3", type, state);
    EXPECT_EQ(state, c.state) << c.status;
  }
  // A type outside the codes leaves the output as it was.
  int type = 77, state = 77;
  // The lower-case name still finds FAILEDSET, at index 5.
  EXPECT_EQ(GetStoragesetType(Model(), "failedset", type, state), 5);  // FAILEDSET
  EXPECT_EQ(type, 77);
}

// GetUnitStorageset looks up the set named by the unit's Uses value, comparing case sensitively,
// and derives the state from Set_State. A unit whose Uses names no set is reported as a single
// good disk with the index -1.
TEST_F(LookupsTest, UnitStoragesetComparesUsesExactlyAndReadsSetState) {
  int type = 99, state = 99;
  EXPECT_EQ(GetUnitStorageset(Model(), Unit("D1"), type, state), 0);
  EXPECT_EQ(type, StorageType::kRaidset);
  EXPECT_EQ(state, 99);  // NORMAL is none of the state words
  // D5 uses S3, which sits at index 2.
  EXPECT_EQ(GetUnitStorageset(Model(), Unit("D5"), type, state), 2);
  EXPECT_EQ(state, StorageState::kFailed);  // BAD
  for (const char* single : {"D7", "D9"}) {  // a device; "r1" is not R1 here
    // Resetting both outputs makes the single-disk case prove that it writes them.
    type = state = 99;
    EXPECT_EQ(GetUnitStorageset(Model(), Unit(single), type, state), -1) << single;
    EXPECT_EQ(type, StorageType::kSingleDisk);
    EXPECT_EQ(state, StorageState::kGood);
  }
  // Set_State words compare ignoring case: Good gives 0, INOPERATIVE and failed give 3, Reduced
  // gives 1 and RECONSTRUCTING gives 2. NORMAL matches none of them and leaves the preset 42.
  const struct {
    const char* word;
    int state;
  } kStates[] = {{"Good", 0}, {"INOPERATIVE", 3}, {"failed", 3}, {"Reduced", 1},
                 {"RECONSTRUCTING", 2}, {"NORMAL", 42}};
  for (const auto& c : kStates) {
    // D1 uses R1, so R1's state decides D1's result.
    SetRecord("R1").Value(S::kState) = c.word;
    state = 42;
    GetUnitStorageset(Model(), Unit("D1"), type, state);
    EXPECT_EQ(state, c.state) << c.word;
  }
}

// FindDeviceUsedBy compares each used-by entry whole, so "D" matches neither D7 nor D8. It reads
// only as many entries as the device's count field allows.
TEST_F(LookupsTest, UsedByLookupsMatchWholeEntries) {
  // D8 is the second used-by entry of DISK30300, which is device 4.
  EXPECT_EQ(FindDeviceUsedBy(Model(), "D8"), 4);
  // R1 appears in the lists of DISK10000 (index 0) and DISK20000 (index 1), and the answer is 0.
  EXPECT_EQ(FindDeviceUsedBy(Model(), "R1"), 0);
  EXPECT_EQ(FindDeviceUsedBy(Model(), "D"), -1);
  // A DVGRPSM name stands for its set's first member.
  EXPECT_EQ(GetFirstSetMember(Model(), "dvgrpsm1"), "S3");
  // DVGRPSM1 resolves to S3, and S3 appears in the used-by list of DISK21000, device 3.
  EXPECT_EQ(FindDeviceUsedBy(Model(), "DVGRPSM1"), 3);
  EXPECT_EQ(GetFirstSetMember(Model(), "NOSUCH"), "");
  // A count of "0" hides whatever the list holds.
  Model()->Device(4)->Value(D::kUsedByNum) = "0";
  EXPECT_EQ(FindDeviceUsedBy(Model(), "D8"), -1);

  // The position in the list, not the set's index.
  EXPECT_EQ(FindSetUsedByIndex(Model(), "D3"), 0);
  // Writing slot 1 directly relies on P1's used-by list already having at least two entries.
  SetRecord("P1").used_by[1].value = "D12";
  // The result is 1, the slot within P1's list, although P1 itself is storageset 4.
  EXPECT_EQ(FindSetUsedByIndex(Model(), "D12"), 1);
  // Matching is case sensitive here.
  EXPECT_EQ(FindSetUsedByIndex(Model(), "d12"), -1);
}

// The remote copy lookups link RC1 to unit D1 although the reply spells the unit "d1". An index of
// -1 gives -1 from the finders and 0 from the yes-or-no question.
TEST_F(LookupsTest, RemoteCopyLookupsIgnoreCase) {
  EXPECT_EQ(FindRemoteCopySetOfUnit(Model(), Unit("D1")), 0);
  EXPECT_EQ(FindRemoteCopySetOfUnit(Model(), Unit("D3")), -1);
  EXPECT_EQ(FindRemoteCopySetOfUnit(Model(), -1), -1);
  EXPECT_EQ(FindUnitOfRemoteCopySet(Model(), 0), 0);
  EXPECT_EQ(FindUnitOfRemoteCopySet(Model(), -1), -1);
  // The set name matches ignoring case, and the Uses value comes back as stored, in lower case.
  EXPECT_EQ(GetRemoteCopySetUnit(Model(), "rc1"), "d1");
  // An unknown set yields an empty string.
  EXPECT_EQ(GetRemoteCopySetUnit(Model(), "RC2"), "");
  EXPECT_EQ(IsUnitInRemoteCopySet(Model(), Unit("D1")), 1);
  EXPECT_EQ(IsUnitInRemoteCopySet(Model(), Unit("D5")), 0);
  EXPECT_EQ(IsUnitInRemoteCopySet(Model(), -1), 0);
}

TEST_F(LookupsTest, FailedsetAutospareIsABlankWithoutAFailedset) {
  // FAILEDSET's AUTOSPARE switch was stored as "enable".
  EXPECT_EQ(GetFailedsetAutospare(Model()), "enable");
  // An empty storageset reply leaves no sets at all, so FAILEDSET is gone.
  data_.ParseStoragesets("");
  // With no failedset the answer is a single blank, not an empty string.
  EXPECT_EQ(GetFailedsetAutospare(Model()), " ");
}

TEST_F(LookupsTest, UnitQuestions) {
  // AS1 names D3 as its log unit.
  EXPECT_EQ(IsAssociationLogUnit(Model(), Unit("D3")), 1);
  EXPECT_EQ(IsAssociationLogUnit(Model(), Unit("D1")), 0);
  // After the stored log unit is lower-cased, the exact comparison with D3 fails.
  Model()->associations.Lookup("AS1")->Value(CAssociation::kLog) = "d3";
  EXPECT_EQ(IsAssociationLogUnit(Model(), Unit("D3")), 0);  // exact
  // This reply empties the association map, so no unit is a log unit any more.
  data_.ParseAssociations("No ASSOCIATIONS\r\n");
  EXPECT_EQ(IsAssociationLogUnit(Model(), Unit("D3")), 0);

  // D1 is used by its remote copy set, D5 by another object, D3 by nothing.
  EXPECT_EQ(IsUnitUsedByOther(Model(), Unit("D1")), 0);
  // D5's Used by entry, OTHERUSER, is not a remote copy set.
  EXPECT_EQ(IsUnitUsedByOther(Model(), Unit("D5")), 1);
  EXPECT_EQ(IsUnitUsedByOther(Model(), Unit("D3")), 0);
  EXPECT_EQ(IsUnitUsedByOther(Model(), -1), 0);

  // D5 carries the line "Snapshot of unit D1" in the units reply.
  EXPECT_EQ(UnitHasSnapshot(Model(), Unit("D5")), 1);
  EXPECT_EQ(UnitHasSnapshot(Model(), Unit("D1")), 0);
  EXPECT_EQ(UnitHasSnapshot(Model(), -1), 0);

  // The DISK20000 devices are TRANSPORTABLE and DISK10000 is NOTRANSPORTABLE; an unknown name
  // gives 0.
  EXPECT_EQ(IsJbodDeviceTransportable(Model(), "DISK20000"), 1);
  EXPECT_EQ(IsJbodDeviceTransportable(Model(), "DISK10000"), 0);
  EXPECT_EQ(IsJbodDeviceTransportable(Model(), "NOSUCH"), 0);
}

// IsUnitUsable refuses a unit whose storageset or device has failed. For a raidset such as R1 it
// also needs a chunk size of at least 64, where 63 and an empty value both fail.
TEST_F(LookupsTest, UsableUnitsNeedAStateOtherThanFailedAndStripesOf64Blocks) {
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D1")), 1);   // raidset, chunk 256
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D5")), 0);   // stripeset in state BAD
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D7")), 1);   // single disk, good
  EXPECT_EQ(IsUnitUsable(Model(), -1), 0);
  const struct {
    const char* chunk;
    int usable;
  } kChunks[] = {{"63", 0}, {"64", 1}, {"", 0}};
  for (const auto& c : kChunks) {
    // D1 uses R1, so R1's chunk size decides D1's answer.
    SetRecord("R1").Value(S::kChunksize) = c.chunk;
    EXPECT_EQ(IsUnitUsable(Model(), Unit("D1")), c.usable) << c.chunk;
  }
  // A chunk size of 16 is below the limit a raidset needs.
  SetRecord("M1").Value(S::kChunksize) = "16";
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D3")), 1);  // mirrorsets ignore the chunk size
  // INOPERATIVE counts as a failed state.
  SetRecord("M1").Value(S::kState) = "INOPERATIVE";
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D3")), 0);
  // Device 4 is DISK30300, which D7 uses, so a bad device status makes the single-disk unit
  // unusable.
  Model()->Device(4)->Value(D::kStatus) = "bad";
  EXPECT_EQ(IsUnitUsable(Model(), Unit("D7")), 0);

  EXPECT_EQ(IsRemoteCopySetUnitUsable(Model(), 0), 0);  // its unit D1 has chunk "" now
  // A chunk size of 128 is above the limit, so RC1's unit D1 becomes usable again.
  SetRecord("R1").Value(S::kChunksize) = "128";
  EXPECT_EQ(IsRemoteCopySetUnitUsable(Model(), 0), 1);
  // An index of -1 gives 0.
  EXPECT_EQ(IsRemoteCopySetUnitUsable(Model(), -1), 0);
}

// IsLogUnitCandidate needs every one of these: the unit is online and used by nothing, is not
// partitioned, has writeback off, is running and writable, has read and readahead caches on, and
// has host access none. D1, which sits on a raidset, fails.
TEST_F(LookupsTest, LogUnitCandidateNeedsEveryCondition) {
  EXPECT_EQ(IsLogUnitCandidate(Model(), Unit("D3")), 1);
  EXPECT_EQ(IsLogUnitCandidate(Model(), Unit("D1")), 0);  // a raidset
  EXPECT_EQ(IsLogUnitCandidate(Model(), -1), 0);
  const struct {
    U::Field field;
    const char* value;
  } kBreaks[] = {
      {U::kState, "available"},    {U::kUsedBy, "RC9"},          {U::kPartition, "ENABLE"},
      {U::kWritebackCache, "enable"}, {U::kRunState, "disable"}, {U::kWriteProtect, "enable"},
      {U::kReadCache, "disable"},  {U::kReadaheadCache, "disable"}, {U::kHostAccess, "ALL"},
  };
  // Each row breaks one field, checks that the unit is refused, then restores the value, so the
  // next row tests only its own field.
  for (const auto& c : kBreaks) {
    CUnitRecord& unit = UnitRecord("D3");
    // Copy of the value, taken before the overwrite.
    const CString kept = unit.Value(c.field);
    unit.Value(c.field) = c.value;
    EXPECT_EQ(IsLogUnitCandidate(Model(), Unit("D3")), 0) << unit.Pair(c.field).name.GetString();
    unit.Value(c.field) = kept;
  }
  // Upper-case NONE and ONLINE still pass.
  UnitRecord("D3").Value(U::kHostAccess) = "NONE";
  UnitRecord("D3").Value(U::kState) = "ONLINE";
  EXPECT_EQ(IsLogUnitCandidate(Model(), Unit("D3")), 1);  // values compared ignoring case
}

TEST_F(LookupsTest, RemoteCopyConnectionsNeedANodeAndAPprcConnection) {
  EXPECT_EQ(HasRemoteCopyConnections(Model()), 1);  // "PPRC_target" ignoring case
  // Host connection 1 is REMOTE1; making it a plain host leaves no PPRC connection.
  Model()->HostConnection(1)->Value(CHostConnectionRecord::kOperatingSystem) = "WINNT";
  EXPECT_EQ(HasRemoteCopyConnections(Model()), 0);
  // The operating system pprc_initiator also counts.
  Model()->HostConnection(1)->Value(CHostConnectionRecord::kOperatingSystem) = "pprc_initiator";
  EXPECT_EQ(HasRemoteCopyConnections(Model()), 1);
  // A node of NONE counts as no node, whatever the connections hold.
  Model()->Controller(CSubsystemRecord::kThis)->Value(C::kRemoteCopyNode) = "NONE";
  EXPECT_EQ(HasRemoteCopyConnections(Model()), 0);
  EXPECT_EQ(HasRemoteCopyConnections(nullptr), 0);
}

TEST_F(LookupsTest, TopControllerDependsOnFamilyAndScsiId) {
  C& self = *Model()->Controller(CSubsystemRecord::kThis);
  EXPECT_EQ(self.Value(C::kFamily), "80");
  const struct {
    const char* family;
    const char* id;
    int top;
  } kCases[] = {{"80", "7", 0}, {"80", "6", 1}, {"70", "7", 0}, {"70", "0", 1},
                {"40", "7", 1}, {"40", "6", 0}, {"", "7", 1}};
  for (const auto& c : kCases) {
    self.Value(C::kFamily) = c.family;
    self.Value(C::kScsiId) = c.id;
    // The stored object name is "this", so the name "THIS" matches ignoring case.
    EXPECT_EQ(IsTopController(Model(), "THIS"), c.top) << c.family << " " << c.id;
  }
  // The answer is -1 when no controller carries the name.
  EXPECT_EQ(IsTopController(Model(), "nobody"), -1);
  // When both records carry the name, the second one's answer stands.
  C& other = *Model()->Controller(CSubsystemRecord::kOther);
  other.Value(C::kObject) = "this";
  other.Value(C::kFamily) = "40";
  other.Value(C::kScsiId) = "6";
  self.Value(C::kScsiId) = "7";
  // THIS now has an empty family at ID 7, which alone would answer 1. The other record, family 40
  // at ID 6, answers 0, and that 0 is the result.
  EXPECT_EQ(IsTopController(Model(), "this"), 0);
}

// UnitNameToTargetLun reads the digits after the leading letter. D5 gives target 0 and LUN 5,
// D1203 gives 12 and 3, D123 gives 1 and 3, and D1234567 gives 1 and 7. A name with no digits
// gives 0 and 0.
TEST(UnitNameToTargetLunTest, SplitsByLength) {
  const struct {
    const char* name;
    int target;
    int lun;
  } kCases[] = {{"D5", 0, 5}, {"D1203", 12, 3}, {"D12", 1, 2}, {"D123", 1, 3},
                {"DX", 0, 0}, {"D", 0, 0},      {"", 0, 0},    {"D1234567", 1, 7}};
  for (const auto& c : kCases) {
    int lun = -1, target = -1;
    // The outputs come in the order LUN first, then target.
    UnitNameToTargetLun(c.name, lun, target);
    EXPECT_EQ(target, c.target) << c.name;
    EXPECT_EQ(lun, c.lun) << c.name;
  }
}

// Words that no row matches come back unchanged: "spare" stays "spare" while "SPARESET" maps to
// Spare. The empty word gives the empty text.
TEST(StateDisplayTextTest, FirstRowThatMatchesIgnoringCase) {
  const struct {
    const char* word;
    const char* text;
  } kCases[] = {
      {"Normal", "Good"},           {"inoperative", "Failed"},      {"REDUCED", "Reduced"},
      {"reconstruct", "Reconstructing"}, {"RECONSTRUCTING", "Reconstructing"},
      {"Initializing", "Initializing"}, {"available", "Good"},      {"Online", "Good"},
      {"OFFLINE", "Good"},          {"good", "Good"},               {"Bad", "Failed"},
      {"SPARESET", "Spare"},        {"failedset", "Failed"},        {"NORMALIZING", "Reconstructing"},
      {"no volume mounted", "Failed"}, {"RAID10", "RAID0+1"},      {"raidset", "RAID3/5"},
      {"Mirrorset", "RAID1"},       {"Stripeset", "RAID0"},         {"JBOD", "JBOD"},
      {"copying", "Copying"},       {"FAILSAFE LOCKED", "Failed"},  {"spare", "spare"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(StateDisplayText(c.word), c.text) << c.word;
}

}  // namespace
