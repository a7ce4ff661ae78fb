/*
 * Carries one CLI line at a time to the subsystem and turns failures into a last error code and
 * text for GetError. ExecuteCommand screens the line, then sends it over the agent under the named
 * mutex, or over a serial or SCSI channel opened and closed around each line unless a holder keeps
 * it open. Login and CheckModifyAccess manage the agent session and its level. AcquireData runs
 * the show commands of a read and hands each reply to the model's parser under the same mutex.
 */
#include "terminal/connection/SubsystemConnection.h"

#include "link/CliLine.h"
#include "link/ErrorReport.h"
#include "link/FrameContext.h"
#include "link/LockedParse.h"
#include "link/ManagementAccess.h"
#include "platform/afx/Afx.h"
#include "platform/afx/Crt.h"
#include "platform/win/UiService.h"

namespace {

constexpr int kSerialReplyTimeoutS = 10;

bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

void ShowLoginBox(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

CSubsystemConnection::CSubsystemConnection(int kind, const char* target, const char* second_text)
    : target_(target),
      connection_kind_(kind),
      channel_(std::make_unique<CCommChannel>(kind, LinkVariant::kTerminal)),
      model_(std::make_unique<CSubsystemData>(ParserVariant::kTerminal)),
      mutex_(CreateControllerMutex(target ? target : "")) {
  if (kind == kSerial) baud_rate_ = vrel::crt::AtoI(second_text ? second_text : "");
  if (kind == kAgent) subsystem_name_ = second_text;
}

CSubsystemConnection::~CSubsystemConnection() = default;

int CSubsystemConnection::GetError(CString& text) const {
  text = last_error_text_;
  return last_error_code_;
}

int CSubsystemConnection::Login(const char* password, int level) {
  // Any earlier socket is closed and the level drops to read first, so a failed login never leaves
  // the old session or a modify level behind.
  channel_->Close();
  access_mode_ = kReadAccess;
  const int opened = channel_->OpenSocket(target_, "client");
  if (opened <= 0) {
    last_error_code_ = channel_->GetError(last_error_text_);
    // Non-positive results are failures: -2, -3 and -1 each show a box, any other value fails
    // without one, the channel's error kept either way.
    switch (opened) {
      case -2: ShowLoginBox("Cannot locate host.  Please verify name and try again."); break;
      case -3: ShowLoginBox("No Agent running on specified host."); break;
      case -1: ShowLoginBox("Access denied.  You do not have permission to access this host."); break;
      default: break;
    }
    return 0;
  }
  if (channel_->AgentLogin(password, level) == 0) {
    access_mode_ = level;
    return 1;
  }
  CString channel_text;
  last_error_code_ = channel_->GetError(channel_text);
  // The socket just opened is closed again; the text names the target and wraps the channel's own
  // text in brackets.
  channel_->Close();
  last_error_text_.Format("Password Validation Error to Agent: %s :", target_.GetString());
  last_error_text_ += " [" + channel_text + "]";
  return 0;
}

CString* CSubsystemConnection::ExecuteCommand(const CString& command) {
  const CWaitCursor wait;
  if (!IsSendableCliLine(command)) {
    last_error_text_ = CliLineRefusal(command);
    last_error_code_ = -1;
    return nullptr;
  }
  CString* reply = connection_kind_ == kAgent ? ExecuteOverAgent(command) : ExecuteOverLocalTransport(command);
  // An empty reply, screened out by ExecuteOverAgent or empty from the device, becomes the last
  // error built from the channel's error, yet the empty string is still returned for the caller to
  // own.
  if (reply && reply->IsEmpty()) SetCommandError("Command Execution Error:");
  return reply;
}

CString* CSubsystemConnection::ExecuteOverLocalTransport(CString line) {
  const bool serial = connection_kind_ == kSerial;
  if (!channel_held_) {
    const int opened = serial ? channel_->OpenSerial(target_, baud_rate_, 0, 8, 0, kSerialReplyTimeoutS)
                              : channel_->OpenScsi(target_);
    if (opened != 1) {
      SetCommandError(serial ? "Serial Port Open Error:" : "SCSI Device Open Error:");
      if (serial) channel_->Close();
      return nullptr;
    }
  }
  AppendCarriageReturn(line);
  CString* reply = channel_->SendCommand(line);
  // Without a hold each line opens and closes the device; a holder such as the SCSI firmware load
  // opened it itself and keeps it open between lines.
  if (!channel_held_) channel_->Close();
  return reply;
}

CString* CSubsystemConnection::ExecuteOverAgent(const CString& line) {
  CString* reply;
  {
    const CMutexHold hold(mutex_.get());
    reply = channel_->AgentExecute(subsystem_name_, line);
  }
  if (!reply) {
    last_error_code_ = channel_->GetError(last_error_text_);
    // Codes at or above kLostAgentCode are treated as a lost agent: it is reported and the process
    // ends with exit code 0 instead of returning.
    if (last_error_code_ >= kLostAgentCode) {
      ReportLostAgent(last_error_code_, target_, subsystem_name_);
      vrel::Ui().ExitProcess(0);
    }
    return nullptr;
  }
  // The controller's refusals reach the user through the last error, not as a reply.
  const bool lost_access = Holds(*reply, "Management") && Holds(*reply, "WARNING");
  // A reply holding any of these words is moved into the channel's error and emptied, so
  // ExecuteCommand records it as a command error.
  if (lost_access || Holds(*reply, "Error") || Holds(*reply, "Unauthorized") || Holds(*reply, "WARNING")) {
    channel_->SetError(*reply, 0);
    reply->Empty();
  }
  if (lost_access) ReportLostManagementAccess();
  return reply;
}

void CSubsystemConnection::SetCommandError(const char* prefix) {
  CString channel_text;
  last_error_code_ = channel_->GetError(channel_text);
  last_error_text_ = CString(prefix) + " [" + channel_text + "]";
}

CSubsystemRecord* CSubsystemConnection::ParseControllerReply(CString reply, const char* which) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseController, std::move(reply), which);
}

