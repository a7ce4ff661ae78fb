// vrelsim: a simulated host agent on loopback serving the simulated subsystem "SIM1", for
// trying the applets without hardware. Usage: vrelsim [--port N] [--password TEXT]
// [--subsystem default|large|faults] [--idle-limit SECONDS]. On the default subsystem every
// command of the applet can be tried: it has free disks to build virtual disks from, units to
// expand and snapshot, remote copy sets for a new association, and controllers whose units
// may be volume shadowed (the agent describes an Ostrelos host); the large one has 96
// devices and 190 units, free disks, partitions and unit names; the one with faults a failed
// device, a reduced raidset, an inoperative mirrorset and cache battery and fan warnings. With an idle limit the agent
// drops connections that stay silent that long (a fault; by default they stay open). With a
// SCSI socket the same controller is also a SCSI target on that local socket, its disk
// "PhysicalDrive1", for applets run with VREL_SCSI_SOCKET naming the socket.
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/agent/AgentServer.h"
#include "sim/agent/ServedSubsystems.h"
#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiSocketServer.h"
#include "sim/scsi/ScsiTarget.h"

namespace {

constexpr int kScsiDrive = 1;

int Usage() {
  std::fprintf(stderr, "usage: vrelsim [--port N] [--password TEXT] [--subsystem default|large|faults] "
                       "[--idle-limit SECONDS] [--scsi-socket PATH]\n");
  return 2;
}

// A decimal number in [low, high]; false for anything else.
bool ParseNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end && end != text && !*end && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 4999;
  vrel::sim::AgentOptions options;
  vrel::sim::SimSubsystem subsystem;
  vrel::sim::ServedSubsystem("default", subsystem, options);
  const char* scsi_socket = nullptr;
  for (int i = 1; i < argc; ++i) {
    long value = 0;
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 65535, value)) return Usage();
      port = static_cast<int>(value);
    } else if (std::strcmp(argv[i], "--password") == 0 && i + 1 < argc) {
      options.password = argv[++i];
    } else if (std::strcmp(argv[i], "--idle-limit") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 24L * 3600, value)) return Usage();
      options.idle_limit = std::chrono::seconds(value);
    } else if (std::strcmp(argv[i], "--scsi-socket") == 0 && i + 1 < argc) {
      scsi_socket = argv[++i];
    } else if (std::strcmp(argv[i], "--subsystem") == 0 && i + 1 < argc) {
      if (!vrel::sim::ServedSubsystem(argv[++i], subsystem, options)) return Usage();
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
  vrel::sim::ScsiTarget target(controller);
  target.AddUnit(kScsiDrive, {kScsiDrive, 0, 0, 0}, vrel::sim::ScsiTarget::ControllerInquiry());
  vrel::sim::ScsiSocketServer scsi(target);
  if (scsi_socket) {
    if (!scsi.Start(scsi_socket)) {
      std::fprintf(stderr, "vrelsim: cannot listen on %s\n", scsi_socket);
      agent.Stop();
      return 1;
    }
    std::printf("vrelsim: SCSI target PhysicalDrive%d on %s\n", kScsiDrive, scsi_socket);
  }
  std::fflush(stdout);
  int signal_number = 0;
  sigwait(&signals, &signal_number);
  scsi.Stop();
  agent.Stop();
  return 0;
}
