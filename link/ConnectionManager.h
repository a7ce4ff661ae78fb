// The link between one applet window and the controller subsystem it manages: how the
// subsystem is reached, the access level at the agent, the channel and the named mutex.
#pragma once

#include <memory>

#include "CommChannel.h"
#include "NamedMutex.h"
#include "afx/CString.h"
#include "afx/Time.h"

class CConnectionManager {
 public:
  enum Kind { kSerial = CCommChannel::kSerial, kScsi = CCommChannel::kScsi, kAgent = CCommChannel::kAgent };
  enum AccessLevel { kReadAccess = 1, kModifyAccess = 2 };
  // A modify login is trusted for this long.
  static constexpr int kModifyLoginMinutes = 60;

  // second_text: the baud rate for a serial connection, the subsystem name for the agent.
  CConnectionManager(int kind, const char* connection_name, const char* second_text);
  ~CConnectionManager();
  CConnectionManager(const CConnectionManager&) = delete;
  CConnectionManager& operator=(const CConnectionManager&) = delete;

  CCommChannel* GetChannel() { return channel_.get(); }
  int GetConnectionKind() const { return connection_kind_; }
  const CString& GetConnectionName() const { return connection_name_; }
  const CString& GetSubsystemName() const { return subsystem_name_; }
  int GetAccessLevel() const { return access_level_; }
  int GetBaudRate() const { return baud_rate_; }

  // The last error text without its "<EoM>" and the character after it (stored so too);
  // returns the last error code.
  int GetLastErrorText(CString& text);
  static CString StripEndOfMessage(const CString& text);
  // Closes the channel and drops to read access; 1.
  int Disconnect();

  // Opens the agent socket anew and logs in: 1 logged in at level, 0 not.
  int ValidatePassword(const char* password, int level);
  // 0 when the connection may change the configuration (asking for the password when the
  // modify login is missing or too old), -1 when not.
  int CheckModifyAccess();
  // The agent's lock reply as a new string, an empty string when refused, or null.
  CString* ObtainConfigLock();
  CString* ReleaseConfigLock();

 private:
  CString* ConfigLockMessage(bool obtain);
  // Reports the lost agent connection and ends the process.
  [[noreturn]] void EndOnLostAgent(int code);

  CString connection_name_;
  CString subsystem_name_;
  int connection_kind_;
  int access_level_ = kReadAccess;
  std::unique_ptr<CCommChannel> channel_;
  int baud_rate_ = 0;
  CString last_error_text_;
  int last_error_code_ = 0;
  std::unique_ptr<CLockObject> mutex_;
  CTime last_modify_login_;
};
