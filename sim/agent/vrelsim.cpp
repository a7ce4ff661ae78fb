// vrelsim: a simulated host agent on loopback serving the simulated subsystem "SIM1", for
// trying the applets without hardware. Usage: vrelsim [--port N] [--password TEXT]
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"

namespace {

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

  // Signals wait in sigwait below, not in the agent's threads.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
  subsystem.name = "SIM1";
  vrel::sim::SimController controller(subsystem);
  vrel::sim::AgentServer agent(controller, options);
  agent.SetInstallReport([](const vrel::sim::AgentCodeLoadRecord& load) {
    std::printf("vrelsim: software installed: %zu bytes, checksum %08x (%s)\n", load.data.size(), load.Checksum(),
                load.start.substr(0, load.start.find('\n')).c_str());
    std::fflush(stdout);
  });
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
