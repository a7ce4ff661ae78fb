// A client stream socket to a host agent, with Windows Sockets codes in WSAGetLastError.
#pragma once

#include <netinet/in.h>

#include "platform/afx/CString.h"

class CSocketHelper {
 public:
  CSocketHelper() = default;
  CSocketHelper(const CSocketHelper&) = delete;
  CSocketHelper& operator=(const CSocketHelper&) = delete;

  // A connected socket, or -1 (no service / no socket), -2 (host not resolved),
  // -3 (cannot connect) or -4 (the peer's address has no name).
  int Connect(const char* host, const char* service);
  int ConnectToPort(const char* host, int port);
  // Bytes sent, 0 for a length of 0 or less, or a negative result on failure.
  int Send(int socket, const char* buffer, int length);
  // Bytes received (ended with a zero byte inside room), 0 when the peer closed, negative on
  // failure. A wait longer than the receive time-out fails with WSAETIMEDOUT.
  int Receive(int socket, char* buffer, int room);
  // The same, waiting at most wait_ms for data (0: only what has arrived).
  int ReceiveWithin(int socket, char* buffer, int room, int wait_ms);
  void CloseSocket(int socket);

  const char* GetErrorText() const { return error_text_; }
  const char* GetPeerAddress() const { return peer_address_; }
  const char* GetPeerHostName() const { return peer_host_name_; }

  // The longest wait for data of one receive or room for one send (real time, all sockets).
  static void SetReceiveTimeoutMs(int ms);
  static int GetReceiveTimeoutMs();

 private:
  int ConnectResolved(const char* host, int port, const char* socket_failure_text);
  // Connects the socket, waiting for the peer like any other link wait: 0 or a
  // Windows Sockets code.
  static int ConnectWaiting(int fd, const sockaddr_in& address);
  // Waits up to wait_ms until the socket is ready for events; false with WSAETIMEDOUT or
  // the error set.
  static bool WaitReady(int socket, short events, int wait_ms);
  void Fail(const char* text, int code);

  CString peer_address_;
  CString peer_host_name_;
  CString error_text_;
};
