#include <gtest/gtest.h>

#include <array>

#include "sim/controller/SetLayouts.h"
#include "sim/controller/SimController.h"

namespace {

using vrel::sim::SimController;

TEST(SimControllerTest, AnswersTheShowCommandsInAnyAbbreviation) {
  SimController controller;
  const std::string name = controller.Subsystems().at(0);
  EXPECT_NE(controller.Execute(name, "sho this").find("Controller:"), std::string::npos);
  const std::string long_form = controller.Execute(name, "SHOW THIS_CONTROLLER");
  EXPECT_EQ(long_form, controller.Execute(name, "sho this"));
  EXPECT_NE(controller.Execute(name, "sho stor full").find("raidset"), std::string::npos);
  EXPECT_NE(controller.Execute(name, "show release_version").find("Release"), std::string::npos);
  EXPECT_EQ(controller.Execute(name, "clear_errors cli"), "");
  EXPECT_EQ(controller.Execute(name, "frobnicate now").rfind("Error: ", 0), 0u);
  EXPECT_EQ(controller.Execute(name, "sh this").rfind("Error: ", 0), 0u);
  EXPECT_EQ(controller.Execute("OTHERSYS", "sho this").rfind("Error: ", 0), 0u);
  const std::vector<std::string> lines = controller.ReceivedLines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], "SHOW THIS_CONTROLLER");
  EXPECT_EQ(lines[6], "frobnicate now");
}

TEST(SimControllerTest, TheDispatchTableGrows) {
  SimController controller;
  controller.AddCommand({{"locate", "cancel"}, [](SimController&, const std::vector<std::string>& args) {
                           return "cancelled " + std::to_string(args.size()) + "\r\n";
                         }});
  EXPECT_EQ(controller.Execute("", "LOCATE CANCEL now"), "cancelled 1\r\n");
}

// An added command is matched as the CLI matches its words, whatever their case in the
// table, and is listed as unused until a line reaches it.
TEST(SimControllerTest, AnAddedCommandMatchesInAnyCaseAndIsListedUntilUsed) {
  SimController controller;
  EXPECT_TRUE(controller.UnusedCommands().empty());
  controller.AddCommand({{"Delete", "DISK50000"}, [](SimController&, const std::vector<std::string>&) {
                           return std::string("Error 9999: busy\r\n");
                         }});
  EXPECT_EQ(controller.UnusedCommands(), std::vector<std::string>{"Delete DISK50000"});
  EXPECT_EQ(controller.Execute("", "delete disk50000"), "Error 9999: busy\r\n");
  EXPECT_TRUE(controller.UnusedCommands().empty());
  EXPECT_EQ(controller.Execute("", "Delete DISK50000"), "Error 9999: busy\r\n");
}

TEST(SimControllerTest, ASingleControllerHasNoOther) {
  vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
  subsystem.dual = false;
  SimController controller(subsystem);
  EXPECT_NE(controller.Execute("", "sho this").find("Not configured for dual-redundancy"),
            std::string::npos);
  EXPECT_EQ(controller.Execute("", "sho other").rfind("Error: ", 0), 0u);
}

// A device put into the cabinet shows up at "run config" without a size until it is
// initialized; "locate" keeps what it lights; a member removal leaves the set reduced.
TEST(SimControllerTest, DeviceScanLocateAndMemberRemovalChangeTheConfiguration) {
  SimController controller;
  vrel::sim::SimDevice added;
  added.name = "DISK50400";
  added.port = 5;
  added.target = 4;
  controller.Config().hot_added.push_back(added);
  EXPECT_EQ(controller.Execute("", "sho dev full").find("DISK50400"), std::string::npos);
  EXPECT_EQ(controller.Execute("", "run config"), "");
  const std::string shown = controller.Execute("", "show DISK50400");
  EXPECT_NE(shown.find("DISK50400"), std::string::npos);
  EXPECT_EQ(shown.find("Size:"), std::string::npos);
  EXPECT_EQ(controller.Execute("", "initialize DISK50400"), "");
  EXPECT_NE(controller.Execute("", "show DISK50400").find("Size: 17773524 blocks"), std::string::npos);
  EXPECT_TRUE(controller.Config().hot_added.empty());

  EXPECT_EQ(controller.Execute("", "locate DISK50400"), "");
  EXPECT_EQ(controller.Config().located, "DISK50400");
  EXPECT_EQ(controller.Execute("", "locate D3"), "");
  EXPECT_EQ(controller.Config().located, "D3");
  EXPECT_EQ(controller.Execute("", "locate cancel"), "");
  EXPECT_EQ(controller.Config().located, "");
  EXPECT_EQ(controller.Execute("", "locate NOSUCH").rfind("Error 1050", 0), 0u);

  EXPECT_EQ(controller.Execute("", "set M1 remove=DISK30100"), "");
  const std::string set = controller.Execute("", "show M1");
  EXPECT_NE(set.find("REDUCED"), std::string::npos);
  EXPECT_EQ(set.find("DISK30100"), std::string::npos);
  EXPECT_EQ(controller.Execute("", "set M1 remove=DISK40100").rfind("Error 9410", 0), 0u);
  EXPECT_EQ(controller.Execute("", "set S1 remove=DISK10100").rfind("Error 1040", 0), 0u);
  // The removed member is free: it can be deleted, then it is gone.
  EXPECT_EQ(controller.Execute("", "delete DISK30100"), "");
  EXPECT_EQ(controller.Execute("", "show DISK30100").rfind("Error 1050", 0), 0u);
}