CSubsystemRecord* CSubsystemConnection::ParseDevicesReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseDevices, std::move(reply));
}

CSubsystemRecord* CSubsystemConnection::ParseStoragesetsReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseStoragesets, std::move(reply));
}

CSubsystemRecord* CSubsystemConnection::ParseUnitsReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseUnits, std::move(reply));
}

CString CSubsystemConnection::ShowReply(const char* command) {
  // ExecuteCommand hands over a new string; owning it here frees it after the copy, and a null
  // reply becomes empty text that the parser still receives.
  const std::unique_ptr<CString> reply(ExecuteCommand(command));
  return reply ? *reply : CString();
}

CSubsystemRecord* CSubsystemConnection::AcquireData() {
  // Held across the whole read, so the five show commands and their parses form one sequence for
  // other holders of the named mutex.
  const CMutexHold hold(mutex_.get());
  const std::unique_ptr<vrel::StatusBox> box(vrel::Ui().OpenStatusBox(nullptr));
  box->SetTitleText("Scanning...");
  box->SetProgressText("Acquiring CONTROLLER data");
  ParseControllerReply(ShowReply("sho this"), "this");
  ParseControllerReply(ShowReply("sho other"), "other");
  struct Step {
    const char* progress;
    const char* command;
    CSubsystemRecord* (CSubsystemConnection::*parse)(CString);
  };
  static constexpr Step kSteps[] = {
      {"Acquiring DEVICE data", "sho device full", &CSubsystemConnection::ParseDevicesReply},
      {"Acquiring STORAGESET data", "sho stor full", &CSubsystemConnection::ParseStoragesetsReply},
      {"Acquiring UNIT data", "sho unit full", &CSubsystemConnection::ParseUnitsReply},
  };
  for (const Step& step : kSteps) {
    box->SetProgressText(step.progress);
    (this->*step.parse)(ShowReply(step.command));
  }
  return GetData();
}

void CSubsystemConnection::ReportLastError(const char* note) const {
  const CErrorReport report(last_error_text_ + note, last_error_code_, CErrorReport::kBeepAndBox);
}

int CSubsystemConnection::CheckModifyAccess() {
  if (connection_kind_ != kAgent) return 0;
  if (access_mode_ == kModifyAccess) {
    const CTimeSpan since = CTime::GetCurrentTime() - last_modify_login_;
    // A modify login counts while under kModifyLoginMinutes old: with 60, one 59 minutes old
    // passes, one 60 minutes old drops to read and asks again.
    if (since.GetTotalMinutes() < kModifyLoginMinutes) return 0;
    access_mode_ = kReadAccess;
  }
  vrel::SecretText entered;
  if (!vrel::Ui().PromptPassword(nullptr, CCommChannel::kMaxPasswordLength, entered)) return -1;
  const int logged_in = Login(entered.Text().c_str(), kModifyAccess);
  entered.Wipe();
  if (logged_in == 1) {
    last_modify_login_ = CTime::GetCurrentTime();
    return 0;
  }
  ReportLastError();
  // The failed Login closed the socket, so a read login with an empty password tries to get a
  // session back; if that fails too, the box carries the no-longer-connected note.
  if (Login("", kReadAccess) != 1) ReportLastError(kNoLongerConnectedNote);
  return -1;
}
