// One CLI line through the connection: transport by kind, reply screening, error texts.
#include <memory>

#include "link/CliLine.h"
#include "link/ConnectionManager.h"
#include "link/ErrorReport.h"
#include "link/ManagementAccess.h"
#include "link/ReReadRule.h"
#include "platform/afx/Afx.h"
#include "platform/win/UiService.h"

namespace {

// Reply time-out in seconds given to OpenSerial each time a serial command opens the port; the
// channel keeps it for SendLine, while SendCommand uses its own waits.
constexpr int kSerialReplyTimeoutS = 10;
constexpr const char* kConnectionLostText =
    "The connection to the subsystem has been lost.  Please close this Oriel.  You need to "
    "restart this application in order to reestablish connection.";
constexpr const char* kCommunicationProblemText =
    "There is a problem communicating with the controller/subsystem.  Please consult the User "
    "Guide for corrective action.";

// A substring test: a word also matches inside a longer one, so "open" is found in "opened".
bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

}  // namespace

// Counts accepted replies only while no pass runs, so the lines a pass sends to read the
// configuration never raise the count that CompletePass later records.
CString* CConnectionManager::ExecuteCommand(const CString& command) {
  CString* reply = ExecuteLine(command);
  if (!in_pass_ && IsAcceptedReply(reply)) ++accepted_lines_;
  return reply;
}

// Records the count at a completed pass; a later GetAcceptedLineCount above
// GetAcceptedLinesReadBack means lines were accepted that no completed pass has yet read back.
void CConnectionManager::CompletePass() {
  accepted_lines_read_back_ = accepted_lines_;
  pass_completed_ = true;
}

CString* CConnectionManager::ExecuteLine(const CString& command) {
  // Only the code is cleared; the text of an earlier error stays until a failure below replaces
  // it.
  last_error_code_ = 0;
  const CWaitCursor wait;
  if (!IsSendableCliLine(command)) return RefuseLine(command);
  std::unique_ptr<CString> reply;
  switch (connection_kind_) {
    case kSerial:
      if (!OpenLocalTransport()) return nullptr;
      reply.reset(ExecuteOverSerial(command));
      break;
    case kScsi:
      if (!OpenLocalTransport()) return nullptr;
      reply.reset(ExecuteOverScsi(command));
      break;
    case kAgent:
      // The agent path does its own empty-reply handling and needs no local open, so it returns
      // straight away.
      return ExecuteOverAgent(command);
    default:
      SetCommandError("Command Execution Error:");
      return nullptr;
  }
  // A null reply returns null; an empty one is still returned, with the channel's error as the
  // last error.
  if (!reply || reply->IsEmpty()) SetCommandError("Command Execution Error:");
  return reply.release();
}

CString* CConnectionManager::RefuseLine(const CString& line) {
  last_error_text_ = CliLineRefusal(line);
  last_error_code_ = -1;
  return nullptr;
}

bool CConnectionManager::OpenLocalTransport() {
  const bool serial = connection_kind_ == kSerial;
  // Serial opens at the stored baud rate with the fixed arguments 0, 8 and 0; SCSI opens by the
  // connection name alone.
  const int opened = serial ? channel_->OpenSerial(connection_name_, baud_rate_, 0, 8, 0,
                                                   kSerialReplyTimeoutS)
                            : channel_->OpenScsi(connection_name_);
  if (opened == 1) return true;
  SetCommandError(serial ? "Serial Port Open Error:" : "SCSI Device Open Error:");
  if (serial) channel_->Close();
  return false;
}

void CConnectionManager::SetCommandError(const char* prefix) {
  CString channel_text;
  last_error_code_ = channel_->GetError(channel_text);
  last_error_text_ = CString(prefix) + " [" + channel_text + "]";
}

CString* CConnectionManager::ExecuteOverSerial(CString line) {
  // The line is a copy, so appending the carriage return leaves the caller's string as it was; the
  // port is closed after every command, reply or not.
  AppendCarriageReturn(line);
  CString* reply = channel_->SendCommand(line);
  channel_->Close();
  return reply;
}

CString* CConnectionManager::ExecuteOverScsi(CString line) {
  AppendCarriageReturn(line);
  CString* reply = channel_->SendCommand(line);
  channel_->Close();
  // The controller refused host management: the device already told the user.
  if (reply && Holds(*reply, kManagementAccessFailure)) *reply = kManagementAccessDisabled;
  return reply;
}

