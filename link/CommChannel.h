// The transport of one connection: a serial line, a SCSI pass-through device or a TCP
// connection to the host agent, its kind fixed when it is built.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "link/LinkVariant.h"
#include "link/MalformedReply.h"
#include "platform/afx/CString.h"
#include "platform/win/UiService.h"
#include "platform/win/WinTypes.h"

class CSerialPort;
class CScsiDevice;
class CSocketHelper;
class CReplyDeadline;

class CCommChannel {
 public:
  enum Kind { kSerial = 0, kScsi = 1, kAgent = 2 };

  // Agent replies end with this marker.
  static constexpr const char* kEndOfMessage = "<EoM>";
  // Service name of the host agent, and the port used when the services database lacks it.
  // The environment variable KETAGENT_PORT, when it holds a port number, takes precedence.
  static constexpr const char* kAgentService = "ketagent";
  static constexpr int kAgentDefaultPort = 4999;
  static constexpr int kMaxPasswordLength = 16;

  // The terminal's channel waits at most 3 s for every serial burst and sends none of the
  // messages 101, 103, 201, 202.
  explicit CCommChannel(int kind, LinkVariant variant = LinkVariant::kManager);
  ~CCommChannel();
  CCommChannel(const CCommChannel&) = delete;
  CCommChannel& operator=(const CCommChannel&) = delete;

  int GetKind() const { return kind_; }
  LinkVariant GetVariant() const { return variant_; }
  int GetSocket() const { return socket_; }
  // The SCSI device of a SCSI channel (opened by OpenScsi), else null.
  CScsiDevice* GetScsiDevice() { return scsi_device_.get(); }

  // 1 opened, -1 failed, -10 not a serial channel.
  int OpenSerial(const char* port_name, int baud_rate, BYTE parity, BYTE data_bits,
                 BYTE stop_bits, int reply_timeout_s);
  // "SCSIx: PTLptl" opens the port device by address, any other text a device by name.
  // 1, -1 or -10 (not a SCSI channel).
  int OpenScsi(const char* device);
  // The connected socket, or a failure code of 0 or less; -10 not an agent channel.
  int OpenSocket(const char* host, const char* role);
  int Close();
  void CloseSocket(int socket);

  // A CLI line over the serial line or SCSI; the reply is a new string (null for an agent
  // channel). SendLine waits for each serial burst with the stored reply time-out and
  // collects no reply over SCSI.
  CString* SendCommand(const char* line);
  CString* SendLine(const char* line);
  // The waits of SendCommand for the first burst of a reply (300 s) and for each further
  // one (7 s), and the most text a serial reply keeps (kReplyLimit); tests shorten them. A
  // serial reply that has not ended after the first wait and the time the line takes to carry
  // that most text is given up (kUnendingReply), and a longer one is read to its end and
  // dropped (kOversizedReply): the reply is empty and the error says so.
  static void SetSerialReplyWaitsMs(DWORD first_ms, DWORD next_ms, int reply_limit = kReplyLimit);

  // Copies the last error text out and returns the last error code.
  int GetError(CString& text) const;
  void SetError(const char* text, int code);

  // Agent messages. Replies are new strings holding the text up to and with "<EoM>". A reply
  // to a CLI line holds up to kReplyLimit bytes; one longer than its message's buffer is read
  // to its end marker and not used (kOversizedReply).
  CString* AgentExecute(const char* subsystem, const char* command);  // 200
  CString* AgentObtainLock(const char* subsystem);                    // 201
  CString* AgentReleaseLock(const char* subsystem);                   // 202
  CString* AgentGetStatus(const char* subsystem);                     // 103
  // 101: the text before "<EoM>"; an empty string on failure, which closes the socket.
  CString* AgentGetHostInfo();
  // 102: a new array of new entries ended by an empty one, or null. Free with
  // FreeSubsystemList.
  CString** AgentListSubsystems();
  static void FreeSubsystemList(CString** list);

  // Raw bytes on the connected socket (the code load's file transfer). SendBytes: false
  // with the error set. ReceiveBytes: one receive of at most room - 1 bytes, ended with a
  // zero byte; the count, or 0 (peer closed) or less with the error set.
  bool SendBytes(const char* data, int length);
  int ReceiveBytes(char* buffer, int room);
  // Why outside text cannot go into an agent message field ("a '|'", "a control
  // character"), or null when it can.
  static const char* FieldProblem(const char* field, bool allow_bar);

  // Logs in on the connected socket: 0 logged in, -1 refused or failed.
  int AgentLogin(const char* password, int level);
  // The password scrambled with the greeting's divisor: 32 lowercase hexadecimal digits;
  // empty for a password longer than kMaxPasswordLength.
  static vrel::SecretText ScramblePassword(const char* password, unsigned divisor);

 private:
  // One numbered message with a reply of at most buffer_size - 1 bytes, received at most
  // chunk - 1 bytes at a time; null on failure.
  CString* AgentMessage(const CString& text, int buffer_size, int chunk);
  // "number|subsystem|" (103, 201, 202).
  CString* SubsystemRequest(int number, const char* subsystem, int buffer_size);
  // A message field from outside: refused (error set) when it holds '|' or a control
  // character.
  bool CheckField(const char* field, const char* what, bool allow_bar);
  bool SendText(const CString& text) { return SendBytes(text.GetString(), text.GetLength()); }
  // Receives into room for limit - 1 bytes, at most chunk - 1 bytes a receive, until the
  // text holds "<EoM>". A reply that does not fit is read to its end and dropped; one that
  // does not come in time closes the socket, since later replies could no longer be told
  // apart from it.
  bool ReceiveUntilEnd(int limit, int chunk, CString& reply);
  // Receives the rest of a reply that held more than kept bytes up to its end marker (seen:
  // the last bytes kept, where the marker may have begun); false with kOversizedReply, or
  // with the receive failure.
  bool DiscardToEnd(std::string seen, int kept, const CReplyDeadline& deadline);
  // Sets the receive error; a receive that timed out closes the socket.
  bool FailReceive();
  // True when the reply's text (framing removed) may be used; otherwise the error is
  // kMalformedReply.
  bool CheckReplyText(std::string_view text);
  CString* SerialExchange(const char* line, DWORD first_wait_ms, DWORD next_wait_ms);
  void ForgetSocket();
  // Closes the socket after a failure; later messages fail with that failure's text and
  // code until a socket is opened or the channel closed.
  void DropSocket();
  // The terminal knows only the execute, list and login exchanges: false (error set) for
  // another message, which is not sent.
  bool KnowsMessage(int number);

  std::unique_ptr<CSocketHelper> socket_helper_;
  std::unique_ptr<CSerialPort> serial_port_;
  std::unique_ptr<CScsiDevice> scsi_device_;
  int kind_;
  LinkVariant variant_;
  CString error_text_;
  int error_code_ = 0;
  int reply_timeout_ = 0;
  int baud_rate_ = 9600;
  int socket_ = 0;
  bool dropped_ = false;
  CString drop_text_;
  int drop_code_ = 0;
};
