/*
 * One link to a controller over a serial port, a SCSI device or a socket to the host agent. The
 * kind is fixed at construction and only its helper exists, so each open and send checks the kind.
 * Errors land in error_text_ and error_code_ for GetError. Agent messages are
 * "number|subsystem|text" lines whose replies end in kEndOfMessage and are read under one
 * deadline. A dropped socket keeps its error, so later sends report it instead of writing. Serial
 * waits and the reply limit are process-wide and set by SetSerialReplyWaitsMs for every channel.
 */
#include "link/CommChannel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "link/MalformedReply.h"
#include "link/ReplyDeadline.h"
#include "link/ScsiDevice.h"
#include "link/SerialPort.h"
#include "link/SocketHelper.h"
#include "platform/afx/Afx.h"
#include "platform/afx/Crt.h"
#include "platform/win/Sockets.h"
#include "platform/win/WinsockErrors.h"

namespace {

constexpr int kHostInfoBuffer = 1024;
constexpr int kListChunk = 1024;
constexpr int kListLimit = 64 * 1024;
constexpr int kMaxListedSubsystems = 256;
constexpr int kStatusBuffer = 30000;
// A CLI reply with its end marker holds at most the reply limit; it comes in receives of at
// most this much, and the tail of a longer one is read in receives of this much and dropped.
constexpr int kExecuteChunk = 64 * 1024;
constexpr DWORD kTerminalSerialWaitMs = 3000;
constexpr int kLockBuffer = 30000;
constexpr DWORD kMessagePauseMs = 500;
constexpr DWORD kClosePauseMs = 250;
// How long a serial command waits for the first burst of its reply and for each further one,
// and the most reply text it keeps.
DWORD g_serial_first_wait_ms = 300 * 1000;
DWORD g_serial_next_wait_ms = 7 * 1000;
int g_serial_reply_limit = kReplyLimit;
// Bits a character takes on the line: start, eight data and stop bit.
constexpr long long kBitsPerCharacter = 10;

// How long the line takes to carry that many characters at the baud rate.
long long LineTimeMs(long long characters, int baud_rate) {
  // At 9600 baud, 1024 characters take 1024 * 10 * 1000 / 9600 = 1066 ms; a baud rate of 0 or less
  // is taken as 1, so there is no division by zero.
  return characters * kBitsPerCharacter * 1000 / std::max(baud_rate, 1);
}

// The port of KETAGENT_PORT, or 0 when it is unset or not a port number.
int AgentPortFromEnvironment() {
  const char* text = std::getenv("KETAGENT_PORT");
  // Only one to five digits are accepted: "08080" gives 8080, while "70000" and "80a" give 0.
  if (!text || !*text || std::strlen(text) > 5) return 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
  }
  const int port = std::atoi(text);
  return port >= 1 && port <= 65535 ? port : 0;
}

// One entry of a subsystem list: four fields ended by ',' and a fifth ended by a blank.
// Joins the non-empty fields of the first four, each with its ',', and the fifth.
bool NextListEntry(std::string_view text, std::size_t& position, CString& entry) {
  std::string joined;
  // Example: "a,b,,c,name rest" joins "a,", "b,", "c," and "name" into "a,b,c,name" and leaves
  // position at "rest"; with fewer than four commas left it returns false.
  for (int field = 0; field < 4; ++field) {
    const std::size_t comma = text.find(',', position);
    if (comma == std::string_view::npos) return false;
    if (comma > position) {
      joined.append(text.substr(position, comma - position));
      joined += ',';
    }
    position = comma + 1;
  }
  const std::size_t blank = std::min(text.find(' ', position), text.size());
  joined.append(text.substr(position, blank - position));
  // At the end of the text, position stays at its size, so the next call finds no comma.
  position = blank < text.size() ? blank + 1 : blank;
  entry = CString(joined);
  entry.Trim(' ');
  return true;
}

