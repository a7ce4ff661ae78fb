#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vrel {
namespace {

bool WriteAll(int descriptor, std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t result = write(descriptor, text.data() + written, text.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;
    written += static_cast<std::size_t>(result);
  }
  return true;
}

// The mode a new file gets, or that of the file it replaces.
mode_t ReplacementMode(const std::string& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int ReplaceFileContents(const std::string& path, std::string_view contents) {
  const std::string name_template = path + ".XXXXXX";
  std::vector<char> temporary(name_template.begin(), name_template.end());
  temporary.push_back('\0');
  const mode_t mode = ReplacementMode(path);
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return errno;
  int error = 0;
  if (fchmod(descriptor, mode) != 0 || !WriteAll(descriptor, contents) || fsync(descriptor) != 0) error = errno;
  if (close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.data(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.data());
  return error;
}

}  // namespace vrel