// A device's requested rate is taken as the device sheet sends it, a number followed by
// MHZ or "asynchronous", and refused as a bare number.
TEST(SimControllerTest, TakesARequestedRateAsTheDeviceSheetSendsIt) {
  SimController controller;
  const struct {
    const char* value;
    int mhz;  // -1: refused
  } kCases[] = {{"10MHZ", 10}, {"5mhz", 5}, {"ASYNCHRONOUS", 0}, {"20MHZ", 20}, {"asynchronous", 0},
                {"20", -1},    {"15MHZ", -1}, {"MHZ", -1}};
  for (const auto& c : kCases) {
    const int before = controller.Config().devices[0].transfer_mhz;
    const std::string reply = controller.Execute("", std::string("Set DISK10000 transfer_rate_requested=") + c.value);
    EXPECT_EQ(reply, c.mhz < 0 ? "Error 1041: Invalid transfer rate " + std::string(c.value) + "\r\n" : "") << c.value;
    EXPECT_EQ(controller.Config().devices[0].transfer_mhz, c.mhz < 0 ? before : c.mhz) << c.value;
  }
}

// The numbers, sizes and starts of a set's partitions; none when the set is missing.
std::vector<std::array<long long, 3>> Layout(SimController& controller, const std::string& set) {
  std::vector<std::array<long long, 3>> layout;
  for (const vrel::sim::SimStorageset& s : controller.Config().storagesets) {
    if (s.name != set) continue;
    for (const vrel::sim::SimPartition& p : s.partitions) layout.push_back({p.number, p.size, p.start});
  }
  return layout;
}

// A storage set that leaves the configuration leaves its partition layout on its disks: the
// same set added again without initialize has it back and takes units on its partitions;
// other members, another order or type, or disks that an initialize wrote fresh give a set
// without partitions.
TEST(SimControllerTest, ASetAddedAgainHasThePartitionsItsDisksKept) {
  using Lines = std::vector<std::string>;
  const Lines partitioned = {"initialize R9", "create_partition R9 blocks=1000000",
                             "create_partition R9 blocks=2000000", "add unit D31 R9 partition=1",
                             "add unit D32 R9 partition=2"};
  const Lines raidset = {"add raidset R9 DISK10400 DISK20400 DISK30400"};
  const Lines mirrors = {"add mirrorset M8 DISK10400 DISK20400", "add mirrorset M9 DISK30400 DISK40400"};
  Lines raid10 = mirrors;
  raid10.push_back("add stripeset R9 M8 M9");
  Lines init_disk = {"initialize DISK20400"};
  init_disk.insert(init_disk.end(), raidset.begin(), raidset.end());
  const Lines init_other_set = {"add mirrorset M7 DISK30400 DISK50400", "initialize M7", "delete M7",
                                raidset.front()};
  const struct {
    const char* name;
    const Lines& built;  // before the configuration is emptied
    Lines added;         // after
    const char* set;     // the set added last
    bool kept;
  } kCases[] = {
      {"same set", raidset, raidset, "R9", true},
      {"same members, another name", raidset, {"add raidset R7 DISK10400 DISK20400 DISK30400"}, "R7", true},
      {"another order", raidset, {"add raidset R9 DISK20400 DISK10400 DISK30400"}, "R9", false},
      {"another member", raidset, {"add raidset R9 DISK10400 DISK20400 DISK50400"}, "R9", false},
      {"another type", raidset, {"add stripeset R9 DISK10400 DISK20400 DISK30400"}, "R9", false},
      {"a member disk initialized", raidset, init_disk, "R9", false},
      {"a member in another set initialized", raidset, init_other_set, "R9", false},
      {"the set initialized", raidset, {raidset.front(), "initialize R9", "delete R9", raidset.front()}, "R9", false},
      {"raid10 again", raid10, raid10, "R9", true},
      {"raid10 of its mirrorsets swapped", raid10, {mirrors[0], mirrors[1], "add stripeset R9 M9 M8"}, "R9", false},
  };
  for (const auto& c : kCases) {
    SimController controller;
    vrel::sim::AddFreeDisks(controller.Config(), 6);
    Lines built = c.built;
    built.insert(built.end(), partitioned.begin(), partitioned.end());
    for (const std::string& line : built) ASSERT_EQ(controller.Execute("", line), "") << c.name << ": " << line;
    const auto layout = Layout(controller, "R9");
    ASSERT_EQ(layout.size(), 3u);  // two partitions and the free area
    vrel::sim::EmptyConfiguration(controller.Config());
    const std::string set = c.set;
    for (const std::string& line : c.added) ASSERT_EQ(controller.Execute("", line), "") << c.name << ": " << line;
    EXPECT_EQ(Layout(controller, set), c.kept ? layout : decltype(layout)()) << c.name;
    const std::string reply = controller.Execute("", "add unit D41 " + set + " partition=2");
    if (c.kept) {
      EXPECT_EQ(reply, "") << c.name;
      EXPECT_NE(controller.Execute("", "show " + set).find("D41"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(reply.rfind("Error 1031: No partition 2 on " + set, 0), 0u) << c.name << ": " << reply;
    }
  }
}

}  // namespace
