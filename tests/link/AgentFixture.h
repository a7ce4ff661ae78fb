// A simulated agent on a loopback port, a hermetic registry store and a scripted UI for
// the tests of the agent channel, the login and the connection manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "link/CommChannel.h"
#include "sim/agent/AgentServer.h"

namespace vrel::test {

// Answers each CLI line with "reply to " + the line and keeps the lines it got.
class FakeEndpoint : public sim::CliEndpoint {
 public:
  std::vector<std::string> Subsystems() const override { return {"SIM1", "SIM2"}; }
  std::string Execute(const std::string& subsystem, const std::string& line) override;
  std::vector<std::string> Lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class AgentFixture : public ::testing::Test {
 protected:
  static constexpr const char* kHost = "127.0.0.1";
  static constexpr const char* kPassword = "abc";

  void SetUp() override;
  void TearDown() override;

  // Starts the agent with these options (once per test).
  void StartAgent(sim::AgentOptions options);
  // An agent channel connected to the agent and logged in at level; null on failure.
  std::unique_ptr<CCommChannel> Connected(int level = 1, const char* password = kPassword);
  std::vector<std::string> Received() const { return agent_->Received(); }

  ScriptedUi ui_;
  TempFolder folder_;
  FakeEndpoint endpoint_;
  std::unique_ptr<sim::AgentServer> agent_;
};

}  // namespace vrel::test
