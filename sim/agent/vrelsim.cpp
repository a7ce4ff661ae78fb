// vrelsim: a simulated host agent on loopback serving subsystem "SIM1", for trying the
// applets without hardware. Usage: vrelsim [--port N] [--password TEXT]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/agent/AgentServer.h"

namespace {

// A subsystem without a controller model: every line gets the same short reply.
class FixedEndpoint : public vrel::sim::CliEndpoint {
 public:
  std::vector<std::string> Subsystems() const override { return {"SIM1"}; }
  std::string Execute(const std::string&, const std::string& line) override {
    return "\r\n" + line + "\r\nVREL> ";
  }
};

int Usage() {
  std::fprintf(stderr, "usage: vrelsim [--port N] [--password TEXT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 4999;
  vrel::sim::AgentOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end || value < 1 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else if (std::strcmp(argv[i], "--password") == 0 && i + 1 < argc) {
      options.password = argv[++i];
    } else {
      return Usage();
    }
  }

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  FixedEndpoint endpoint;
  vrel::sim::AgentServer agent(endpoint, options);
  if (!agent.Start(port)) {
    std::fprintf(stderr, "vrelsim: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("vrelsim: agent for SIM1 on 127.0.0.1:%d (Ctrl-C ends)\n", agent.Port());
  std::fflush(stdout);
  int signal_number = 0;
  sigwait(&signals, &signal_number);
  agent.Stop();
  return 0;
}
