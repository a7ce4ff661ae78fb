/*
 * Turns errors into user-facing reports. A report object keeps its text and, depending on its
 * mode, beeps and shows a stop box. The lost-agent report puts a socket error's text ahead of the
 * connection and subsystem names, then beeps and shows its box. Socket error texts come from a
 * fixed table that GetTcpErrorText looks up by code, filling in the code and, where the text asks
 * for it, the host name. Nothing here keeps state between calls.
 */
#include "link/ErrorReport.h"

#include <iterator>

#include "platform/win/UiService.h"

// The code argument is dropped; only the text and the mode are used. Any mode other than kBeep or
// kBeepAndBox, kSilent included, only stores the text.
CErrorReport::CErrorReport(const char* text, int /*code*/, int mode) {
  // Formatting through "%s" copies the text as it is, so a percent sign in it is never read as a
  // format directive. A null text is kept as an empty one.
  text_.Format("%s", text ? text : "");
  // Both noisy modes beep first, so kBeepAndBox beeps and then shows the box.
  if (mode == kBeep || mode == kBeepAndBox) Beep(240, 500);
  // The box shows the stored text, so a null text gives an empty box.
  if (mode == kBeepAndBox) MessageBox(nullptr, text_, "An Error Occurred", MB_OK | MB_ICONSTOP);
}

// Always beeps and shows the box, but does not end the process itself; the text only announces the
// termination.
void ReportLostAgent(int code, const char* connection_name, const char* subsystem_name) {
  // The socket error's text comes first, and for a code missing from the table it is empty, so the
  // message then starts with the blank lines. For example, 10061 with connection "A" gives the
  // refused text naming 'A', three line breaks, then the termination line.
  const CString text = GetTcpErrorText(code, connection_name) + "\n\n\nThe Oriel for " + connection_name + " / " +
                       subsystem_name + ", WILL NOW TERMINATE!!!";
  Beep(240, 500);
  MessageBox(nullptr, text, "Lost Communication with Agent", MB_OK | MB_ICONSTOP);
}

