/*
 * Sets up a connection of one kind, logs in at the agent and asks for or gives back the agent's
 * configuration lock. ValidatePassword opens a fresh socket for each login, and CheckModifyAccess
 * calls it to renew a stale modify login and, after a refusal, to fall back to a read login. Every
 * failure leaves a last error text and code built from the channel's error, which GetLastErrorText
 * returns without the end marker. A channel code at or above kLostAgentCode reports the lost agent
 * and ends the process through EndOnLostAgent.
 */
#include "link/ConnectionManager.h"

#include <cstring>

#include "link/ErrorReport.h"
#include "link/FrameContext.h"
#include "platform/afx/Afx.h"
#include "platform/afx/Crt.h"
#include "platform/win/UiService.h"

namespace {

bool HoldsAgentRefusal(const CString& reply) {
  return reply.Find("Error") >= 0 || reply.Find("Unauthorized") >= 0 || reply.Find("WARNING") >= 0;
}

// Beeps and shows the text in the "An Error Occurred" box.
void ReportError(const CString& text, int code) {
  const CErrorReport report(text, code, CErrorReport::kBeepAndBox);
}

}  // namespace

// Serial and SCSI start at modify access with no login; the agent starts at read access and needs
// a modify login before a change.
CConnectionManager::CConnectionManager(int kind, const char* connection_name,
                                       const char* second_text)
    : connection_name_(connection_name),
      connection_kind_(kind),
      mutex_(CreateControllerMutex(connection_name ? connection_name : "")),
      last_modify_login_(1985, 1, 1, 0, 0, 0) {
  switch (kind) {
    case kSerial:
      access_level_ = kModifyAccess;
      baud_rate_ = vrel::crt::AtoI(second_text ? second_text : "");
      break;
    case kScsi: access_level_ = kModifyAccess; break;
    case kAgent:
      access_level_ = kReadAccess;
      subsystem_name_ = second_text;
      break;
    default: break;
  }
  channel_ = std::make_unique<CCommChannel>(kind);
}

CConnectionManager::~CConnectionManager() = default;

CString CConnectionManager::StripEndOfMessage(const CString& text) {
  const int marker = text.Find(CCommChannel::kEndOfMessage);
  if (marker < 0) return text;
  CString stripped(text);
  // Removes the marker and one more character: "abc<EoM>\nx" loses 6 characters from position 3
  // and becomes "abcx".
  stripped.Delete(marker, static_cast<int>(std::strlen(CCommChannel::kEndOfMessage)) + 1);
  return stripped;
}

int CConnectionManager::GetLastErrorText(CString& text) {
  // The stripped text is stored back, so a later call returns the same text.
  last_error_text_ = StripEndOfMessage(last_error_text_);
  text = last_error_text_;
  return last_error_code_;
}

int CConnectionManager::Disconnect() {
  channel_->Close();
  access_level_ = kReadAccess;
  return 1;
}

int CConnectionManager::ValidatePassword(const char* password, int level) {
  // Closing and dropping to read access first means any failure below leaves a closed socket and
  // read access.
  channel_->Close();
  access_level_ = kReadAccess;
  // A socket that does not open is said too, so that no earlier text stands for it.
  const bool opened = channel_->OpenSocket(connection_name_, "client") > 0;
  if (opened && channel_->AgentLogin(password, level) == 0) {
    access_level_ = level;
    return 1;
  }
  CString channel_text;
  last_error_code_ = channel_->GetError(channel_text);
  if (opened) channel_->Close();
  last_error_text_.Format("Password Validation Error to Agent: %s :", connection_name_.GetString());
  last_error_text_ += " [" + channel_text + "]";
  return 0;
}

int CConnectionManager::CheckModifyAccess() {
  if (connection_kind_ == kSerial || connection_kind_ == kScsi) return 0;
  if (GetFrameContext() && GetFrameContext()->IsViewingFile()) return 0;
  if (access_level_ == kModifyAccess) {
    const CTimeSpan since = CTime::GetCurrentTime() - last_modify_login_;
    // A login 59 minutes old is still trusted; at 60 minutes access drops to read and the password
    // is asked for again.
    if (since.GetTotalMinutes() < kModifyLoginMinutes) return 0;
    access_level_ = kReadAccess;
  }
  vrel::SecretText entered;
  if (!vrel::Ui().PromptPassword(nullptr, CCommChannel::kMaxPasswordLength, entered)) return -1;
  const int validated = ValidatePassword(entered.Text().c_str(), kModifyAccess);
  // The entered password is wiped right after the login attempt, whatever its result.
  entered.Wipe();
  if (validated == 1) {
    last_modify_login_ = CTime::GetCurrentTime();
    return 0;
  }
  ReportError(last_error_text_, last_error_code_);
  // A refused password leaves the socket closed, so a read login with an empty password
  // reconnects; only if that fails too is the connection let go.
  if (ValidatePassword("", kReadAccess) != 1) {
    ReportError(last_error_text_ + kNoLongerConnectedNote, last_error_code_);
    LetConnectionGo(*this);
  }
  return -1;
}

CString* CConnectionManager::ObtainConfigLock() { return ConfigLockMessage(true); }
CString* CConnectionManager::ReleaseConfigLock() { return ConfigLockMessage(false); }

CString* CConnectionManager::ConfigLockMessage(bool obtain) {
  if (connection_kind_ == kSerial || connection_kind_ == kScsi) return new CString("Locks Not Needed");
  const CWaitCursor wait;
  CString* reply = obtain ? channel_->AgentObtainLock(subsystem_name_)
                          : channel_->AgentReleaseLock(subsystem_name_);
  if (!reply) {
    last_error_code_ = channel_->GetError(last_error_text_);
    if (last_error_code_ >= kLostAgentCode) EndOnLostAgent(last_error_code_);
    return nullptr;
  }
  // The agent refuses a lock another client holds with an error; an unauthorized client or a
  // warning is refused for what its text says.
  const bool held_elsewhere = obtain && reply->Find("Error") >= 0 && reply->Find("Unauthorized") < 0 &&
                              reply->Find("WARNING") < 0;
  if (HoldsAgentRefusal(*reply)) {
    channel_->SetError(*reply, 0);
    reply->Empty();
  }
  // An empty reply, whether refused here or empty from the agent, shows a box titled for obtaining
  // or releasing.
  if (reply->IsEmpty()) {
    CString channel_text;
    last_error_code_ = channel_->GetError(channel_text);
    last_error_text_ = StripEndOfMessage(
        "Command Execution Error:" + (" [" + channel_text) +
        (held_elsewhere ? ": Subsystem currently locked by another client]" : "]"));
    MessageBox(nullptr, last_error_text_,
               obtain ? "Cannot Obtain Agent Configuraton Lock" : "Cannot Release Agent Configuraton Lock",
               MB_OK | MB_ICONEXCLAMATION);
  }
  return reply;
}

void CConnectionManager::EndOnLostAgent(int code) {
  ReportLostAgent(code, connection_name_, subsystem_name_);
  // The main window is destroyed first; ExitProcess then ends the process with exit code 0.
  if (GetFrameContext()) GetFrameContext()->DestroyMainWindow();
  ::ExitProcess(0);
}
