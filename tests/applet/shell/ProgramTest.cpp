// Starts the built program against a simulated agent, as a person would from a shell.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Registry.h"
#include "tests/support/TempFolder.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"

namespace vrel::test {
namespace {

struct ProgramRun {
  int status;
  std::string output;
};

ProgramRun RunProgram(const std::string& command) {
  ProgramRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The demo's registry file names the program; a start without one registers the program
// itself, and its view finds the definition files beside it.
TEST(Program, ConnectsToTheAgentAndShowsTheCaptionedFrame) {
  sim::SimSubsystem subsystem = sim::DefaultSubsystem();
  subsystem.name = "SIM1";
  // A single controller without remote copy: the shortest pass (the agent paces each message).
  subsystem.dual = false;
  for (auto& controller : subsystem.controllers) controller.remote_copy_node.clear();
  const std::string program = VESSAVIEW_PROGRAM;
  for (bool registry_file : {true, false}) {
    SCOPED_TRACE(registry_file ? "with a registry file" : "without one");
    sim::SimController controller(subsystem);
    sim::AgentServer agent(controller);
    ASSERT_TRUE(agent.Start());

    TempFolder folder;
    const std::string registry = folder.File("registry.reg");
    if (registry_file) {
      std::ofstream(registry) << "Windows Registry Editor Version 5.00\r\n\r\n"
                              << "[HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server]\r\n"
                              << "@=\"" << program << "\"\r\n";
    }
    const std::string picture = folder.File("vessaview.png");
    const std::string command = "env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + folder.Path() +
                                " VREL_REGISTRY=" + registry + " KETAGENT_PORT=" + std::to_string(agent.Port()) +
                                " VESSAVIEW_SCREENSHOT=" + picture + " timeout 60 " + program +
                                " -n 127.0.0.1 SIM1 2>/dev/null";
    const ProgramRun run = RunProgram(command);
    agent.Stop();

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "Oriel for 127.0.0.1, SIM1");
    ASSERT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    bool acquired = false;
    for (const std::string& line : controller.ReceivedLines()) acquired = acquired || line.rfind("sho unit full", 0) == 0;
    EXPECT_TRUE(acquired);
    const auto server = Registry(registry).StringValues(
        "HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server");
    ASSERT_TRUE(server && !server->empty());
    EXPECT_EQ(server->front().second, program);
  }
}

}  // namespace
}  // namespace vrel::test