namespace {

// One table row: a socket error code and a printf-style text whose first directive takes that
// code.
struct TcpErrorText {
  int code;
  const char* text;
};

// Rows are in ascending code order and each code appears once, but the lookup is a linear scan, so
// nothing relies on the order. Texts that name the host carry a "%s" after the "%i"; the rest
// carry only the "%i".
constexpr TcpErrorText kTcpErrorTexts[] = {
    {10004, "TCP Error: %i - WSAEINTR.  Interrupted function call.\n\nA blocking operation was interrupted"},
    {10009, "TCP Error: %i - WSAEBADF."},
    {10013, "TCP Error: %i - WSAEACCES. Permission denied.\n\nAn attempt was made to access a socket in a way forbidden by its access permissions."},
    {10014, "TCP Error: %i - WSAEFAULT.  Bad address.\n\nThe system detected an invalid pointer address in attempting to use a pointer argument in a call."},
    {10022, "TCP Error: %i - WSAEINVAL.  Invalid argument.\n\nSome invalid argument was supplied (for example, specifying an invalid level to the setsockopt function)."},
    {10024, "TCP Error: %i - WSAEMFILE.  Too many open sockets."},
    {10035, "TCP Error: %i - WSAEWOULDBLOCK.  Resource temporarily unavailable.\n\nThis error is returned from operations on nonblocking sockets that cannot be completed immediately, for example recv when no data is queued to be read from the socket."},
    {10036, "TCP Error: %i - WSAEINPROGRESS.  Operation now in progress.\n\nA 'Window Sockets' blocking operation is currently executing."},
    {10037, "TCP Error: %i - WSAEALREADY.\n\nOperation already in progress on current socket."},
    {10038, "TCP Error: %i - WSAENOTSOCK.  Socket operation on non-socket.\n\nAn operation was attempted on something that is not a socket."},
    {10039, "TCP Error: %i - WSAEDESTADDRREQ.  Destination address required.\n\nA required address was omitted from an operation on a socket."},
    {10040, "TCP Error: %i - WSAEMSGSIZE.  Message too long.\n\nA message sent on a datagram socket was larger than the internal message buffer or some other network limit, or the buffer used to receive a datagram was smaller than the datagram itself."},
    {10041, "TCP Error: %i - WSAEPROTOTYPE.  Protocol wrong type for socket.\n\nA protocol was specified in the socket function call that does not support the semantics of the socket type requested."},
    {10042, "TCP Error: %i - WSAENOPROTOOPT.  Bad protocol option.\n\nAn unknown, invalid or unsupported option or level was specified in a getsockopt or setsockopt call."},
    {10043, "TCP Error: %i - WSAEPROTONOSUPPORT.  Protocol not supported.\n\nThe requested protocol has not been configured into the system, or no implementation for it exists."},
    {10044, "TCP Error: %i - WSAESOCKTNOSUPPORT.  Socket type not supported.\n\nThe support for the specified socket type does not exist in this address family."},
    {10045, "TCP Error: %i - WSAEOPNOTSUPP.  Operation not supported.\n\nThe attempted operation is not supported for the type of object referenced."},
    {10046, "TCP Error: %i - WSAEOPNOTSUPPORT.  Protocol family not supported.\n\nThe protocol family has not been configured into the system or no implementation for it exists."},
    {10047, "TCP Error: %i - WSAEAFNOSUPPORT. Address family not supported by protocol family.\n\nAn address incompatible with the requested protocol was used."},
    {10048, "TCP Error: %i - WSAEADDRINUSE. Address already in use.\n\nOnly one usage of each socket address (protocol/network address/port) is normally permitted."},
    {10049, "TCP Error: %i - WSAEADDRNOTAVAIL. Cannot assign requested address.\n\nThe requested address is not valid in its context."},
    {10050, "TCP Error: %i - WSAENETDOWN.  Network is down.\n\nA socket operation encountered a dead network."},
    {10051, "TCP Error: %i - WSAENETUNREACH.  Network is unreachable.\n\nA socket operation was attempted to an unreachable network."},
    {10052, "TCP Error: %i - WSAENETRESET.  Network dropped connection on reset.\n\nThe connection has been broken due to keep-alive activity detecting a failure while the operation was in progress."},
    {10053, "TCP Error: %i - WSAECONNABORTED.  Software caused connection abort.\n\nAn established connection was aborted by the software in your host computer, possibly due to a data transmission time-out or protocol error."},
    {10054, "TCP Error: %i - WSAECONNRESET. Connection reset by peer.\n\nAn existing connection was forcibly closed by the remote host."},
    {10055, "TCP Error: %i - WSAENOBUFS.  No buffer space available.\n\nAn operation on a socket could not be performed because the system lacked sufficient buffer space or because a queue was full."},
    {10056, "TCP Error: %i - WSAEISCONN.  Socket is already connected.\n\nA connect request was made on an already connected socket."},
    {10057, "TCP Error: %i - WSAENOTCONN.  Socket is not connected to Host '%s'.\n\nA request to send or receive data was disallowed because the socket is not connected and (when sending on a datagram socket using a sendto call) no address was supplied."},
    {10058, "TCP Error: %i - WSAESHUTDOWN.  Cannot send after socket shutdown.\n\nA request to send or receive data was disallowed because the socket had already been shut down in that direction with a previous shutdown call."},
    {10059, "TCP Error: %i - WSAETOOMANYREFS."},
    {10060, "TCP Error: %i - WSAETIMEDOUT. Connection timed out.\n\nA connection attempt failed because '%s' did not properly respond after a period of time."},
    {10061, "TCP Error: %i - WSAECONNREFUSED.\n\nConnection refused by '%s'.  Agent may be inactive."},
    {10062, "TCP Error: %i - WSAELOOP."},
    {10063, "TCP Error: %i - WSAENAMETOOLONG."},
    {10064, "TCP Error: %i - WSAEHOSTDOWN. Host '%s'is down.\n\nA socket operation failed because the destination host is down."},
    {10065, "TCP Error: %i - WSAEHOSTUNREACH.  No route to Host '%s'.\n\nA socket operation was attempted to an unreachable host."},
    {10066, "TCP Error: %i - WSAENOTEMPTY."},
    {10067, "TCP Error: %i - WSAEPROCLIM.  Too many processes.\n\nA Windows Sockets implementation may have a limit on the number of applications that can use it simultaneously."},
    {10068, "TCP Error: %i - WSAEUSERS."},
    {10069, "TCP Error: %i - WSAEDQUOT."},
    {10070, "TCP Error: %i - WSAESTALE."},
    {10071, "TCP Error: %i - WSAEREMOTE."},
    {10091, "TCP Error: %i - WSASYSNOTREADY.  Network subsystem is unavailable.\n\nWSAStartup cannot function at this time because the underlying system it uses to provide network services is currently unavailable."},
    {10092, "TCP Error: %i - WSAVERNOTSUPPORTED.  WINSOCK.DLL version out of range.\n\nThe current Windows Sockets implementation does not support the Windows Sockets specification version requested by the application."},
    {10093, "TCP Error: %i - WSANOTINITIALISED.  Successful WSAStartup not yet performed.\n\nEither the application has not called WSAStartup or WSAStartup failed."},
    {10094, "TCP Error: %i - WSAEDISCON.  Graceful shutdown in progress.\n\nHost '%s' has initiated a graceful shutdown sequence."},
    {11001, "TCP Error: %i - WSAHOST_NOT_FOUND.  Host not found.\n\nHost '%s' is not an official hostname or alias, or it cannot be found in the database(s) being queried."},
    {11002, "TCP Error: %i - WSATRY_AGAIN.  Non-authoritative host not found.\n\nThis is usually a temporary error during host name resolution and means that the local server did not receive a response from an authoritative server."},
    {11003, "TCP Error: %i - WSANO_RECOVERY.  This is a non-recoverable error.\n\nThis indicates that some sort of nonrecoverable error occurred during a database lookup."},
    {11004, "TCP Error: %i - WSANO_DATA.  Valid name, no data record of requested type.\n\nThe requested name is valid and was found in the database, but it does not have the correct associated data being resolved for."},
};

}  // namespace

// Scans the table for the code and formats the matching text. The host argument is always passed,
// and a text without "%s" leaves it unused. Unknown codes, including 0 and the negative
// unusable-reply codes, give an empty string.
CString GetTcpErrorText(int code, const char* host_name) {
  for (const auto& entry : kTcpErrorTexts) {
    if (entry.code != code) continue;
    // Each text has "%i" first and at most one "%s" after it.
    CString text;
    // A null host name becomes empty, so 10065 with no host gives "No route to Host ''".
    text.Format(entry.text, code, host_name ? host_name : "");
    return text;
  }
  // No row matched; callers such as ReportLostAgent then append their text to an empty prefix.
  return CString();
}
