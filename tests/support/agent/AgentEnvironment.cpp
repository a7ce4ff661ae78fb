/*
 * Points the registry store at a file in the test's folder, sets a five-second socket receive
 * time-out, starts the simulated agent and publishes its port in KETAGENT_PORT; destruction stops
 * the agent and removes both variables.
 */
#include "tests/support/agent/AgentEnvironment.h"

#include <cstdlib>
#include <string>

#include "link/SocketHelper.h"

namespace vrel::test {

AgentEnvironment::AgentEnvironment(sim::CliEndpoint& endpoint, sim::AgentOptions options)
    : agent_(endpoint, std::move(options)) {
  setenv("VREL_REGISTRY", folder_.File("registry.reg").c_str(), 1);
  CSocketHelper::SetReceiveTimeoutMs(5000);
  started_ = agent_.Start();
  setenv("KETAGENT_PORT", std::to_string(agent_.Port()).c_str(), 1);
}

AgentEnvironment::~AgentEnvironment() {
  agent_.Stop();
  unsetenv("KETAGENT_PORT");
  unsetenv("VREL_REGISTRY");
}

std::unique_ptr<CConnectionManager> AgentEnvironment::Connect(const char* subsystem) {
  auto connection = std::make_unique<CConnectionManager>(CConnectionManager::kAgent, "127.0.0.1", subsystem);
  // A login with an empty password at level 1 must return exactly 1; any other result gives the
  // caller null.
  if (connection->ValidatePassword("", 1) != 1) return nullptr;
  return connection;
}

}  // namespace vrel::test
