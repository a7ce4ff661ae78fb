#include "platform/win/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace vrel {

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
  // Reaps the opener whenever it ends, so no zombie is left behind.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

}  // namespace vrel
