#include "AgentFixture.h"

#include <cstdlib>

#include "link/SocketHelper.h"

namespace vrel::test {

std::string FakeEndpoint::Execute(const std::string& subsystem, const std::string& line) {
  std::lock_guard<std::mutex> hold(mutex_);
  lines_.push_back(subsystem + ":" + line);
  return "reply to " + line;
}

std::vector<std::string> FakeEndpoint::Lines() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return lines_;
}

void AgentFixture::SetUp() {
  setenv("VREL_REGISTRY", folder_.File("registry.reg").c_str(), 1);
  CSocketHelper::SetReceiveTimeoutMs(5000);
  sim::AgentOptions options;
  options.password = kPassword;
  StartAgent(options);
}

void AgentFixture::StartAgent(sim::AgentOptions options) {
  if (agent_) agent_->Stop();
  agent_ = std::make_unique<sim::AgentServer>(endpoint_, std::move(options));
  ASSERT_TRUE(agent_->Start());
  setenv("KETAGENT_PORT", std::to_string(agent_->Port()).c_str(), 1);
}

void AgentFixture::TearDown() {
  agent_->Stop();
  unsetenv("KETAGENT_PORT");
  unsetenv("VREL_REGISTRY");
}

std::unique_ptr<CCommChannel> AgentFixture::Connected(int level, const char* password) {
  auto channel = std::make_unique<CCommChannel>(CCommChannel::kAgent);
  if (channel->OpenSocket(kHost, "client") <= 0) return nullptr;
  if (channel->AgentLogin(password, level) != 0) return nullptr;
  return channel;
}

}  // namespace vrel::test
