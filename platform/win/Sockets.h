// The Windows Sockets last-error word, kept per thread as the socket library keeps it.
#pragma once

int WSAGetLastError();
void WSASetLastError(int code);
