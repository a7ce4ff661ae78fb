/*
 * Tests of restoring a saved configuration through CConfigCmd: each test builds a saved model,
 * runs the whole restore or one of its steps against the fixture's endpoint, and checks the CLI
 * lines sent, by prefix and in order. BuildSaved gives one model shared by most tests, while SetUp
 * adds to the live model only the spare disks. The load-only and initialize runs differ in which
 * partitions are created and which sets get init lines. A failing controller step ends the whole
 * restore, a spare already in use ends only the spareset, and a failing unit ends only that unit.
 */
#include "commands/RestoreCommands.h"

#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"
#include "tests/support/ModelBuilder.h"

namespace vrel::test {
namespace {

// A saved configuration: a raid10 listed before the mirrorsets it stripes, a spareset, a
// failedset, a partitioned stripeset and a partitioned disk, and units on each kind.
void BuildSaved(CSubsystemRecord& saved) {
  saved.EnsureControllers();
  saved.controller_count = 2;
  // The second partition row has no number and is free, so only the first row is re-created, as
  // "create_partition DISK100 blocks=4000".
  CDeviceRecord& partitioned = AddDevice(saved, "DISK100", "9000", {"D2", "free"});
  partitioned.partition_numbers = MakeList({"1", ""});
  partitioned.partition_sizes = MakeList({"4000", "1000"});
  for (const char* name : {"DISK200", "DISK300", "DISK400", "DISK500"}) AddDevice(saved, name, "9000");
  // R10 comes before its mirrorsets here, yet the expected lines add M1 and M2 before "add
  // stripeset R10 M1 M2".
  AddSet(saved, "R10", "raid10", {"M1", "M2"}, {"D3"});
  AddSet(saved, "M1", "mirrorset", {"DISK200", "DISK300"}, {"R10"});
  AddSet(saved, "M2", "mirrorset", {"DISK400"}, {"R10"});
  // DISK600 is not a saved device; SetUp adds it and DISK500 to the live model only.
  AddSet(saved, "SPARESET", "spareset", {"DISK500", "DISK600"});
  // This autospare value is what yields "set failedset autospare", the first line of every
  // restore.
  AddSet(saved, "FAILEDSET", "failedset", {}).Value(CStoragesetRecord::kAutospare) = "enable";
  CStoragesetRecord& stripes = AddSet(saved, "S1", "stripeset", {"DISK400"}, {"D1"});
  stripes.partition_numbers = MakeList({"1"});
  stripes.partition_sizes = MakeList({"2000"});
  // The lowercase "s1" is sent as written, in "add unit D1 s1 partition=1".
  AddUnit(saved, "D1", "s1").Value(CUnitRecord::kPartition) = "enable";
  AddUnit(saved, "D2", "DISK100").Value(CUnitRecord::kPartition) = "enable";
  AddUnit(saved, "D3", "R10").Value(CUnitRecord::kPartition) = "disable";
  // D4 names nothing in the model and still gets its "add unit" line.
  AddUnit(saved, "D4", "NOWHERE").Value(CUnitRecord::kPartition) = "disable";
}

class RestoreTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    BuildSaved(saved_);
    // Device(0) of the live model is DISK500, which the spare test marks as used.
    for (const char* name : {"DISK500", "DISK600"}) AddDevice(Live(), name, "9000");
  }
  void Restore(int load_only) {
    CConfigCmd command(*connection_, request_);
    RestoreSavedConfiguration(command, saved_, load_only);
  }
  // Each line must begin with its expected text, in this order.
  void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // rfind at position 0 returning 0 is a prefix test.
      EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i] << " should begin with " << expected[i];
    }
  }

  CSubsystemRecord saved_;
  CVirtualDiskRecord request_;
};

// Lines with any other prefix are ignored, so only configuration steps are compared.
constexpr std::initializer_list<const char*> kConfigurationLines = {
    "set ", "run config", "create_partition", "add ", "init "};

TEST_F(RestoreTest, LoadOnlyRestoresPartitionsAndNeverInitializes) {
  Restore(1);
  ExpectLines(LinesStartingWith(kConfigurationLines),
              {"set failedset autospare", "run config", "create_partition DISK100 blocks=4000",
               "add mirrorset M1 DISK200 DISK300", "add mirrorset M2 DISK400", "add spare DISK500",
               "add spare DISK600", "add st S1 DISK400", "add stripeset R10 M1 M2",
               "add unit D1 s1 partition=1", "add unit D2 DISK100 partition=1", "add unit D3 R10",
               "add unit D4 NOWHERE"});
}

