/*
 * Loads controller software through the agent in the order Run sets: the request is checked, a
 * socket is opened and the agent login made, then three stages each send text and wait for a
 * marker. The stages are the start message, awaiting "Begin file transfer<EoM>"; the file blocks
 * and end marker, awaiting "Success"; and the install message, awaiting "Success" again. Each
 * stage stops the load at its first failure, so a later stage runs only after the earlier ones
 * succeeded. Every failure reason and every agent answer goes into the shared log, and shut_down_
 * records a shut-down report seen during the install stage.
 */
#include "codeload/AgentCodeLoad.h"

#include <string_view>
#include <vector>

#include "platform/win/WinsockErrors.h"

namespace {

// The markers are searched as substrings of everything received in a stage, not as whole answers.
constexpr const char* kBeginTransfer = "Begin file transfer<EoM>";
constexpr const char* kSuccess = "Success";
constexpr const char* kShuttingDown = "Shutting down first dual redundant";
constexpr const char* kAlarmNote = " (The emu alarm may sound)";
constexpr const char* kUpgradeText =
    "Agent on target system cannot execute code updates over the network.\r\n"
    "Please upgrade target system Agent to version 2.0 or greater.\r\n";
// Sent once after the last block of the file.
constexpr const char* kEndOfData = "<EoM>\n";
// The answers of one stage that are kept for the marker search; an agent that says more
// without ever ending the stage is not followed further.
constexpr int kMaxStageAnswers = 64 * 1024;

bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

}  // namespace

CAgentCodeLoad::CAgentCodeLoad(CCommChannel& channel, CCodeLoadLog& log, AgentLoadOptions options)
    : channel_(channel), log_(log), options_(options) {}

bool CAgentCodeLoad::CheckRequest(const char* subsystem, const char* path, const CFile& file) {
  // The subsystem name is checked before the file name, so only the first problem found is
  // reported.
  const char* problem = CCommChannel::FieldProblem(subsystem, false);
  const char* what = "subsystem name";
  if (!problem) {
    problem = CCommChannel::FieldProblem(path, false);
    what = "software file name";
  }
  CString text;
  if (problem) {
    text.Format("Error: the %s holds %s and cannot be sent to the agent\r\n", what, problem);
  } else if (CString start; start.Format("%d|%s|%s:%d\n", options_.start_message, subsystem, path, kBlockSize),
             start.GetLength() > kMaxStartMessage) {
    text.Format("Error: the software file name is too long to be sent to the agent\r\n");
  } else if (file.GetLength() <= 0) {
    text = "Error: the software file is empty\r\n";
  } else {
    return true;
  }
  log_.Append(text);
  return false;
}

bool CAgentCodeLoad::Run(const char* host, const char* subsystem, const char* path, CFile& file,
                         bool patch, const char* password) {
  // Cleared first so that ShutDownController reports only this run.
  shut_down_ = false;
  if (!CheckRequest(subsystem, path, file)) return false;
  if (channel_.OpenSocket(host, "client") <= 0) {
    LogChannelError("Socket Open Error: ");
    return false;
  }
  if (channel_.AgentLogin(password, 2) != 0) {
    log_.Append("Password validation error");
    return false;
  }
  CString start;
  start.Format("%d|%s|%s:%d\n", options_.start_message, subsystem, path, kBlockSize);
  // Short-circuiting keeps each wait from running when its send failed.
  if (!SendText(start) || !AwaitAnswer(kBeginTransfer, Stage::kStart)) return false;
  if (!SendFile(file, patch) || !AwaitAnswer(kSuccess, Stage::kData)) return false;
  CString install;
  install.Format("%d|%s|\n", options_.install_message, subsystem);
  return SendText(install) && AwaitAnswer(kSuccess, Stage::kInstall);
}

bool CAgentCodeLoad::Send(const char* data, int length) {
  if (channel_.SendBytes(data, length)) return true;
  LogChannelError("Socket Send Error: ");
  return false;
}

bool CAgentCodeLoad::SendFile(CFile& file, bool patch) {
  // The last block of an image is filled up with zeros, so what is sent depends on the
  // file alone.
  std::vector<char> block(kBlockSize);
  // Images always go as whole blocks; patches send only the bytes read unless the option is set. A
  // 5000-byte patch goes as 4096 and 904 bytes, an image of that size as two blocks of 4096, the
  // second zero padded.
  const bool whole_blocks = !patch || options_.whole_patch_blocks;
  std::int64_t sent = 0;
  file.Seek(0, CFile::begin);
  for (;;) {
    // Zeroed on every pass so the padding of a short last block holds no bytes of the block before
    // it.
    std::fill(block.begin(), block.end(), '\0');
    const unsigned n = file.Read(block.data(), kBlockSize);
    if (n == 0) break;
    if (!Send(block.data(), whole_blocks ? kBlockSize : static_cast<int>(n))) return false;
    sent += n;
  }
  // A read that ends early leaves sent below the file's length, and the load fails instead of
  // sending a cut image.
  if (sent != file.GetLength()) {
    log_.Append("Error: the software file could not be read to its end\r\n");
    return false;
  }
  return Send(kEndOfData, static_cast<int>(std::char_traits<char>::length(kEndOfData)));
}

bool CAgentCodeLoad::AwaitAnswer(const char* marker, Stage stage) {
  CString answers;
  char buffer[kAnswerRoom];
  for (;;) {
    const int n = channel_.ReceiveBytes(buffer, kAnswerRoom);
    if (n <= 0) {
      LogChannelError("Socket Recv Error: ");
      return false;
    }
    // The chunk is logged alone, while answers collects the whole stage so a marker split over two
    // receives is still found.
    CString answer(std::string_view(buffer, static_cast<std::size_t>(n)));
    answers += answer;
    // The alarm note is added only to the logged chunk and only once per run; answers never holds
    // it.
    if (stage == Stage::kInstall && options_.install_watch && !shut_down_ && Holds(answers, kShuttingDown)) {
      answer += kAlarmNote;
      shut_down_ = true;
    }
    log_.Append(answer + "\r\n");
    // Failure is checked before the marker, so a chunk holding both fails the stage.
    if (IsFailure(answers, stage)) return false;
    if (Holds(answers, marker)) return true;
    if (answers.GetLength() > kMaxStageAnswers) {
      log_.Append("Error: the agent's answer does not end\r\n");
      return false;
    }
  }
}

bool CAgentCodeLoad::IsFailure(const CString& answers, Stage stage) {
  // "Error" fails every stage; the upper-case "ERROR" counts only at the start stage and "WARNING"
  // only at install, each behind its option.
  if (Holds(answers, "Error")) return true;
  if (stage == Stage::kStart && options_.old_agent_check && Holds(answers, "ERROR")) {
    log_.Append(kUpgradeText);
    return true;
  }
  return stage == Stage::kInstall && options_.install_watch && Holds(answers, "WARNING");
}

void CAgentCodeLoad::LogChannelError(const char* prefix) {
  CString text;
  // A timeout gets an explanation added after the channel's own error text.
  if (channel_.GetError(text) == vrel::winsock::WSAETIMEDOUT) text += ": no answer came from the agent in time";
  log_.Append(CString(prefix) + text);
}