// "count entry entry ... <EoM>" as a new array of the entries read, ended by an empty one.
CString** ParseSubsystemList(const CString& reply) {
  std::string_view text(reply.Str());
  text = text.substr(0, text.find(CCommChannel::kEndOfMessage));
  // The count is the number the reply opens with, clamped to 0..256; entries start after the first
  // blank and stop at the end marker.
  int count = vrel::crt::AtoI(reply);
  if (count < 0) count = 0;
  if (count > kMaxListedSubsystems) count = kMaxListedSubsystems;
  std::vector<CString*> entries;
  std::size_t position = text.find(' ');
  position = position == std::string_view::npos ? text.size() : position + 1;
  CString entry;
  while (static_cast<int>(entries.size()) < count && NextListEntry(text, position, entry)) {
    // Empty entries are skipped and not counted, which keeps the closing empty string the only one
    // FreeSubsystemList stops at.
    if (!entry.IsEmpty()) entries.push_back(new CString(entry));
  }
  auto** list = new CString*[entries.size() + 1];
  for (std::size_t i = 0; i < entries.size(); ++i) list[i] = entries[i];
  list[entries.size()] = new CString();
  return list;
}

}  // namespace

// An unknown kind creates no helper, and every Open method returns -10 for it.
CCommChannel::CCommChannel(int kind, LinkVariant variant) : kind_(kind), variant_(variant) {
  switch (kind) {
    case kSerial: serial_port_ = std::make_unique<CSerialPort>(variant); break;
    case kScsi: scsi_device_ = std::make_unique<CScsiDevice>(variant); break;
    case kAgent: socket_helper_ = std::make_unique<CSocketHelper>(); break;
    default: break;
  }
}

CCommChannel::~CCommChannel() {
  // Only agent sockets are closed here.
  if (kind_ == kAgent && socket_ > 0) Close();
}

int CCommChannel::OpenSerial(const char* port_name, int baud_rate, BYTE parity, BYTE data_bits,
                             BYTE stop_bits, int reply_timeout_s) {
  if (kind_ != kSerial) return -10;
  reply_timeout_ = reply_timeout_s;
  baud_rate_ = baud_rate;
  serial_port_->SetParameters(port_name, baud_rate, parity, data_bits, stop_bits);
  const int result = serial_port_->Open();
  if (result != 0) {
    error_code_ = result;
    return -1;
  }
  return 1;
}

int CCommChannel::OpenScsi(const char* device) {
  if (kind_ != kScsi) return -10;
  const CString text(device ? device : "");
  const int ptl = text.Find("PTL");
  int result;
  if (ptl >= 0) {
    CString port = text.Left(ptl);
    port.TrimRight(' ');
    port.Insert(0, "\\\\.\\");
    // Each of the three characters after "PTL" is read as one digit: "Scsi2 PTL013" opens
    // "\\.\Scsi2" with 0, 1 and 3, then starts the unit.
    const auto digit = [&](int offset) { return vrel::crt::AtoI(CString(text.GetAt(ptl + 3 + offset))); };
    result = scsi_device_->OpenByAddress(port, digit(0), digit(1), digit(2));
    if (result == 0) scsi_device_->StartUnit();
  } else {
    result = scsi_device_->Open(text);
  }
  if (result != 0) {
    // Returns 1 on success; on failure it keeps the device's error text and code and returns -1.
    error_code_ = scsi_device_->GetError(error_text_);
    return -1;
  }
  return 1;
}

int CCommChannel::OpenSocket(const char* host, const char* role) {
  if (kind_ != kAgent) return -10;
  if (role && CString(role).CompareNoCase("server") == 0) {
    SetError("Listening for agent connections is not supported", 0);
    return -1;
  }
  // A '|' or control character in the host name is refused with -2 before any connect.
  if (!CheckField(host, "host name", false)) return -2;
  if (socket_ > 0) ForgetSocket();
  const int port = AgentPortFromEnvironment();
  int result;
  if (port > 0) {
    result = socket_helper_->ConnectToPort(host, port);
  } else {
    result = socket_helper_->Connect(host, kAgentService);
    // The default port is tried only when the service lookup itself failed, as an error text
    // naming servbyname() shows.
    if (result <= 0 && std::strstr(socket_helper_->GetErrorText(), "servbyname()")) {
      result = socket_helper_->ConnectToPort(host, kAgentDefaultPort);
    }
  }
  if (result > 0) {
    socket_ = result;
    // A fresh socket clears the dropped state, so sends go to it again.
    dropped_ = false;
  } else {
    SetError(socket_helper_->GetErrorText(), WSAGetLastError());
  }
  return result;
}

