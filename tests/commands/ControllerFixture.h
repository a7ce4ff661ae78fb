// A command object on a connection logged in to the simulated controller behind the
// simulated agent on loopback. The endpoint records every CLI line and can answer chosen
// lines with a scripted reply instead of the controller.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"
#include "commands/ConfigCmd.h"
#include "sim/controller/SimController.h"

namespace vrel::test {

class ControllerEndpoint : public sim::CliEndpoint {
 public:
  std::vector<std::string> Subsystems() const override { return controller.Subsystems(); }
  std::string Execute(const std::string& subsystem, const std::string& line) override;

  // The next times lines that begin with prefix get reply instead of the controller's.
  void Inject(const std::string& prefix, const std::string& reply, int times = 1);
  std::vector<std::string> Lines() const;
  void ClearLines();

  sim::SimController controller;

 private:
  struct Scripted {
    std::string prefix;
    std::string reply;
    int times;
  };
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<Scripted> scripted_;
};

using Lines = std::vector<std::string>;

class ControllerFixture : public ::testing::Test {
 protected:
  // Free disks DISK10500 to DISK60500 (port 1 to 6, target 5), connections HOST1 and
  // HOST10, and the default configuration of the simulated subsystem.
  void SetUp() override;
  void TearDown() override;

  sim::SimSubsystem& Sim() { return endpoint_.controller.Config(); }
  CSubsystemRecord& Model() { return *connection_->GetSubsystemRecord(); }
  CUnitRecord& ModelUnit(const char* name);
  // Reads the configuration again and forgets the lines sent so far.
  void Reread();
  // The lines sent since the last reread.
  Lines Sent() const { return endpoint_.Lines(); }
  // The numbers of the lock messages (201 obtain, 202 release) the agent received, from its
  // from-th message on.
  Lines LockMessages(std::size_t from = 0);
  // The titles of the last status box.
  const StatusBoxRecord& LastStatusBox() const { return ui_.StatusBoxes().back(); }

  ScriptedUi ui_;
  ControllerEndpoint endpoint_;
  AgentEnvironment environment_{endpoint_};
  std::unique_ptr<CConnectionManager> connection_;
  CVirtualDiskRecord request_;
  std::unique_ptr<CConfigCmd> cmd_;
};

// The box text of a failed full check for a controller reply "Error ..." framed by the
// agent.
std::string CliBox(const std::string& command, const std::string& reply_line);

}  // namespace vrel::test
