#include "platform/win/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "platform/win/UiService.h"

extern char** environ;

namespace vrel {

namespace {

// The opener's wait: one still running after it is taken to have started the viewer itself.
constexpr DWORD kOpenerWaitMs = 5000;
constexpr auto kPollStep = std::chrono::milliseconds(10);

// Reaps the child if it has ended: true with its status then.
bool Reaped(pid_t child, int& status) {
  pid_t reaped = 0;
  do {
    reaped = waitpid(child, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  return reaped == child;
}

// Waits up to ms for the child to end, looking every few milliseconds.
bool EndsWithin(pid_t child, DWORD ms, int& status) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (Reaped(child, status)) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPollStep, end - now));
  }
}

}  // namespace

int OpenWithDesktop(const std::string& path) {
  // An absolute path never reads as an option of the opener.
  char absolute[PATH_MAX];
  if (path.empty() || !realpath(path.c_str(), absolute)) return path.empty() ? ENOENT : errno;
  const char* setting = std::getenv("VREL_DESKTOP_OPENER");
  std::string program = setting && *setting ? setting : "xdg-open";
  char* argv[] = {program.data(), absolute, nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) return error;
  // The opener hands the file to the viewer and ends at once; its status says whether it
  // could. The windows paint meanwhile.
  int status = 0;
  if (Ui().AwaitLink(kOpenerWaitMs, [&](DWORD slice_ms) { return EndsWithin(child, slice_ms, status); })) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kOpenerFailed;
  }
  // One that is still running has started the viewer itself; it is reaped when it ends.
  std::thread([child] {
    int ended = 0;
    while (waitpid(child, &ended, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

}  // namespace vrel
