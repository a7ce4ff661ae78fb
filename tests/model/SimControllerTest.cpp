#include <gtest/gtest.h>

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

}  // namespace