CString* CConnectionManager::ExecuteOverAgent(const CString& line) {
  CString* reply;
  {
    const CMutexHold hold(mutex_.get());
    // The named mutex is held only for the exchange; error handling and the screening boxes run
    // after it is released.
    reply = channel_->AgentExecute(subsystem_name_, line);
  }
  if (!reply) {
    last_error_code_ = channel_->GetError(last_error_text_);
    // A code at or above kLostAgentCode never returns: EndOnLostAgent ends the process.
    if (last_error_code_ >= kLostAgentCode) EndOnLostAgent(last_error_code_);
    return nullptr;
  }
  if (ScreenAgentReply(line, reply)) return reply;
  if (reply->IsEmpty()) SetCommandError("Command Execution Error:");
  return reply;
}

// True when the reply was replaced after a box; it is then returned as it stands, an
// emptied one with a last error that says why.
bool CConnectionManager::ScreenAgentReply(const CString& line, CString* reply) {
  // The management check comes first, so a reply holding both its words and the communication
  // words is treated as lost management access.
  if (Holds(*reply, "Management") && Holds(*reply, "WARNING")) {
    channel_->SetError(*reply, 0);
    ReportLostManagementAccess();
    *reply = kManagementAccessDisabled;
    return true;
  }
  const char* text = nullptr;
  const char* cause = nullptr;
  if (Holds(*reply, "Error") && Holds(*reply, "communication")) {
    text = kConnectionLostText;
    cause = "the agent reported that the connection to the subsystem is lost";
  } else if (Holds(*reply, "WARNING") && Holds(*reply, "Unable") && Holds(*reply, "open") &&
             Holds(*reply, "device")) {
    text = kCommunicationProblemText;
    cause = "the agent could not open the controller's device";
  }
  if (!text) return false;
  MessageBox(nullptr, text, kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
  reply->Empty();
  // The text names the line as ShownCliLine renders it and the cause; the code is set to 0.
  last_error_text_ = "Command Execution Error: [no usable reply came to \"" + ShownCliLine(line) + "\": " + cause + "]";
  last_error_code_ = 0;
  return true;
}

CString* CConnectionManager::GetSubsystemStatus(const char* subsystem) {
  const CWaitCursor wait;
  std::unique_ptr<CString> reply;
  if (connection_kind_ == kAgent) {
    {
      const CMutexHold hold(mutex_.get());
      reply.reset(channel_->AgentGetStatus(subsystem));
    }
    if (!reply) {
      last_error_code_ = channel_->GetError(last_error_text_);
      if (last_error_code_ >= kLostAgentCode) EndOnLostAgent(last_error_code_);
    } else if (Holds(*reply, "Error") || Holds(*reply, "Unauthorized") || Holds(*reply, "WARNING")) {
      channel_->SetError(*reply, 0);
      reply->Empty();
    } else if (const int end = reply->Find(CCommChannel::kEndOfMessage); end >= 0) {
      // The digit string alone: its positions are read from both ends.
      *reply = reply->Left(end);
    }
  } else if (connection_kind_ == kSerial || connection_kind_ == kScsi) {
    CString line;
    // A null subsystem gives "103||"; the line is screened like any CLI line before a transport
    // opens.
    line.Format("103|%s|", subsystem ? subsystem : "");
    if (!IsSendableCliLine(line)) return RefuseLine(line);
    if (!OpenLocalTransport()) return nullptr;
    AppendCarriageReturn(line);
    reply.reset(channel_->SendCommand(line));
    channel_->Close();
  }
  if (!reply || reply->IsEmpty()) SetCommandError("Command Execution Error:");
  return reply.release();
}

int CConnectionManager::Locate(const CString& target) {
  if (target.IsEmpty()) return 0;
  // Each step's reply: true when it may go on; a failure shows the last error.
  auto step = [this](const CString& line) {
    const std::unique_ptr<CString> reply(ExecuteCommand(line));
    if (!reply || reply->IsEmpty()) {
      CString text;
      GetLastErrorText(text);
      MessageBox(nullptr, text, "Locate", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    // A management-disabled reply stops the run without a box of its own.
    return !Holds(*reply, kManagementAccessDisabled);
  };
  // Any earlier locate is cancelled before the new one starts; when either of these steps fails,
  // no closing cancel is sent.
  if (!step("locate cancel") || !step("locate " + target)) return -1;
  MessageBox(nullptr, "Press OK to stop locating " + target + ".", "Locate",
             MB_OK | MB_ICONINFORMATION);
  return step("locate cancel") ? 1 : -1;
}
