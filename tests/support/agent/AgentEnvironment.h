// A simulated host agent on a loopback port for one test, with a private registry store and
// runtime folder, and connections logged in to it as the connect routine leaves them.
#pragma once

#include <memory>

#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/TempFolder.h"
#include "link/ConnectionManager.h"
#include "sim/agent/AgentServer.h"

namespace vrel::test {

class AgentEnvironment {
 public:
  explicit AgentEnvironment(sim::CliEndpoint& endpoint, sim::AgentOptions options = {});
  ~AgentEnvironment();
  AgentEnvironment(const AgentEnvironment&) = delete;
  AgentEnvironment& operator=(const AgentEnvironment&) = delete;

  bool Started() const { return started_; }
  sim::AgentServer& Agent() { return agent_; }
  // A connection to the subsystem logged in at read level (null when the login failed).
  std::unique_ptr<CConnectionManager> Connect(const char* subsystem);

 private:
  TempFolder folder_;
  // Named mutexes of this test stay apart from those of tests running beside it.
  OwnRuntimeFolder runtime_;
  sim::AgentServer agent_;
  bool started_ = false;
};

}  // namespace vrel::test
