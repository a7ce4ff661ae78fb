/*
 * Builds local stream sockets between the processes of one user. PathOf turns a name into a socket
 * file in the user's runtime folder through a hash of the name. ListenAtPath binds there after
 * clearing a dead socket file. AcceptFromThisUser and ConnectToPath each check the other end's
 * user id with SO_PEERCRED before handing the descriptor on. UserSocketServer and CallUserSocket
 * use a connection only as a signal: each call is made or taken and then closed at once.
 */
#include "platform/win/UserSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/RuntimeFolder.h"

namespace vrel {

namespace {

constexpr int kBacklog = 8;

bool AddressOf(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  // sun_path needs room for the terminating zero, so a path of its full size or more is refused
  // rather than cut.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The size is checked too, so only a complete answer is compared with this process's effective
  // user id.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == geteuid();
}

}  // namespace

std::string UserSocketServer::PathOf(const std::string& name) {
  const std::string folder = UserRuntimeFolder();
  // An empty path later fails in AddressOf, so the server stays invalid and calls fail.
  if (folder.empty()) return std::string();
  char file[40];
  // Only a hash of the name, in hex, reaches the path. Sixteen digits make 34 characters plus the
  // terminating zero, within the 40-byte buffer.
  std::snprintf(file, sizeof file, "/vrel-window-%016llx.sock", static_cast<unsigned long long>(NameHash(name)));
  return folder + file;
}

UserSocketServer::UserSocketServer(const std::string& name) : path_(PathOf(name)) {
  fd_ = ListenAtPath(path_, true);
}

UserSocketServer::~UserSocketServer() {
  // A server whose bind failed owns no file, so it removes nothing.
  if (fd_ < 0) return;
  close(fd_);
  unlink(path_.c_str());
}

bool UserSocketServer::AcceptCall() {
  if (fd_ < 0) return false;
  const int call = AcceptFromThisUser(fd_);
  if (call < 0) return false;
  // The call is only a knock; nothing is read from it.
  close(call);
  return true;
}

bool CallUserSocket(const std::string& name) {
  const int fd = ConnectToPath(UserSocketServer::PathOf(name));
  if (fd < 0) return false;
  close(fd);
  return true;
}

int ListenAtPath(const std::string& path, bool nonblocking) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return -1;
  struct stat existing{};
  // lstat is used, so a link at the path is not taken for a socket and the call fails.
  if (lstat(path.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) return -1;
    // A socket someone still listens on is in use.
    if (const int live = ConnectToPath(path); live >= 0) {
      close(live);
      return -1;
    }
    unlink(path.c_str());
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonblocking ? SOCK_NONBLOCK : 0), 0);
  if (fd < 0) return -1;
  // chmod after bind narrows the file to this user before anyone can be accepted. Any failing step
  // closes the descriptor.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
      listen(fd, kBacklog) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int AcceptFromThisUser(int listener) {
  // SOCK_CLOEXEC keeps accepted descriptors out of started programs.
  const int call = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (call < 0) return -1;
  if (PeerIsThisUser(call)) return call;
  close(call);
  return -1;
}

int ConnectToPath(const std::string& path) {
  sockaddr_un address;
  if (!AddressOf(path, address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A local connect completes at once, or fails when no one listens or the queue is full.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && PeerIsThisUser(fd)) return fd;
  close(fd);
  return -1;
}

}  // namespace vrel
