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

TEST(SimControllerTest, ASingleControllerHasNoOther) {
  vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
  subsystem.dual = false;
  SimController controller(subsystem);
  EXPECT_NE(controller.Execute("", "sho this").find("Not configured for dual-redundancy"),
            std::string::npos);
  EXPECT_EQ(controller.Execute("", "sho other").rfind("Error: ", 0), 0u);
}

}  // namespace
