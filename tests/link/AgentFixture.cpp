/*
 * Starts the simulated agent with the fixture password for each test, restarts it on demand with
 * other options, and opens and logs in agent channels. A channel comes back null if either step
 * fails.
 */
#include "tests/link/AgentFixture.h"

namespace vrel::test {

void AgentFixture::SetUp() {
  sim::AgentOptions options;
  options.password = kPassword;
  StartAgent(options);
}

void AgentFixture::StartAgent(sim::AgentOptions options) {
  // The old environment is reset before the new one is built, so two agents never run at once.
  environment_.reset();
  environment_ = std::make_unique<AgentEnvironment>(endpoint_, std::move(options));
  ASSERT_TRUE(environment_->Started());
  // agent_ points into environment_ and stays valid only until the next StartAgent or TearDown.
  agent_ = &environment_->Agent();
}

std::unique_ptr<CCommChannel> AgentFixture::Connected(int level, const char* password) {
  auto channel = std::make_unique<CCommChannel>(CCommChannel::kAgent);
  // OpenSocket succeeds only above zero, and AgentLogin only at zero.
  if (channel->OpenSocket(kHost, "client") <= 0) return nullptr;
  if (channel->AgentLogin(password, level) != 0) return nullptr;
  return channel;
}

}  // namespace vrel::test
