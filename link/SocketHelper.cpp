/*
 * Implements a client TCP socket over POSIX calls, reporting each failure as a Windows Sockets
 * code through WSASetLastError and as a text in error_text_. Connect and ConnectToPort both end in
 * ConnectResolved: it resolves the host to one IPv4 address, makes a socket kept off descriptor 0,
 * connects through a non-blocking wait, then records the peer's dotted address and host name. Send
 * and ReceiveWithin call WaitReady before every send or recv; WaitReady hands its wait to the UI
 * service's AwaitLink in slices. One process-wide atomic time-out bounds the waits of every
 * socket.
 */
#include "link/SocketHelper.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/win/Sockets.h"
#include "platform/win/UiService.h"
#include "platform/win/WinsockErrors.h"

namespace {

// 300 * 1000 ms is five minutes; it is shared by all instances and atomic because any thread may
// change it while another waits.
std::atomic<int> g_receive_timeout_ms{300 * 1000};

// Descriptor 0 means "no socket" to the channel, so a socket must never get it.
int AwayFromZero(int fd) {
  // A failed socket() passes through unchanged as -1, because only descriptor 0 is moved.
  if (fd != 0) return fd;
  // F_DUPFD_CLOEXEC gives the lowest free descriptor at or above 1; the 0 is then closed, and if
  // the dup failed the caller gets -1 and treats it as a socket failure.
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 1);
  close(fd);
  return moved;
}

}  // namespace

// Zero or a negative value becomes 1 ms.
void CSocketHelper::SetReceiveTimeoutMs(int ms) { g_receive_timeout_ms = ms > 0 ? ms : 1; }
int CSocketHelper::GetReceiveTimeoutMs() { return g_receive_timeout_ms; }

void CSocketHelper::Fail(const char* text, int code) {
  error_text_ = text;
  WSASetLastError(code);
}

int CSocketHelper::Connect(const char* host, const char* service) {
  // Ports come from the services database; s_port is in network byte order, so ntohs turns it back
  // into a number before ConnectResolved applies htons again.
  const servent* entry = getservbyname(service ? service : "", nullptr);
  if (!entry) {
    Fail("getservbyname(): Check 'services' file for proper entries.", vrel::winsock::WSANO_DATA);
    return -1;
  }
  return ConnectResolved(host, ntohs(static_cast<uint16_t>(entry->s_port)),
                         "socket(): Cannot create socket");
}

int CSocketHelper::ConnectToPort(const char* host, int port) {
  return ConnectResolved(host, port, "socket()");
}

int CSocketHelper::ConnectWaiting(int fd, const sockaddr_in& address) {
  // Non-blocking mode makes connect return at once, so the wait goes through WaitReady and the
  // UI's AwaitLink instead of blocking the thread.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return vrel::winsock::FromErrno(errno);
  int error = 0;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) error = errno;
  // EINPROGRESS or EINTR means the connect goes on in the background; POLLOUT readiness marks its
  // end, and SO_ERROR then gives its outcome (0 on success).
  if (error == EINPROGRESS || error == EINTR) {
    // The system gives up an unanswered connect by itself, well within this wait.
    if (!WaitReady(fd, POLLOUT, g_receive_timeout_ms)) return WSAGetLastError();
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  }
  // The original flags come back only after a successful connect; on failure the caller closes the
  // descriptor anyway.
  if (error == 0 && fcntl(fd, F_SETFL, flags) != 0) error = errno;
  return error == 0 ? 0 : vrel::winsock::FromErrno(error);
}

int CSocketHelper::ConnectResolved(const char* host, int port, const char* socket_failure_text) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Only IPv4 stream addresses are asked for, and the first result is used.
  const int resolved = getaddrinfo(host ? host : "", nullptr, &hints, &found);
  if (resolved != 0 || !found) {
    Fail("getservbyaddr()", vrel::winsock::FromResolver(resolved, errno));
    return -2;
  }
  // The address is copied out before freeaddrinfo, because ai_addr belongs to the list being
  // freed.
  sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  freeaddrinfo(found);
  address.sin_port = htons(static_cast<uint16_t>(port));

  const int fd = AwayFromZero(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd < 0) {
    Fail(socket_failure_text, vrel::winsock::FromErrno(errno));
    return -1;
  }
  // The code from ConnectWaiting is already a Windows Sockets code, so it goes to Fail unchanged.
  if (const int error = ConnectWaiting(fd, address); error != 0) {
    Fail("connect(): Cannot connect to host", error);
    close(fd);
    return -3;
  }

  char dotted[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
  peer_address_ = dotted;
  char name[NI_MAXHOST] = {};
  // NI_NAMEREQD makes the lookup fail when the address has no name; the connection is then closed
  // with -4, though peer_address_ already holds the dotted form.
  const int named = getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, name,
                                sizeof name, nullptr, 0, NI_NAMEREQD);
  if (named != 0) {
    Fail("gethostbyaddr()", vrel::winsock::FromResolver(named, errno));
    close(fd);
    return -4;
  }
  peer_host_name_ = name;
  return fd;
}

