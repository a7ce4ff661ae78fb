// A simulated agent on a loopback port, a hermetic registry store and a scripted UI for
// the tests of the agent channel, the login and the connection manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "link/CommChannel.h"
#include "sim/agent/AgentServer.h"

namespace vrel::test {

class AgentFixture : public ::testing::Test {
 protected:
  static constexpr const char* kHost = "127.0.0.1";
  static constexpr const char* kPassword = "abc";

  void SetUp() override;
  void TearDown() override { environment_.reset(); }

  // Starts the agent anew with these options.
  void StartAgent(sim::AgentOptions options);
  // An agent channel connected to the agent and logged in at level; null on failure.
  std::unique_ptr<CCommChannel> Connected(int level = 1, const char* password = kPassword);
  std::vector<std::string> Received() const { return agent_->Received(); }

  ScriptedUi ui_;
  FakeCliEndpoint endpoint_{{"SIM1", "SIM2"}, ""};
  std::unique_ptr<AgentEnvironment> environment_;
  sim::AgentServer* agent_ = nullptr;
};

}  // namespace vrel::test
