// The terminal's link to its one subsystem: one typed CLI line at a time over the serial
// line, SCSI pass-through or the agent, the agent login with modify access, and a small
// read of the subsystem (controllers, devices, storage sets, units) on request.
#pragma once

#include <memory>

#include "link/CommChannel.h"
#include "link/NamedMutex.h"
#include "model/SubsystemData.h"
#include "platform/afx/CString.h"
#include "platform/afx/Time.h"

class CSubsystemConnection {
 public:
  enum Kind { kSerial = CCommChannel::kSerial, kScsi = CCommChannel::kScsi, kAgent = CCommChannel::kAgent };
  enum AccessMode { kReadAccess = 1, kModifyAccess = 2 };
  // A modify login is trusted for this long.
  static constexpr int kModifyLoginMinutes = 60;

  // second_text: the baud rate for a serial connection, the subsystem name for the agent.
  CSubsystemConnection(int kind, const char* target, const char* second_text);
  ~CSubsystemConnection();
  CSubsystemConnection(const CSubsystemConnection&) = delete;
  CSubsystemConnection& operator=(const CSubsystemConnection&) = delete;

  int GetConnectionKind() const { return connection_kind_; }
  const CString& GetTarget() const { return target_; }
  const CString& GetSubsystemName() const { return subsystem_name_; }
  int GetAccessMode() const { return access_mode_; }
  int GetBaudRate() const { return baud_rate_; }
  // Copies the last error text out and returns the last error code.
  int GetError(CString& text) const;
  CCommChannel* GetChannel() { return channel_.get(); }
  // The log of the last firmware update, shown again by the next one.
  const CString& GetFirmwareLog() const { return firmware_log_; }
  void SetFirmwareLog(const CString& log) { firmware_log_ = log; }
  // While held, lines over the serial line or SCSI go on the channel its holder opened and
  // leave it open (a firmware load keeps its device open throughout).
  void HoldChannel(bool held) { channel_held_ = held; }
  CSubsystemRecord* GetData() { return model_->GetRecord(); }

  // Opens the agent socket anew and logs in at the level: 1 logged in, 0 not (after a box
  // for a host that cannot be found, reached or entered).
  int Login(const char* password, int level);
  // Sends one line and returns the reply as a new string: the reply, an empty string
  // (screened out or empty; see GetError), or null. A line that holds a control character
  // before a final carriage return is refused and nothing is sent.
  CString* ExecuteCommand(const CString& command);

  // Each hands a reply to the model's parser under the named mutex; the model root.
  CSubsystemRecord* ParseControllerReply(CString reply, const char* which);
  CSubsystemRecord* ParseDevicesReply(CString reply);
  CSubsystemRecord* ParseStoragesetsReply(CString reply);
  CSubsystemRecord* ParseUnitsReply(CString reply);
  // Reads controllers, devices, storage sets and units with the status box; the model root.
  CSubsystemRecord* AcquireData();
  // 0 when the connection may change the configuration (asking for the password when the
  // modify login is missing or too old), -1 when not. When the read login that follows a
  // refused password fails too, the box says the window is no longer connected: the owner
  // lets the connection go (IsLoggedIn).
  int CheckModifyAccess();
  // False for an agent connection without a socket (its last login failed): a line sent on
  // it would end the program as a lost agent.
  bool IsLoggedIn() const { return connection_kind_ != kAgent || channel_->GetSocket() > 0; }

 private:
  CString* ExecuteOverLocalTransport(CString line);
  CString* ExecuteOverAgent(const CString& line);
  void SetCommandError(const char* prefix);
  // The reply to a show command of the read, an empty text for none.
  CString ShowReply(const char* command);
  void ReportLastError(const char* note = "") const;

  CString target_;
  CString subsystem_name_;
  int connection_kind_;
  int access_mode_ = kReadAccess;
  std::unique_ptr<CCommChannel> channel_;
  std::unique_ptr<CSubsystemData> model_;
  int baud_rate_ = 0;
  CString last_error_text_;
  int last_error_code_ = 0;
  CString firmware_log_;
  bool channel_held_ = false;
  std::unique_ptr<CLockObject> mutex_;
  // Long ago until the first modify login, so the first check asks for the password.
  CTime last_modify_login_;
};
