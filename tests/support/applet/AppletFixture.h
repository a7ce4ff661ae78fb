// What the applet's tests share: the program object, its resources, a private registry
// store naming a program folder with view definition files, a scripted UI, and a simulated
// agent serving the simulated subsystem SIM1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applet/shell/AppletApp.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/TempFolder.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"

class CMainFrame;

namespace vrel::test {

// Records the console reports instead of sending them.
class TestApp : public CAppletApp {
 public:
  void ReportStatus(const CString& host, const CString& subsystem, const CString& status) override {
    reports.push_back(std::string(host.GetString()) + "|" + subsystem.GetString() + "|" + status.GetString());
  }
  std::vector<std::string> reports;
};

struct RegistrySetup {
  bool server_key = true;
  bool applet_key = true;
  bool detection_value = true;
  // The store's text in UTF-16LE without its byte-order mark (a store that is refused).
  bool utf16_without_mark = false;
};

class AppletFixture : public ::testing::Test {
 protected:
  static constexpr const char* kHost = "127.0.0.1";
  static constexpr const char* kSubsystem = "SIM1";

  void SetUp() override;
  void TearDown() override;

  void WriteRegistry(RegistrySetup setup);
  // Why a store written in UTF-16 without its mark is refused, as the boxes say it.
  std::string RefusedRegistryText() const;
  // Restarts the agent with these options.
  void StartAgent(sim::AgentOptions options = {});
  // The main frame with its view, built as the console's start builds it (no connection),
  // then turned to a stand-alone frame unless embedded.
  CMainFrame* CreateFrame(bool embedded = false);
  std::string ProgramFolder() const { return folder_.File("bin"); }
  // What vrelsim serves (sim::DemoSubsystem), under the fixture's subsystem name.
  static sim::SimSubsystem VrelsimSubsystem();
  // Agent messages received so far.
  std::vector<std::string> AgentMessages() const { return agent_->Received(); }
  // The next file dialog of a configuration file command: save or open as expected, the
  // configuration filters; it chooses the path, or is cancelled when the path is empty.
  static void ExpectConfigFileDialog(ModalScript& script, bool save, const std::string& path);

  ScriptedUi ui_;
  TempFolder folder_;
  OwnRuntimeFolder runtime_;
  TestApp app_;
  sim::SimController controller_{SimSubsystemNamed(kSubsystem)};
  std::unique_ptr<sim::AgentServer> agent_;

 private:
  static sim::SimSubsystem SimSubsystemNamed(const char* name);
};

// Writes a view definition file with that title.
void WriteDefinitionFile(const std::string& path, const std::string& title);

}  // namespace vrel::test