void CCommChannel::ForgetSocket() {
  socket_helper_->CloseSocket(socket_);
  socket_ = 0;
}

void CCommChannel::DropSocket() {
  dropped_ = true;
  // The error that caused the drop is kept for SendBytes to report later.
  drop_text_ = error_text_;
  drop_code_ = error_code_;
  ForgetSocket();
}

int CCommChannel::Close() {
  switch (kind_) {
    case kSerial: serial_port_->Close(); break;
    case kScsi: scsi_device_->Close(); break;
    case kAgent:
      ForgetSocket();
      dropped_ = false;
      ::Sleep(kClosePauseMs);
      break;
    default: break;
  }
  return 0;
}

void CCommChannel::CloseSocket(int socket) {
  if (!socket_helper_) return;
  socket_helper_->CloseSocket(socket);
  // socket_ is cleared only when the closed socket is the channel's own.
  if (socket == socket_) socket_ = 0;
}

void CCommChannel::SetSerialReplyWaitsMs(DWORD first_ms, DWORD next_ms, int reply_limit) {
  g_serial_first_wait_ms = first_ms;
  g_serial_next_wait_ms = next_ms;
  g_serial_reply_limit = reply_limit;
}

CString* CCommChannel::SerialExchange(const char* line, DWORD first_wait_ms, DWORD next_wait_ms) {
  error_code_ = serial_port_->Write(line);
  // A failed write returns an empty reply carrying the port's code.
  if (error_code_ != 0) return new CString();
  // A trickle is bounded by the first wait and the time the line takes to carry the most
  // text a reply may hold.
  CSerialPort::ReplyEnd end = CSerialPort::ReplyEnd::kComplete;
  CString* reply = serial_port_->CollectReply(first_wait_ms, next_wait_ms, g_serial_reply_limit,
                                              first_wait_ms + LineTimeMs(g_serial_reply_limit, baud_rate_), end);
  // Each abnormal end sets its error, but the text collected so far is still returned, and the
  // caller owns it.
  if (end == CSerialPort::ReplyEnd::kOversized) {
    SetError(OversizedReplyText(g_serial_reply_limit).c_str(), kOversizedReply);
  } else if (end == CSerialPort::ReplyEnd::kTimedOut) {
    SetError("Serial reply did not end in time", kUnendingReply);
  } else if (end == CSerialPort::ReplyEnd::kNulReceived) {
    SetError(kMalformedReplyText, kMalformedReply);
  }
  return reply;
}

CString* CCommChannel::SendCommand(const char* line) {
  switch (kind_) {
    case kSerial:
      // The terminal variant waits 3 s for the first burst and for each further one; other serial
      // variants use the shared waits.
      if (variant_ == LinkVariant::kTerminal) return SerialExchange(line, kTerminalSerialWaitMs, kTerminalSerialWaitMs);
      return SerialExchange(line, g_serial_first_wait_ms, g_serial_next_wait_ms);
    case kScsi: {
      CString* reply = scsi_device_->SendCliCommand(line);
      // An empty SCSI reply takes its error from the device.
      if (reply && reply->IsEmpty()) error_code_ = scsi_device_->GetError(error_text_);
      return reply;
    }
    default: return nullptr;
  }
}

CString* CCommChannel::SendLine(const char* line) {
  switch (kind_) {
    case kSerial: {
      // reply_timeout_ is in seconds; zero or a negative value gives 0 ms.
      const DWORD wait_ms = static_cast<DWORD>(reply_timeout_ > 0 ? reply_timeout_ : 0) * 1000;
      return SerialExchange(line, wait_ms, wait_ms);
    }
    case kScsi: scsi_device_->SendCliLine(line); return nullptr;
    default: return nullptr;
  }
}

int CCommChannel::GetError(CString& text) const {
  text = error_text_;
  return error_code_;
}

void CCommChannel::SetError(const char* text, int code) {
  error_text_ = text ? text : "";
  error_code_ = code;
}

