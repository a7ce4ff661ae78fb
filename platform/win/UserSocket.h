// Local sockets between the processes of one user: named from a text, placed in the user's
// runtime folder, and each end checks that the other runs as the same user.
#pragma once

#include <string>

namespace vrel {

// A listening socket of a name. Only one process may own a name at a time (the caller holds
// a lock that says so); a socket file left by an owner that died is replaced.
class UserSocketServer {
 public:
  explicit UserSocketServer(const std::string& name);
  // Closes the socket and removes its file.
  ~UserSocketServer();
  UserSocketServer(const UserSocketServer&) = delete;
  UserSocketServer& operator=(const UserSocketServer&) = delete;

  bool Valid() const { return fd_ >= 0; }
  // The listening descriptor (non-blocking), to watch for callers.
  int Descriptor() const { return fd_; }
  // Takes one waiting call and hangs up: true when it came from a process of this user.
  bool AcceptCall();

  // Where the socket of a name lies; empty without a safe runtime folder.
  static std::string PathOf(const std::string& name);

 private:
  int fd_ = -1;
  std::string path_;
};

// Calls the socket of a name and hangs up: true when a process of this user listens there.
bool CallUserSocket(const std::string& name);

// A listening socket at a path, its file readable and writable by this user only. A socket
// file left there by an owner that died is replaced; a socket in use or any other file stays
// and the call fails. The descriptor, or -1.
int ListenAtPath(const std::string& path, bool nonblocking);
// Takes one waiting caller: its descriptor when it runs as this user (else it is hung up), or -1.
int AcceptFromThisUser(int listener);
// Connects to the socket at a path: the descriptor (non-blocking) when a process of this user
// listens there, or -1.
int ConnectToPath(const std::string& path);

}  // namespace vrel
