/*
 * Runs a dbus-daemon of its own for the tests: it writes a session configuration listening in a
 * temporary folder, spawns the daemon with standard output on a pipe, and reads back the address
 * it prints. When any step fails the constructor clears the address, so an empty Address() means
 * no bus. The destructor terminates and reaps the daemon if one was spawned.
 */
#include "tests/support/automation/PrivateBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace vrel::test {

namespace {
constexpr int kStartTimeoutMs = 10000;

void WriteConfig(const std::string& path, const std::string& folder) {
  // The policy allows all sending, eavesdropping and name ownership, and unix:dir makes the daemon
  // create its socket inside folder.
  std::ofstream(path) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                         "<busconfig>\n"
                         "  <type>session</type>\n"
                         "  <listen>unix:dir="
                      << folder
                      << "</listen>\n"
                         "  <auth>EXTERNAL</auth>\n"
                         "  <policy context=\"default\">\n"
                         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                         "    <allow eavesdrop=\"true\"/>\n"
                         "    <allow own=\"*\"/>\n"
                         "  </policy>\n"
                         "</busconfig>\n";
}
}  // namespace

PrivateBus::PrivateBus() {
  if (!Start()) address_.clear();
}

PrivateBus::~PrivateBus() {
  if (daemon_ <= 0) return;
  kill(daemon_, SIGTERM);
  int status = 0;
  waitpid(daemon_, &status, 0);
}

bool PrivateBus::Start() {
  const std::string config = folder_.File("bus.conf");
  WriteConfig(config, folder_.Path());
  int pipe_fds[2];
  // O_CLOEXEC keeps both ends out of the daemon's other descriptors; the copy dup2 puts on
  // standard output loses the flag and survives the exec.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  std::string config_arg = "--config-file=" + config;
  std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), config_arg.data(), const_cast<char*>("--nofork"),
                             const_cast<char*>("--print-address"), nullptr};
  int spawned = posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the write end closed here, the read end sees end of file once the daemon closes its
  // output.
  close(pipe_fds[1]);
  if (spawned != 0) daemon_ = -1;
  bool read = daemon_ > 0 && ReadAddress(pipe_fds[0]);
  close(pipe_fds[0]);
  return read;
}

bool PrivateBus::ReadAddress(int fd) {
  char c = 0;
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // Each byte waits up to ten seconds; a time-out, an error or end of file fails the start.
    if (poll(&waiting, 1, kStartTimeoutMs) <= 0 || read(fd, &c, 1) != 1) return false;
    // The address is the first line printed; an empty first line counts as failure.
    if (c == '\n') return !address_.empty();
    address_ += c;
  }
}

}  // namespace vrel::test
