// A hostile host agent on loopback for fuzz targets whose code opens its own connection:
// a thread accepts each connection, sends it the bytes of the run, closes its sending side
// and reads what comes until the other side closes. The port is in KETAGENT_PORT.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace vrel::test {

class AgentPeer {
 public:
  // The peer of the whole run.
  static AgentPeer& Instance() {
    static AgentPeer* peer = new AgentPeer();
    return *peer;
  }

  // The bytes every connection from now on gets.
  void Play(const std::uint8_t* bytes, std::size_t size) {
    const std::lock_guard<std::mutex> hold(lock_);
    bytes_.assign(reinterpret_cast<const char*>(bytes), size);
  }
  // Waits until the peer has seen every connection made so far closed.
  void WaitIdle() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return serving_ == 0 && Pending() == 0; });
  }

 private:
  AgentPeer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    setenv("KETAGENT_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
    std::thread([this] { Serve(); }).detach();
  }

  // Connections waiting in the listener's queue.
  int Pending() const {
    pollfd listener{listener_, POLLIN, 0};
    return poll(&listener, 1, 0);
  }

  void Serve() {
    for (;;) {
      // A caller is taken and counted at once, so that WaitIdle never sees it in between.
      pollfd listener{listener_, POLLIN, 0};
      if (poll(&listener, 1, -1) <= 0) continue;
      int fd = -1;
      std::string bytes;
      {
        const std::lock_guard<std::mutex> hold(lock_);
        fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++serving_;
        bytes = bytes_;
      }
      for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      shutdown(fd, SHUT_WR);
      char sink[4096];
      while (recv(fd, sink, sizeof sink, 0) > 0) {
      }
      close(fd);
      const std::lock_guard<std::mutex> hold(lock_);
      --serving_;
      idle_.notify_all();
    }
  }

  int listener_ = -1;
  std::mutex lock_;
  std::condition_variable idle_;
  std::string bytes_;
  int serving_ = 0;
};

}  // namespace vrel::test
