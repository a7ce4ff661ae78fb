// Starts the built program against a simulated agent, as a person would from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Registry.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiSocketServer.h"
#include "sim/scsi/ScsiTarget.h"

namespace vrel::test {
namespace {

// A single controller without remote copy: the shortest pass (the agent paces each message).
sim::SimSubsystem ShortSubsystem() {
  sim::SimSubsystem subsystem = sim::DefaultSubsystem();
  subsystem.name = "SIM1";
  subsystem.dual = false;
  for (auto& controller : subsystem.controllers) controller.remote_copy_node.clear();
  return subsystem;
}

// The program run in the folder on the offscreen display with the settings and arguments,
// saving its window to vessaview.png there.
std::string ProgramCommand(const TempFolder& folder, const std::string& settings, const std::string& arguments) {
  return "env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + folder.Path() + " VREL_REGISTRY=" +
         folder.File("registry.reg") + " VESSAVIEW_SCREENSHOT=" + folder.File("vessaview.png") + " " + settings +
         " timeout 60 " + VESSAVIEW_PROGRAM + " " + arguments + " 2>/dev/null";
}

bool Acquired(const sim::SimController& controller) {
  bool acquired = false;
  for (const std::string& line : controller.ReceivedLines()) acquired = acquired || line.rfind("sho unit full", 0) == 0;
  return acquired;
}

// The demo's registry file names the program; a start without one registers the program
// itself, also in a store named through a symbolic link (which stays a link), and its view
// finds the definition files beside it.
TEST(Program, ConnectsToTheAgentAndShowsTheCaptionedFrame) {
  const sim::SimSubsystem subsystem = ShortSubsystem();
  const std::string program = VESSAVIEW_PROGRAM;
  enum class Store { kNamingTheProgram, kNone, kLinkToAStore };
  for (Store store : {Store::kNamingTheProgram, Store::kNone, Store::kLinkToAStore}) {
    SCOPED_TRACE(store == Store::kNamingTheProgram ? "with a registry file"
                 : store == Store::kNone           ? "without one"
                                                   : "with a link to one");
    sim::SimController controller(subsystem);
    sim::AgentServer agent(controller);
    ASSERT_TRUE(agent.Start());

    TempFolder folder;
    const std::string link = folder.File("registry.reg");
    const std::string registry = store == Store::kLinkToAStore ? folder.File("settings/store.reg") : link;
    if (store == Store::kNamingTheProgram) {
      std::ofstream(registry) << "Windows Registry Editor Version 5.00\r\n\r\n"
                              << "[HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server]\r\n"
                              << "@=\"" << program << "\"\r\n";
    } else if (store == Store::kLinkToAStore) {
      std::filesystem::create_directory(folder.File("settings"));
      std::ofstream(registry) << "Windows Registry Editor Version 5.00\r\n";
      std::filesystem::create_symlink("settings/store.reg", link);
    }
    const std::string picture = folder.File("vessaview.png");
    const ProgramRun run =
        RunProgram(ProgramCommand(folder, "KETAGENT_PORT=" + std::to_string(agent.Port()), "-n 127.0.0.1 SIM1"));
    agent.Stop();

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "Oriel for 127.0.0.1, SIM1");
    ASSERT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    EXPECT_TRUE(Acquired(controller));
    EXPECT_EQ(std::filesystem::is_symlink(link), store == Store::kLinkToAStore);
    const auto server = Registry(registry).StringValues(
        "HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server");
    ASSERT_TRUE(server && !server->empty());
    EXPECT_EQ(server->front().second, program);
  }
}

// The SCSI pass-through reaches a target another process serves on a socket.
TEST(Program, ConnectsByScsiToTheTargetServedOnTheSocket) {
  sim::SimController controller(ShortSubsystem());
  sim::ScsiTarget target(controller);
  target.AddUnit(1, {1, 0, 0, 0}, sim::ScsiTarget::ControllerInquiry());
  TempFolder folder;
  sim::ScsiSocketServer server(target);
  ASSERT_TRUE(server.Start(folder.File("scsi.sock")));

  const ProgramRun run =
      RunProgram(ProgramCommand(folder, "VREL_SCSI_SOCKET=" + folder.File("scsi.sock"), "-s PhysicalDrive1"));
  server.Stop();

  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "Oriel for PhysicalDrive1, Direct SCSI");
  EXPECT_TRUE(std::filesystem::exists(folder.File("vessaview.png")));
  EXPECT_TRUE(Acquired(controller));
}

}  // namespace
}  // namespace vrel::test
