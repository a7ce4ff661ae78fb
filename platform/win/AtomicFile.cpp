#include "platform/win/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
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

// Links followed on the way to a file before the chain counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;

// Where a link's target stands: a relative target is read from the link's folder.
std::string TargetPath(const std::string& link, const std::string& target) {
  const std::size_t slash = link.rfind('/');
  if (target.starts_with('/') || slash == std::string::npos) return target;
  return link.substr(0, slash + 1) + target;
}

}  // namespace

int LinkedFile(const std::string& path, std::string& file) {
  file = path;
  for (int links = 0;; ++links) {
    struct stat info{};
    if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (links == kMaxLinks) return ELOOP;
    char target[PATH_MAX];
    const ssize_t length = readlink(file.c_str(), target, sizeof target);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == sizeof target) return ENAMETOOLONG;
    file = TargetPath(file, std::string(target, static_cast<std::size_t>(length)));
  }
}

int ReplaceFileContents(const std::string& path, std::string_view contents) {
  std::string file;
  if (const int error = LinkedFile(path, file); error != 0) return error;
  const std::string name_template = file + ".XXXXXX";
  std::vector<char> temporary(name_template.begin(), name_template.end());
  temporary.push_back('\0');
  const mode_t mode = ReplacementMode(file);
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return errno;
  int error = 0;
  if (fchmod(descriptor, mode) != 0 || !WriteAll(descriptor, contents) || fsync(descriptor) != 0) error = errno;
  if (close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.data(), file.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.data());
  return error;
}

}  // namespace vrel