const char* CCommChannel::FieldProblem(const char* field, bool allow_bar) {
  for (const char* p = field ? field : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // The bar separates a message's fields, so only a caller passing allow_bar, as for the last
    // field, may use one.
    if (c == '|' && !allow_bar) return "a '|'";
    if (c < 0x20 || c == 0x7F) return "a control character";
  }
  return nullptr;
}

bool CCommChannel::CheckField(const char* field, const char* what, bool allow_bar) {
  const char* problem = FieldProblem(field, allow_bar);
  if (!problem) return true;
  CString text;
  // Example text: "The host name holds a '|'; nothing was sent", with code 0.
  text.Format("The %s holds %s; nothing was sent", what, problem);
  SetError(text, 0);
  return false;
}

bool CCommChannel::SendBytes(const char* data, int length) {
  if (!socket_helper_) {
    SetError("Socket send error", 0);
    return false;
  }
  // After a drop no send is tried, and the drop's error is reported.
  if (socket_ <= 0 && dropped_) {
    SetError(drop_text_, drop_code_);
    return false;
  }
  if (socket_helper_->Send(socket_, data, length) < 0) {
    SetError("Socket send error", WSAGetLastError());
    return false;
  }
  return true;
}

int CCommChannel::ReceiveBytes(char* buffer, int room) {
  const int n = socket_helper_ ? socket_helper_->Receive(socket_, buffer, room) : -1;
  if (n <= 0) SetError("Socket receive error", socket_helper_ ? WSAGetLastError() : 0);
  return n;
}

bool CCommChannel::ReceiveUntilEnd(int limit, int chunk, CString& reply) {
  std::vector<char> buffer;
  const std::string_view marker(kEndOfMessage);
  // One wait for the whole reply: a peer that trickles it byte by byte is given up too.
  const CReplyDeadline deadline(CSocketHelper::GetReceiveTimeoutMs());
  int received = 0;
  for (;;) {
    // room never exceeds chunk or what is left of limit; once it falls to 1 or less, the reply is
    // too long and the rest is read and dropped.
    const int room = std::min(limit - received, chunk);
    if (room <= 1) {
      // The last marker length minus one bytes are carried over, so a marker split across the
      // limit is still found.
      const std::size_t tail = std::min<std::size_t>(static_cast<std::size_t>(received), marker.size() - 1);
      return DiscardToEnd(std::string(buffer.data() + received - tail, tail), limit - 1, deadline);
    }
    buffer.resize(static_cast<std::size_t>(received + room));
    const int n = socket_helper_->ReceiveWithin(socket_, buffer.data() + received, room, deadline.LeftMs());
    if (n <= 0) return FailReceive();
    // Look again only where the marker may now end, so a split marker is found too.
    const int from = std::max(0, received - static_cast<int>(marker.size()) + 1);
    received += n;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(received));
    const std::size_t end = text.find(marker, static_cast<std::size_t>(from));
    if (end != std::string_view::npos) {
      // The stream stays in step: the reply is whole, only its text is unusable.
      if (!CheckReplyText(text.substr(0, end))) return false;
      // The reply keeps the marker and anything that came after it in the same receive.
      reply = CString(text);
      return true;
    }
  }
}

bool CCommChannel::DiscardToEnd(std::string seen, int kept, const CReplyDeadline& deadline) {
  const std::string_view marker(kEndOfMessage);
  std::vector<char> scratch(kExecuteChunk);
  for (;;) {
    const int n = socket_helper_->ReceiveWithin(socket_, scratch.data(), kExecuteChunk, deadline.LeftMs());
    if (n <= 0) return FailReceive();
    seen.append(scratch.data(), static_cast<std::size_t>(n));
    if (seen.find(marker) != std::string::npos) {
      SetError(OversizedReplyText(kept).c_str(), kOversizedReply);
      return false;
    }
    // Only the last marker length minus one bytes are kept between receives, so memory stays
    // bounded however long the tail is.
    seen.erase(0, seen.size() - std::min(seen.size(), marker.size() - 1));
  }
}

