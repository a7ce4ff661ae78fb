// The bytes a hostile agent sends on a loopback connection, to one exchange of the channel
// chosen by the first byte: the login at read or modify level followed by a CLI line, the
// host description, the subsystem list, the status, a CLI line, or the configuration lock.
// The peer sends the rest of the input and closes its side.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "link/CommChannel.h"
#include "link/SocketHelper.h"
#include "tests/support/fuzz/FuzzUi.h"

namespace {

// The listening socket the channel connects to, its port in KETAGENT_PORT.
int Listener() {
  static const int listener = [] {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    setenv("KETAGENT_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
    return fd;
  }();
  return listener;
}

void SendAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
}

void Exchange(CCommChannel& channel, int which) {
  switch (which) {
    case 0:
    case 1:
      if (channel.AgentLogin("password", which + 1) == 0) delete channel.AgentExecute("SIM1", "sho this");
      break;
    case 2: delete channel.AgentGetHostInfo(); break;
    case 3: CCommChannel::FreeSubsystemList(channel.AgentListSubsystems()); break;
    case 4: delete channel.AgentGetStatus("SIM1"); break;
    case 5: delete channel.AgentExecute("SIM1", "sho unit full"); break;
    default:
      delete channel.AgentObtainLock("SIM1");
      delete channel.AgentReleaseLock("SIM1");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  CSocketHelper::SetReceiveTimeoutMs(200);
  if (size < 1) return 0;
  const int listener = Listener();
  CCommChannel channel(CCommChannel::kAgent);
  if (channel.OpenSocket("127.0.0.1", "client") <= 0) return 0;
  const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) return 0;
  SendAll(peer, bytes + 1, size - 1);
  shutdown(peer, SHUT_WR);
  Exchange(channel, bytes[0] % 7);
  close(peer);
  return 0;
}