bool CSocketHelper::WaitReady(int socket, short events, int wait_ms) {
  pollfd entry{socket, events, 0};
  int ready = 0;
  int error = 0;
  // AwaitLink calls the lambda with slices of the wait, and the lambda's true ends it early; poll
  // is retried at once on EINTR, and errno is saved before anything else can change it.
  vrel::Ui().AwaitLink(static_cast<DWORD>(std::max(wait_ms, 0)), [&](DWORD slice_ms) {
    for (;;) {
      ready = poll(&entry, 1, static_cast<int>(slice_ms));
      if (ready >= 0 || errno != EINTR) break;
    }
    error = ready < 0 ? errno : 0;
    return ready != 0;
  });
  if (ready > 0) return true;
  // A wait that ran out with nothing ready becomes WSAETIMEDOUT; a poll error keeps its own code.
  WSASetLastError(ready == 0 ? vrel::winsock::WSAETIMEDOUT : vrel::winsock::FromErrno(error));
  return false;
}

int CSocketHelper::Send(int socket, const char* buffer, int length) {
  // A length of zero or less returns 0 without setting any error.
  if (length <= 0) return 0;
  // Descriptor 0 counts as no socket, which is why AwayFromZero keeps sockets off it.
  if (socket <= 0) {
    Fail("send(): Error while sending data", vrel::winsock::WSAENOTSOCK);
    return -1;
  }
  int sent = 0;
  // send may take only part of the data, so the loop resends the rest; each round waits up to the
  // full time-out for room. MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a
  // SIGPIPE signal.
  while (sent < length) {
    if (!WaitReady(socket, POLLOUT, g_receive_timeout_ms)) {
      // WaitReady has already set the error code; only the text is added.
      error_text_ = "send(): Error while sending data";
      return -1;
    }
    const ssize_t n = send(socket, buffer + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      Fail("send(): Error while sending data", vrel::winsock::FromErrno(errno));
      return -1;
    }
    sent += static_cast<int>(n);
  }
  return sent;
}

int CSocketHelper::Receive(int socket, char* buffer, int room) {
  return ReceiveWithin(socket, buffer, room, g_receive_timeout_ms);
}

int CSocketHelper::ReceiveWithin(int socket, char* buffer, int room, int wait_ms) {
  // One byte of room is always kept for the terminating zero, so a room of 1 can only give an
  // empty string: it returns 0 with error 0, the same as a closed peer.
  if (room <= 1) {
    if (room == 1) buffer[0] = '\0';
    WSASetLastError(0);
    return 0;
  }
  if (socket <= 0) {
    Fail("recv(): Error while receiving data", vrel::winsock::WSAENOTSOCK);
    return -1;
  }
  for (;;) {
    // A negative wait becomes 0, which only checks for data already there.
    if (!WaitReady(socket, POLLIN, wait_ms > 0 ? wait_ms : 0)) {
      error_text_ = "recv(): Error while receiving data";
      return -1;
    }
    // room - 1 leaves space for the zero: with room 100, at most 99 bytes arrive and buffer[n] is
    // at most buffer[99].
    const ssize_t n = recv(socket, buffer, static_cast<size_t>(room - 1), 0);
    if (n > 0) {
      buffer[n] = '\0';
      return static_cast<int>(n);
    }
    // 0 from recv is the peer's orderly close; the error is reset to 0 so callers can tell it from
    // a failure.
    if (n == 0) {
      WSASetLastError(0);
      return 0;
    }
    // EAGAIN can follow a readiness report; the loop then waits again with the full wait_ms.
    if (errno == EINTR || errno == EAGAIN) continue;
    Fail("recv(): Error while receiving data", vrel::winsock::FromErrno(errno));
    return -1;
  }
}

void CSocketHelper::CloseSocket(int socket) {
  // Descriptor 0 and negative values are ignored, since neither is a socket here.
  if (socket > 0) close(socket);
}