bool CCommChannel::FailReceive() {
  SetError("Socket receive error", WSAGetLastError());
  // Only a timeout drops the socket: the rest of that reply could still arrive and be read as the
  // answer to the next message.
  if (error_code_ == vrel::winsock::WSAETIMEDOUT) DropSocket();
  return false;
}

bool CCommChannel::CheckReplyText(std::string_view text) {
  // A NUL before the marker makes the reply malformed.
  if (!HoldsNul(text)) return true;
  SetError(kMalformedReplyText, kMalformedReply);
  return false;
}

CString* CCommChannel::AgentMessage(const CString& text, int buffer_size, int chunk) {
  if (!SendText(text)) return nullptr;
  CString reply;
  if (!ReceiveUntilEnd(buffer_size, chunk, reply)) return nullptr;
  ::Sleep(kMessagePauseMs);
  // The pause follows each answered message; the caller owns the returned string.
  return new CString(reply);
}

CString* CCommChannel::AgentExecute(const char* subsystem, const char* command) {
  if (kind_ != kAgent) {
    ::Sleep(kMessagePauseMs);
    return nullptr;
  }
  if (!CheckField(subsystem, "subsystem name", false) || !CheckField(command, "command", true)) {
    return nullptr;
  }
  CString text;
  text.Format("200|%s|%s", subsystem ? subsystem : "", command ? command : "");
  // With a limit of kReplyLimit + 1, the receive keeps at most kReplyLimit bytes, the reply limit
  // that counts the end marker in.
  return AgentMessage(text, kReplyLimit + 1, kExecuteChunk);
}

bool CCommChannel::KnowsMessage(int number) {
  // Only the manager variant sends messages 101, 103, 201 and 202; other variants set an error
  // naming the number.
  if (variant_ == LinkVariant::kManager) return true;
  CString text;
  text.Format("Message %d is not sent by this program", number);
  SetError(text, 0);
  return false;
}

CString* CCommChannel::SubsystemRequest(int number, const char* subsystem, int buffer_size) {
  if (kind_ != kAgent) {
    ::Sleep(kMessagePauseMs);
    return nullptr;
  }
  if (!KnowsMessage(number) || !CheckField(subsystem, "subsystem name", false)) return nullptr;
  CString text;
  text.Format("%d|%s|", number, subsystem ? subsystem : "");
  return AgentMessage(text, buffer_size, buffer_size);
}

CString* CCommChannel::AgentGetStatus(const char* subsystem) {
  return SubsystemRequest(103, subsystem, kStatusBuffer);
}

CString* CCommChannel::AgentObtainLock(const char* subsystem) {
  return SubsystemRequest(201, subsystem, kLockBuffer);
}

CString* CCommChannel::AgentReleaseLock(const char* subsystem) {
  return SubsystemRequest(202, subsystem, kLockBuffer);
}

CString* CCommChannel::AgentGetHostInfo() {
  // Every path returns a new string, empty on failure, which the caller owns.
  if (kind_ != kAgent || !KnowsMessage(101)) return new CString();
  if (!SendText("101||")) {
    DropSocket();
    return new CString();
  }
  ::Sleep(kMessagePauseMs);
  CString reply;
  if (!ReceiveUntilEnd(kHostInfoBuffer, kHostInfoBuffer, reply)) {
    // A receive that failed on unusable text keeps the socket, since the stream is still in step;
    // other failures drop it.
    if (!IsUnusableReply(error_code_)) DropSocket();
    return new CString();
  }
  // Cut before the end marker, which ReceiveUntilEnd has made sure is present.
  return new CString(reply.Left(reply.Find(kEndOfMessage)));
}

CString** CCommChannel::AgentListSubsystems() {
  if (kind_ != kAgent) {
    AfxMessageBox("No Net Connection");
    return nullptr;
  }
  if (!SendText("102||")) return nullptr;
  CString reply;
  if (!ReceiveUntilEnd(kListLimit, kListChunk, reply)) return nullptr;
  return ParseSubsystemList(reply);
}

void CCommChannel::FreeSubsystemList(CString** list) {
  if (!list) return;
  CString** entry = list;
  while (!(*entry)->IsEmpty()) delete *entry++;
  delete *entry;
  delete[] list;
}