TEST_F(RestoreTest, InitializeInitializesEverySetAndItsPartitionsButNoDevicePartition) {
  // With initialize, S1's partition is re-created and initialized nodestroy, but DISK100's
  // partition gets no create_partition.
  Restore(0);
  ExpectLines(LinesStartingWith(kConfigurationLines),
              {"set failedset autospare", "run config",
               "add mirrorset M1 DISK200 DISK300", "init M1 NOSAVE_CONFIGURATION",
               "add mirrorset M2 DISK400", "init M2 NOSAVE_CONFIGURATION",
               "add spare DISK500", "add spare DISK600",
               "add st S1 DISK400", "init S1 NOSAVE_CONFIGURATION",
               "create_partition S1 blocks=2000", "init S1 nodestroy NOSAVE_CONFIGURATION",
               "add stripeset R10 M1 M2", "init R10 NOSAVE_CONFIGURATION",
               "init R10 nodestroy NOSAVE_CONFIGURATION",
               "add unit D1 s1 partition=1", "add unit D2 DISK100 partition=1", "add unit D3 R10",
               "add unit D4 NOWHERE"});
}

TEST_F(RestoreTest, AFailedControllerStepEndsTheRestore) {
  // The first step fails, so the controller is sent no later configuration line.
  endpoint_.SetReply("set failedset autospare", "Error 4000: no failedset\r\n");
  ui_.ExpectBoxContaining("CLI command: set failedset autospare");
  Restore(1);
  EXPECT_EQ(LinesStartingWith(kConfigurationLines), std::vector<std::string>{"set failedset autospare"});
}

TEST_F(RestoreTest, ASpareAlreadyInUseStopsTheSparesetOnly) {
  // DISK500 is in use and the box is answered OK, so neither spare is added, but the units still
  // are.
  Live().Device(0)->Value(CDeviceRecord::kUsedByNum) = "1";
  ui_.ExpectBox("DISK500 is already used in a configuration.", IDOK, "Make Spare");
  Restore(1);
  const std::vector<std::string> spares = LinesStartingWith({"add spare"});
  EXPECT_TRUE(spares.empty()) << spares.front();
  EXPECT_FALSE(LinesStartingWith({"add unit D4"}).empty());
}

TEST_F(RestoreTest, AFailingUnitShowsItsBoxAndTheNextUnitFollows) {
  {
    // A throwaway run records the exact text of D1's line, so that the failing reply can be keyed
    // on it.
    CSubsystemRecord probe;
    BuildSaved(probe);
    CConfigCmd command(*connection_, request_);
    command.RestoreUnits(probe);
  }
  endpoint_.SetReply(LinesStartingWith({"add unit D1"}).at(0), "Error 1: refused\r\n");
  ui_.ExpectBoxContaining("CLI command: add unit D1");
  CConfigCmd command(*connection_, request_);
  command.RestoreUnits(saved_);
  // Four units from the probe run plus four from this one give 8, and D4 appears twice, so D1's
  // failure did not stop the units after it.
  EXPECT_EQ(LinesStartingWith({"add unit"}).size(), 8u);
  EXPECT_EQ(LinesStartingWith({"add unit D4"}).size(), 2u);
}

TEST_F(RestoreTest, APartitionPositionOutsideTheListKeepsTheUnitsNumber) {
  // D5 is listed first by S1, at a position that M1's partition list does not hold.
  saved_.Storageset(5)->used_by = MakeList({"D1", "D7", "D5"});
  // Storageset(5) is S1, the sixth set built; its used-by count is raised to match the three
  // entries.
  saved_.Storageset(5)->Value(CStoragesetRecord::kUsedByNum) = "3";
  CUnitRecord& unit = AddUnit(saved_, "D5", "M1");
  unit.Value(CUnitRecord::kPartition) = "enable";
  // M1 has no partition lists, so position 4 is outside them and the number must stay "4".
  unit.Value(CUnitRecord::kPartitionNumber) = "4";
  CConfigCmd command(*connection_, request_);
  command.RestoreUnits(saved_);
  EXPECT_EQ(unit.Value(CUnitRecord::kPartitionNumber), "4");
}

TEST_F(RestoreTest, RecordsWithoutANameGetNoLine) {
  CSubsystemRecord saved;
  saved.EnsureControllers();
  AddDevice(saved, " ", "9000").Value(CDeviceRecord::kTransportable) = "enable";
  AddSet(saved, "", "mirrorset", {"DISK200"});
  AddSet(saved, "", "raid10", {"M1"});
  AddSet(saved, "", "spareset", {"DISK500"});
  AddUnit(saved, "", "DISK100");
  CSubsystemRecord controllers_only;
  controllers_only.EnsureControllers();
  CConfigCmd command(*connection_, request_);
  // A restore of controllers alone gives the baseline lines that any restore sends.
  RestoreSavedConfiguration(command, controllers_only, 1);
  const std::vector<std::string> controller_lines = Lines();
  RestoreSavedConfiguration(command, saved, 1);
  const std::vector<std::string> lines = Lines();
  // The lines after the baseline equal it, so the nameless device, sets and unit sent nothing.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(controller_lines.size()), lines.end()),
            controller_lines);
}

TEST_F(RestoreTest, AnEmptySparesetIsNothingToDo) {
  CStoragesetRecord spares;
  CConfigCmd command(*connection_, request_);
  // An empty spareset returns 0 and sends no line.
  EXPECT_EQ(command.RestoreSpare(spares), 0);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace vrel::test
