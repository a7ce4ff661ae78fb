/*
 * Stores the last socket error per thread; each thread starts at zero.
 */
#include "platform/win/Sockets.h"

namespace {
thread_local int t_last_error = 0;
}  // namespace

int WSAGetLastError() { return t_last_error; }
void WSASetLastError(int code) { t_last_error = code; }
