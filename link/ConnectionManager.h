// The link between one applet window and the controller subsystem it manages: how the
// subsystem is reached, the access level at the agent, the channel and the named mutex.
#pragma once

#include <memory>

#include "link/CliLine.h"
#include "link/CommChannel.h"
#include "link/NamedMutex.h"
#include "platform/afx/CString.h"
#include "platform/afx/Time.h"
#include "model/SubsystemData.h"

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

  // Sends one CLI line and returns the reply as a new string: the reply, an empty string
  // (screened out or empty), or null (see GetLastErrorText). A line that holds a control
  // character before a final carriage return is refused and nothing is sent.
  CString* ExecuteCommand(const CString& command);
  // The lines sent outside a pass whose replies were accepted (IsAcceptedReply), counted
  // from the connection's start; and that count when the last full acquisition completed.
  int GetAcceptedLineCount() const { return accepted_lines_; }
  int GetAcceptedLinesReadBack() const { return accepted_lines_read_back_; }
  // The agent's status string for a subsystem (message 103) as a new string, or null.
  CString* GetSubsystemStatus(const char* subsystem);
  // Runs "locate" for a target until the user confirms: 1, 0 for no target, -1 on failure.
  int Locate(const CString& target);

  CSubsystemData* GetSubsystemData() { return model_.get(); }
  CSubsystemRecord* GetSubsystemRecord() { return model_->GetRecord(); }
  // The agent's host description (empty until the first pass of the process asks for it,
  // and always empty on serial and SCSI connections).
  const CString& GetHostDescription() const { return host_description_; }

  // A full acquisition with the status box; the model root, or null when it ended early
  // (or another pass is running).
  CSubsystemRecord* Rescan();
  // The same pass, reporting in the main frame's status bar (the timed refresh).
  CSubsystemRecord* RescanInStatusBar();
  // 1 while Rescan runs.
  int IsBusy() const { return busy_; }
  // Seconds since 1970 when the last full acquisition ended.
  std::int64_t GetLastAcquisitionTime() const { return last_acquisition_time_; }
  void SetLastAcquisitionTime(std::int64_t seconds) { last_acquisition_time_ = seconds; }

  // Each parses a reply under the named mutex and returns the model root.
  CSubsystemRecord* ParseControllerReply(CString reply, const char* which);
  CSubsystemRecord* ParseConnectionReply(CString reply);
  CSubsystemRecord* ParseReleaseVersionReply(CString reply);
  CSubsystemRecord* ParseDeviceReply(CString reply);
  CSubsystemRecord* ParseStoragesetReply(CString reply);
  CSubsystemRecord* ParseUnitReply(CString reply);
  CSubsystemRecord* ParseRemoteCopyReply(CString reply);
  CSubsystemRecord* ParseAssociationReply(CString reply);

  // Opens the agent socket anew and logs in: 1 logged in at level, 0 not.
  int ValidatePassword(const char* password, int level);
  // 0 when the connection may change the configuration (asking for the password when the
  // modify login is missing or too old), -1 when not. When the read login that follows a
  // refused password fails too, the frame lets the connection go (LetConnectionGo).
  int CheckModifyAccess();
  // The agent's lock reply as a new string, an empty string when refused, or null.
  CString* ObtainConfigLock();
  CString* ReleaseConfigLock();

 private:
  class ProgressReport;
  class BoxProgress;
  class StatusPaneProgress;

  // The caption of the boxes the connection shows itself.
  static constexpr const char* kBoxCaption = "Dravelin Tessaly";

  CString* ConfigLockMessage(bool obtain);
  // ExecuteCommand without the count of accepted lines.
  CString* ExecuteLine(const CString& command);
  // Marks a completed pass: every line accepted before it has been read back.
  void CompletePass();
  // The transport steps of ExecuteCommand for each kind.
  CString* ExecuteOverSerial(CString line);
  CString* ExecuteOverScsi(CString line);
  CString* ExecuteOverAgent(const CString& line);
  // Screens an agent reply for lost management access and communication failures.
  bool ScreenAgentReply(const CString& line, CString* reply);
  // Opens the serial port or SCSI device for one command; false (last error set) on failure.
  bool OpenLocalTransport();
  void SetCommandError(const char* prefix);
  // Refuses a line with a control character inside or one that is too long (last error
  // set); null.
  CString* RefuseLine(const CString& line);
  // The steps of a pass; false when it stopped early.
  bool RunPass(ProgressReport& progress, bool ask_host_description);
  // After a pass that stopped: the box with the reason when a reply came but could not be
  // used, which nothing else tells, once the views show a model of an earlier pass.
  void ReportStoppedPass() const;
  bool AcquireControllers(ProgressReport& progress);
  // Sends a show command whose reply is required; null when the pass must stop.
  CString* RequiredReply(const char* command);
  bool AcquireRemoteCopy(ProgressReport& progress);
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
  std::unique_ptr<CSubsystemData> model_ = std::make_unique<CSubsystemData>();
  std::int64_t last_acquisition_time_ = 0;
  int busy_ = 0;
  int accepted_lines_ = 0;
  int accepted_lines_read_back_ = 0;
  // Set by the first pass of this connection that completes.
  bool pass_completed_ = false;
  // Guards against a pass started from inside another (a box of a pass may run the loop).
  bool in_pass_ = false;
  CString host_description_;
  // Set once the first full pass of this connection has asked the agent for it.
  bool host_description_asked_ = false;
};
