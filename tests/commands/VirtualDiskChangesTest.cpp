/*
 * Tests how CConfigCmd applies an edited virtual disk, and how it deletes and re-adds units,
 * against the simulated controller of ControllerFixture. The VirtualDiskChanges fixture blanks a
 * storageset record and a unit record so that only the fields a test fills count as changes, then
 * passes both to ApplyVirtualDiskSettings. Plain switch changes become set lines, and a raid10
 * policy goes to each member mirrorset. A chunk size change deletes every unit on the set,
 * initializes it again, recreates its partitions and adds each unit back, restoring access,
 * identifier and write protection. Later tests cover ReAddUnit resends and DeleteVirtualDisk on
 * disks, sets, nested sets and partitions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/commands/ControllerFixture.h"
#include "model/Lookups.h"

namespace vrel::test {
namespace {

using S = CStoragesetRecord;
using U = CUnitRecord;

// Keeps one set record and one unit record that each test edits and applies; Edit must run before
// fields are filled, since it resets both.
class VirtualDiskChanges : public ControllerFixture {
 protected:
  // An edit of the unit on its set with nothing changed.
  void Edit(const char* unit, const char* set, const char* type = "") {
    set_ = S();
    unit_ = U();
    // Emptying every field, not only default-constructing, is what makes an untouched field read
    // as unchanged; AnEmptyEditSendsNothing relies on it.
    for (auto& field : set_.Fields()) field.value.Empty();
    for (auto& field : unit_.Fields()) field.value.Empty();
    unit_.Value(U::kNameStart) = unit;
    set_.Value(S::kNameStart) = set;
    set_.Value(S::kType) = type;
  }
  // Returns the settings call's code: 1 when lines went through; 0 when nothing was sent, a value
  // was not understood or a refused deletion stopped a chunk size change; and -1 when a line
  // failed.
  int Apply() { return cmd_->ApplyVirtualDiskSettings(set_, unit_); }

  S set_;
  U unit_;
};

// Each row fills one unit field (unit true) or one set field of a fresh D3-on-M1 edit and expects
// that single line. "none" turns the preferred path into NOPREFERRED_PATH, "NONE" turns the
// identifier into noidentifier, and several lines keep a trailing space.
TEST_F(VirtualDiskChanges, EachChangedValueSendsItsSetter) {
  const struct {
    bool unit;
    int field;
    const char* value;
    const char* line;
  } kCases[] = {
      {true, U::kWriteProtect, "enable", "set D3 write_protect"},
      {true, U::kWriteProtect, "disable", "set D3 nowrite_protect"},
      {true, U::kWritebackCache, "Enable", "set D3 writeback_cache "},
      {true, U::kReadCache, "disable", "set D3 noread_cache "},
      {true, U::kReadaheadCache, "disable", "set D3 noreadahead_cache "},
      {true, U::kPreferredPath, "Other", "set D3 PREFERRED_PATH = other"},
      {true, U::kPreferredPath, "none", "set D3 NOPREFERRED_PATH"},
      {true, U::kIdentifier, "7", "set D3 identifier = 7 "},
      {true, U::kIdentifier, "NONE", "set D3 noidentifier"},
      {true, U::kCacheTransfer, "64", "set D3 maximum_cached_transfer=64"},
      {true, U::kReadCacheTransfer, "64", "set D3 max_read_cached_transfer_size=64"},
      {true, U::kWriteCacheTransfer, "64", "set D3 max_write_cached_transfer_size=64"},
      {true, U::kAccessId, "ALL", "set D3 access_id=ALL"},
      {false, S::kPolicy, "BEST_FIT", "set M1 policy=BEST_FIT"},
      {false, S::kPolicy, "nopolicy", "set M1 nopolicy "},
      {false, S::kCopy, "FAST", "set M1 copy=FAST"},
      {false, S::kReadSource, "ROUND_ROBIN", "set M1 read_source=ROUND_ROBIN"},
  };
  for (const auto& c : kCases) {
    Edit("D3", "M1", "mirrorset");
    // The table stores fields as int so one column can hold both records' enums; the cast picks
    // the record's own enum.
    if (c.unit) unit_.Value(static_cast<U::Field>(c.field)) = c.value;
    else set_.Value(static_cast<S::Field>(c.field)) = c.value;
    endpoint_.ClearLines();
    EXPECT_EQ(Apply(), 1) << c.line;
    EXPECT_EQ(Sent(), Lines{c.line});
  }
  // The reconstruct rate is set before and after the other switches.
  Edit("D1", "R1", "raidset");
  set_.Value(S::kReconstruct) = "FAST";
  endpoint_.ClearLines();
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set R1 reconstruct=FAST", "set R1 reconstruct=FAST"}));
  // Several caches in one line.
  Edit("D3", "M1");
  unit_.Value(U::kWritebackCache) = "disable";
  unit_.Value(U::kReadaheadCache) = "enable";
  endpoint_.ClearLines();
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set D3 nowriteback_cache  readahead_cache "}));
}

TEST_F(VirtualDiskChanges, AnEmptyEditSendsNothing) {
  // Nothing is filled beyond the names and type, so 0 comes back and no line is sent.
  Edit("D3", "M1", "mirrorset");
  EXPECT_EQ(Apply(), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(VirtualDiskChanges, AFailedSetterEndsTheOperationWithItsCaption) {
  Edit("D3", "M1", "mirrorset");
  unit_.Value(U::kWriteProtect) = "enable";
  // Two changes: the write-protect line fails first, so the cache transfer line is never sent.
  unit_.Value(U::kCacheTransfer) = "64";
  endpoint_.Inject("set D3 write_protect", "Error 4000: refused\r\n");
  ui_.ExpectBox(CliBox("set D3 write_protect", "Error 4000: refused"), IDOK, "Configure Write Protect");
  EXPECT_EQ(Apply(), -1);
  EXPECT_EQ(Sent(), (Lines{"set D3 write_protect"}));

  Edit("D3", "M1", "mirrorset");
  // An unknown preferred path value is caught before sending; its box has its own caption and the
  // call returns 0, not -1.
  unit_.Value(U::kPreferredPath) = "sideways";
  ui_.ExpectBox("Unknown preferred path param", IDOK, "Set Virtual Disk Proberties");
  EXPECT_EQ(Apply(), 0);
}

// A reply the connection screens out after its own box, and a line too long to send, are
// said in the setter's box: the command, cut to its first 200 characters, and why no usable
// reply came.
TEST_F(VirtualDiskChanges, ScreenedRepliesAndOverlongLinesAreSaidInTheSettersBox) {
  const std::string identifier(2000, '7');
  const std::string long_line = "set D3 identifier = " + identifier + " ";
  const struct {
    int field;
    const char* value;
    const char* reply;
    const char* screen_box;
    std::string box;
    const char* caption;
  } kCases[] = {
      {U::kWriteProtect, "enable", "Error: communication failure\r\n",
       "The connection to the subsystem has been lost.  Please close this Oriel.  You need to restart this "
       "application in order to reestablish connection.",
       "CLI command: set D3 write_protect\n Error: Command Execution Error: [no usable reply came to \"set D3 "
       "write_protect\": the agent reported that the connection to the subsystem is lost]",
       "Configure Write Protect"},
      {U::kAccessId, "ALL", "WARNING: Unable to open device\r\n",
       "There is a problem communicating with the controller/subsystem.  Please consult the User Guide for "
       "corrective action.",
       "Command Execution Error: [no usable reply came to \"set D3 access_id=ALL\": the agent could not open the "
       "controller's device]",
       "Virtual Disk Settings"},
      {U::kIdentifier, identifier.c_str(), nullptr, nullptr,
       "CLI command: " + long_line.substr(0, 200) +
           "...\n Error: Command Execution Error: [the command is longer than 1024 characters and was not sent]",
       "Virtual Disk Settings"},
  };
  for (const auto& c : kCases) {
    Edit("D3", "M1", "mirrorset");
    unit_.Value(static_cast<U::Field>(c.field)) = c.value;
    // The reply is given to lines starting with "set D3"; the overlong row has none because its
    // line is never sent.
    if (c.reply) endpoint_.Inject("set D3", c.reply);
    // The connection shows its own box first, under its fixed caption, and the setter's box
    // follows.
    if (c.screen_box) ui_.ExpectBox(c.screen_box, IDOK, "Dravelin Tessaly");
    ui_.ExpectBox(c.box, IDOK, c.caption);
    EXPECT_EQ(Apply(), -1) << c.caption;
  }
}

// The policy of a raid10 set is set on each of its mirrorsets, each stopped and run again
// first; a change of no mirrorset switch stops none of them.
TEST_F(VirtualDiskChanges, Raid10MirrorsetsRestartOnlyForTheirOwnSwitches) {
  // D4 sits on S2, a raid10 set whose members M2 and M3 are mirrorsets; the member list decides
  // where the policy goes.
  Edit("D4", "S2", "raid10");
  set_.Value(S::kMemberNum) = "2";
  set_.members = {CFieldPair("", "M2"), CFieldPair("", "M3")};
  set_.Value(S::kPolicy) = "BEST_FIT";
  // Each mirrorset gets norun, run and then the policy, M2 fully before M3.
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set M2 norun", "set M2 run", "set M2 policy=BEST_FIT", "set M3 norun", "set M3 run",
                           "set M3 policy=BEST_FIT"}));
  // The simulated controller holds the new policy afterward.
  EXPECT_EQ(Sim().storagesets[4].policy, "BEST_FIT");

  endpoint_.ClearLines();
  set_.Value(S::kPolicy).Empty();
  // With only a unit switch changed, no mirrorset is stopped and started.
  unit_.Value(U::kWriteProtect) = "enable";
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set D4 write_protect"}));

  // A failure on one mirrorset skips its remaining setters only; on the last it fails all.
  endpoint_.ClearLines();
  unit_.Value(U::kWriteProtect).Empty();
  set_.Value(S::kCopy) = "FAST";
  set_.Value(S::kReadSource) = "ROUND_ROBIN";
  // The error hits M2's copy line: M2's read source is skipped, M3 still gets both lines, and the
  // call returns 1.
  endpoint_.Inject("set M2 copy", "Error 4001: refused\r\n");
  ui_.ExpectBox(CliBox("set M2 copy=FAST", "Error 4001: refused"), IDOK, "Controller settings");
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set M2 norun", "set M2 run", "set M2 copy=FAST", "set M3 norun", "set M3 run",
                           "set M3 copy=FAST", "set M3 read_source=ROUND_ROBIN"}));
  // Now the last mirrorset fails, and the whole call returns -1.
  endpoint_.Inject("set M3 read_source", "Error 4002: refused\r\n");
  ui_.ExpectBox(CliBox("set M3 read_source=ROUND_ROBIN", "Error 4002: refused"));
  EXPECT_EQ(Apply(), -1);
}

TEST_F(VirtualDiskChanges, ChunkSizeChangeRecreatesTheStorageAndAddsTheUnitBack) {
  // The model's cache transfer sizes of 32 reappear in the add unit line, so the unit comes back
  // with the caches it had.
  ModelUnit("D2").Value(U::kReadCacheTransfer) = "32";
  ModelUnit("D2").Value(U::kWriteCacheTransfer) = "32";
  Edit("D2", "S1", "stripeset");
  set_.Value(S::kChunksize) = "256";
  unit_.Value(U::kWriteProtect) = "disable";
  // The unit is shown and deleted, S1 is initialized with the new chunk size, and the unit is
  // added back with its caches and open to all, then shown. Its identifier and write protection
  // are set again as before, and only then is the edit's own nowrite_protect sent.
  EXPECT_EQ(Apply(), 1);
  const Lines recreate = {"show D2", "delete D2", "initialize S1 chunksize=256",
                          "add unit D2 S1 writeback_cache max_read_cached_transfer_size=32 "
                          "max_write_cached_transfer_size=32 readahead_cache enable_access_path=ALL",
                          "show D2", "set D2 identifier = 2 ", "set D2 write_protect", "set D2 nowrite_protect"};
  EXPECT_EQ(Sent(), recreate);
  EXPECT_EQ(Sim().storagesets[1].chunksize, 256);

  // A refused chunk size is tried once more with the default.
  endpoint_.ClearLines();
  unit_.Value(U::kWriteProtect).Empty();
  // The simulation refuses a chunk size of 3; after its box S1 is initialized with
  // chunksize=default, which the simulation turns into 128.
  set_.Value(S::kChunksize) = "3";
  ui_.ExpectBox(CliBox("initialize S1 chunksize=3", "Error 5010: Invalid chunksize 3"), IDOK, "Virtual Disk Settings");
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent()[2], "initialize S1 chunksize=3");
  EXPECT_EQ(Sent()[3], "initialize S1 chunksize=default");
  EXPECT_EQ(Sim().storagesets[1].chunksize, 128);
}

TEST_F(VirtualDiskChanges, AUnitIsAddedBackAlsoWhenBothInitializationsFail) {
  ModelUnit("D2").Value(U::kReadCacheTransfer) = "32";
  ModelUnit("D2").Value(U::kWriteCacheTransfer) = "32";
  Edit("D2", "S1", "stripeset");
  set_.Value(S::kChunksize) = "256";
  // Both initialize lines get the busy reply, so neither initialization succeeds.
  endpoint_.Inject("initialize", "Error 5011: set busy\r\n", 2);
  ui_.ExpectBox(CliBox("initialize S1 chunksize=256", "Error 5011: set busy"));
  ui_.ExpectBox(CliBox("initialize S1 chunksize=default", "Error 5011: set busy"));
  EXPECT_EQ(Apply(), 1);
  // Show, delete, two initializations, the add line at index 4, then three more lines.
  ASSERT_EQ(Sent().size(), 8u);
  EXPECT_EQ(Sent()[4].rfind("add unit D2 S1 ", 0), 0u);
  Reread();
  // The unit is still in the model after a re-read.
  EXPECT_GE(FindUnitByName(&Model(), "D2"), 0);
}

// The controller refuses to delete a unit in use (here the initiator of a remote copy set):
// its storage is left as it is.
TEST_F(VirtualDiskChanges, ARefusedDeletionEndsTheChunkSizeChange) {
  Edit("D1", "R1", "raidset");
  set_.Value(S::kChunksize) = "128";
  // The simulation itself refuses the delete; only show and delete are sent, the call returns 0,
  // and R1 keeps its chunk size of 256.
  ui_.ExpectBox(CliBox("delete D1", "Error 9010: D1 is in use"), IDOK, "Virtual Disk Settings");
  EXPECT_EQ(Apply(), 0);
  EXPECT_EQ(Sent(), (Lines{"show D1", "delete D1"}));
  EXPECT_EQ(Sim().storagesets[0].chunksize, 256);
}

// A unit is added back closed unless it was open to all, so that it is never open to more
// hosts than it had, not even between two lines; a list is enabled after the add. The add line
// leaves the unit without identifier and write protection: what it had is set again, each
// line checked. On a multiple-bus pair the add line keeps the unit's preferred path.
TEST_F(VirtualDiskChanges, AUnitAddedBackGetsItsAccessPathIdentifierAndWriteProtectionBack) {
  // Each row sets D2's simulated access, preferred path, identifier and write protection, with or
  // without a multiple-bus pair. An empty list gets enable_access_path=ALL on the add line; "None"
  // or a list gets disable_access_path=ALL, and a list is then enabled on its own line. A
  // multiple-bus pair also puts preferred_path or nopreferred_path there.
  const struct {
    bool multibus;
    std::vector<std::string> access;
    const char* preferred;  // "THIS", "OTHER" or none
    const char* identifier;
    bool write_protect;
    const char* switches;  // of the add line, after its caches
    Lines restore;
  } kCases[] = {
      {false, {}, "", "2", true, " enable_access_path=ALL", {"set D2 identifier = 2 ", "set D2 write_protect"}},
      {false, {"None"}, "", "", false, " disable_access_path=ALL ", {"set D2 noidentifier", "set D2 nowrite_protect"}},
      {false,
       {"HOST1", "HOST10"},
       "",
       "77",
       true,
       " disable_access_path=ALL ",
       {"set D2 enable_access_path=(HOST1,HOST10)", "set D2 identifier = 77 ", "set D2 write_protect"}},
      {true,
       {"HOST1", "HOST10"},
       "OTHER",
       "7",
       false,
       " preferred_path = other  disable_access_path=ALL ",
       {"set D2 enable_access_path=(HOST1,HOST10)", "set D2 identifier = 7 ", "set D2 nowrite_protect"}},
      {true, {"None"}, "THIS", "8", true, " preferred_path = this  disable_access_path=ALL ",
       {"set D2 identifier = 8 ", "set D2 write_protect"}},
      {true, {}, "", "9", true, " nopreferred_path  enable_access_path=ALL",
       {"set D2 identifier = 9 ", "set D2 write_protect"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.switches) + " " + c.identifier);
    Sim().multibus = c.multibus;
    // Index 1 of the simulated units is D2; the rotate at the end of the loop keeps it there for
    // the next row.
    sim::SimUnit& before = Sim().units[1];
    before.access = c.access;
    before.preferred = c.preferred;
    before.identifier = c.identifier;
    before.write_protect = c.write_protect;
    Reread();
    // The model's access and path strings before the change, compared once the unit is back.
    const CString access = ModelUnit("D2").Value(U::kHostAccess);
    const CString path = ModelUnit("D2").Value(U::kPreferredPath);
    Edit("D2", "S1", "stripeset");
    set_.Value(S::kChunksize) = "64";
    EXPECT_EQ(Apply(), 1);
    Lines expected = {"show D2", "delete D2", "initialize S1 chunksize=64",
                      std::string("add unit D2 S1 writeback_cache readahead_cache") + c.switches, "show D2"};
    expected.insert(expected.end(), c.restore.begin(), c.restore.end());
    EXPECT_EQ(Sent(), expected);
    // The re-added D2 is looked up by name, since the add may place it elsewhere in the list.
    const auto unit = std::find_if(Sim().units.begin(), Sim().units.end(),
                                   [](const sim::SimUnit& u) { return u.name == "D2"; });
    ASSERT_NE(unit, Sim().units.end());
    EXPECT_EQ(unit->access, c.access);
    EXPECT_EQ(unit->preferred, c.preferred);
    EXPECT_EQ(unit->identifier, c.identifier);
    EXPECT_EQ(unit->write_protect, c.write_protect);
    // Moves D2 back to index 1 so the next row's Sim().units[1] is D2 again.
    std::rotate(Sim().units.begin() + 1, unit, unit + 1);  // back in its place
    Reread();
    EXPECT_EQ(ModelUnit("D2").Value(U::kHostAccess), access);
    EXPECT_EQ(ModelUnit("D2").Value(U::kPreferredPath), path);
  }

  // A refused restoring line shows its box; the others are still sent.
  Sim().units[1].access = {"HOST1", "HOST10"};
  Sim().units[1].identifier = "77";
  Reread();
  Edit("D2", "S1", "stripeset");
  set_.Value(S::kChunksize) = "128";
  // The enable line for the host list is refused: its box shows under Host Access, yet the
  // identifier and write protection lines still follow and the call returns 1.
  endpoint_.Inject("set D2 enable_access_path", "Error 4003: refused\r\n");
  ui_.ExpectBox(CliBox("set D2 enable_access_path=(HOST1,HOST10)", "Error 4003: refused"), IDOK, "Host Access");
  EXPECT_EQ(Apply(), 1);
  const Lines sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(Lines(sent.end() - 2, sent.end()), (Lines{"set D2 identifier = 77 ", "set D2 write_protect"}));
}

TEST_F(VirtualDiskChanges, ChunkSizeChangeOfAPartitionedSetRecreatesEveryPartitionAndUnit) {
  // R9 and its units D31 and D32 are built by running lines straight on the simulated controller,
  // so none of them shows in Sent(); an empty reply means each was taken.
  for (const char* line : {"add raidset R9 DISK10500 DISK20500 DISK30500", "initialize R9",
                           "create_partition R9 blocks=1000000", "create_partition R9 blocks=2000000",
                           "add unit D31 R9 partition=1", "add unit D32 R9 partition=2", "set D31 identifier=31",
                           "set D32 write_protect"}) {
    ASSERT_EQ(endpoint_.controller.Execute("", line), "") << line;
  }
  Reread();
  Edit("D31", "R9", "raidset");
  set_.Value(S::kChunksize) = "64";
  // Every unit on R9 is shown and deleted, and R9 is initialized once. Its partitions are
  // recreated with their block counts in order, and each unit is added back with its partition
  // number, then gets its own identifier and write protection.
  EXPECT_EQ(Apply(), 1);
  const Lines add_back = {"add unit D31 R9 partition=1 writeback_cache max=32 readahead_cache enable_access_path=ALL",
                          "show D31", "set D31 identifier = 31 ", "set D31 nowrite_protect"};
  Lines recreate = {"show D31", "delete D31", "show D32", "delete D32", "initialize R9 chunksize=64",
                    "create_partition R9 blocks=1000000", "create_partition R9 blocks=2000000"};
  recreate.insert(recreate.end(), add_back.begin(), add_back.end());
  recreate.insert(recreate.end(),
                  {"add unit D32 R9 partition=2 writeback_cache max=32 readahead_cache enable_access_path=ALL",
                   "show D32", "set D32 noidentifier", "set D32 write_protect"});
  EXPECT_EQ(Sent(), recreate);
  // Before any re-read, the model unit D32 already holds partition 2.
  EXPECT_EQ(ModelUnit("D32").Value(U::kPartitionNumber), "2");
  Reread();
  EXPECT_EQ(ModelUnit("D31").Value(U::kIdentifier), "31");
  EXPECT_EQ(ModelUnit("D32").Value(U::kWriteProtect), "enable");

  // A unit in use on another partition: nothing is initialized, the deleted unit comes back.
  Edit("D31", "R9", "raidset");
  set_.Value(S::kChunksize) = "128";
  // Deleting D32 is refused, so R9 is not initialized; D31, already deleted, is added back as
  // before and the call returns 1.
  endpoint_.Inject("delete D32", "Error 9010: D32 is in use\r\n");
  ui_.ExpectBox(CliBox("delete D32", "Error 9010: D32 is in use"), IDOK, "Virtual Disk Settings");
  EXPECT_EQ(Apply(), 1);
  Lines refused = {"show D31", "delete D31", "show D32", "delete D32"};
  refused.insert(refused.end(), add_back.begin(), add_back.end());
  EXPECT_EQ(Sent(), refused);
  Reread();
  EXPECT_GE(FindUnitByName(&Model(), "D31"), 0);
  EXPECT_GE(FindUnitByName(&Model(), "D32"), 0);
}

// A unit of a partitioned set open to a list of connections comes back open to exactly those,
// and never to more on the way.
TEST_F(VirtualDiskChanges, APartitionUnitWithAHostListComesBackWithExactlyItsHosts) {
  for (const char* line : {"add raidset R9 DISK10500 DISK20500 DISK30500", "initialize R9",
                           "create_partition R9 blocks=1000000", "add unit D31 R9 partition=1",
                           "set D31 disable_access_path=ALL", "set D31 enable_access_path=(HOST1,HOST10)"}) {
    ASSERT_EQ(endpoint_.controller.Execute("", line), "") << line;
  }
  Reread();
  const CString access = ModelUnit("D31").Value(U::kHostAccess);
  Edit("D31", "R9", "raidset");
  set_.Value(S::kChunksize) = "64";
  EXPECT_EQ(Apply(), 1);
  const Lines sent = Sent();
  const auto add = std::find_if(sent.begin(), sent.end(),
                                [](const std::string& l) { return l.rfind("add unit D31 ", 0) == 0; });
  ASSERT_NE(add, sent.end());
  // The add line carries disable_access_path=ALL, and the two lines after it are the show and the
  // list's enable.
  EXPECT_NE(add->find(" disable_access_path=ALL"), std::string::npos) << *add;
  ASSERT_GE(sent.end() - add, 3);
  EXPECT_EQ(Lines(add + 1, add + 3), (Lines{"show D31", "set D31 enable_access_path=(HOST1,HOST10)"}));
  const auto unit = std::find_if(Sim().units.begin(), Sim().units.end(),
                                 [](const sim::SimUnit& u) { return u.name == "D31"; });
  ASSERT_NE(unit, Sim().units.end());
  EXPECT_EQ(unit->access, (std::vector<std::string>{"HOST1", "HOST10"}));
  Reread();
  // After a re-read, the model's access string equals the one read before the change.
  EXPECT_EQ(ModelUnit("D31").Value(U::kHostAccess), access);
}

TEST_F(VirtualDiskChanges, ReAddUnitResendsTenTimesAtMost) {
  // The cache sizes are set in the model so the expected add line carries them.
  ModelUnit("D9").Value(U::kReadCacheTransfer) = "32";
  ModelUnit("D9").Value(U::kWriteCacheTransfer) = "32";
  const CUnitRecord unit = ModelUnit("D9");
  const std::string line =
      "add unit D9 DISK50300 writeback_cache max_read_cached_transfer_size=32 max_write_cached_transfer_size=32 "
      "readahead_cache enable_access_path=ALL";
  // Eleven busy replies cover the first send and ten resends, so every attempt fails; the line
  // appears 11 times, a box shows and 0 comes back.
  endpoint_.Inject("add unit", "Error 8020: busy\r\n", 11);
  ui_.ExpectBox(CliBox(line, "Error 8020: busy"), IDOK, "Add Unit");
  EXPECT_EQ(cmd_->ReAddUnit(unit), 0);
  EXPECT_EQ(Sent(), Lines(11, line));
  // An empty unit record returns 0 as well.
  EXPECT_EQ(cmd_->ReAddUnit(CUnitRecord()), 0);
}

TEST_F(VirtualDiskChanges, DeletingWholeStorageDeletesTheSetAndItsParts) {
  // Each row gives a unit, the lines its deletion sends and the storagesets that must be gone. D9,
  // on a disk, sends a capitalized Delete; D2's stripeset S1 is deleted too; D4's raid10 set S2
  // goes before its mirrorsets M2 and M3; and D5's C1 goes before S3.
  const struct {
    const char* unit;
    Lines lines;
    std::vector<const char*> gone;
  } kCases[] = {
      {"D9", {"show D9", "Delete D9"}, {}},
      {"D2", {"show D2", "delete D2", "delete S1"}, {"S1"}},
      {"D4", {"show D4", "delete D4", "delete S2", "delete M2", "delete M3"}, {"S2", "M2", "M3"}},
      {"D5", {"show D5", "delete D5", "delete C1", "delete S3"}, {"C1", "S3"}},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    // A whole-storage deletion returns 0 when it succeeds.
    EXPECT_EQ(cmd_->DeleteVirtualDisk(c.unit), 0) << c.unit;
    EXPECT_EQ(Sent(), c.lines) << c.unit;
    for (const char* set : c.gone) {
      EXPECT_FALSE(std::any_of(Sim().storagesets.begin(), Sim().storagesets.end(),
                               [&](const sim::SimStorageset& s) { return s.name == set; }))
          << set;
    }
  }
  // The unit of a remote copy set is refused by the controller.
  endpoint_.ClearLines();
  ui_.ExpectBox(CliBox("delete D1", "Error 9010: D1 is in use"), IDOK, "Delete Unit");
  // Only show and delete are sent; the storage stays and the call returns -1.
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D1"), -1);
  EXPECT_EQ(Sent(), (Lines{"show D1", "delete D1"}));
}

TEST_F(VirtualDiskChanges, DeletingPartitionsOfADiskReReadsTheModel) {
  // D7 is a partition of DISK30300: the unit is deleted, its partition destroyed, the disk
  // initialized and the controller shown, and the call returns 2.
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D7"), 2);
  const Lines sent = Sent();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 4),
            (Lines{"delete D7", "destroy_partition DISK30300 partition=1", "initialize DISK30300", "sho this"}));
  // The model no longer has D7, so the re-read followed the show line.
  EXPECT_LT(FindUnitByName(&Model(), "D7"), 0);  // re-read already
  endpoint_.ClearLines();
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D8"), 2);
  // D8 goes the same way; afterward device 13 of the simulation has no partition left.
  EXPECT_EQ(Sent()[1], "destroy_partition DISK30300 partition=2");
  EXPECT_TRUE(Sim().devices[13].partitions.empty());
}

TEST_F(VirtualDiskChanges, DeletingOneOfSeveralPartitionsOfASetKeepsTheSet) {
  for (const char* line : {"add raidset R9 DISK10500 DISK20500 DISK30500", "initialize R9",
                           "create_partition R9 blocks=1000000", "create_partition R9 blocks=2000000",
                           "add unit D31 R9 partition=1", "add unit D32 R9 partition=2"}) {
    ASSERT_EQ(endpoint_.controller.Execute("", line), "") << line;
  }
  Reread();
  // D32 is not R9's last partition: the set delete is still sent, and R9 stays in the model.
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D32"), 2);
  Lines sent = Sent();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 4),
            (Lines{"delete D32", "destroy_partition R9 partition=2", "delete R9", "sho this"}));
  ASSERT_NE(FindUnitByName(&Model(), "D31"), -1);
  int type = 0, state = 0;
  EXPECT_GE(GetStoragesetType(&Model(), "R9", type, state), 0);  // "Error 9070:" kept it
  endpoint_.ClearLines();
  // With D31, R9's last partition, the set delete succeeds and R9 leaves the model.
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D31"), 2);
  sent = Sent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3),
            (Lines{"delete D31", "destroy_partition R9 partition=1", "delete R9"}));
  EXPECT_LT(GetStoragesetType(&Model(), "R9", type, state), 0);
}

TEST_F(VirtualDiskChanges, LostManagementAccessDuringAPartitionDeletionSkipsTheReRead) {
  // The warning answers the initialize line; after the lost-access box no "sho this" is sent and
  // the model is not read again, though the call still returns 2.
  endpoint_.Inject("initialize", "WARNING: Management access lost\r\n");
  ui_.ExpectBoxContaining("The host management access to this connection has been lost.");
  EXPECT_EQ(cmd_->DeleteVirtualDisk("D7"), 2);
  EXPECT_EQ(Sent(), (Lines{"delete D7", "destroy_partition DISK30300 partition=1", "initialize DISK30300"}));
}

}  // namespace
}  // namespace vrel::test
