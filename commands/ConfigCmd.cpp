/*
 * Sends configuration commands over the connection after screening them. Each composed line must
 * pass IsSendableComposedLine, which rejects control characters and '|'. A refused line shows a
 * box and yields -1, false, or a refused CCliReply. The senders differ in how they judge the
 * reply: the full check, the short check, none at all, or repeated sends of an add-unit command.
 * Results are 1 for success and -1 for failure, with 0 from SetValue meaning nothing was sent.
 */
#include "commands/ConfigCmd.h"

#include <memory>

#include "link/ConnectionManager.h"
#include "commands/CliReply.h"
#include "platform/win/UiService.h"

namespace {

constexpr const char* kRefusedText =
    "The CLI command was not sent: a value in it holds a carriage return, a line feed, "
    "another control character or a '|'.";

// A line composed from values may go out: a control character would end it or start another
// command at the controller, and a '|' a field of its own in the agent's message.
bool IsSendableComposedLine(const CString& command) { return IsSafeCliLine(command) && command.Find('|') < 0; }

}  // namespace

CConfigCmd::CConfigCmd(CConnectionManager& connection, CVirtualDiskRecord& request)
    : connection_(connection), request_(request) {}

CSubsystemRecord* CConfigCmd::Model() const { return connection_.GetSubsystemRecord(); }

int CConfigCmd::Refuse(const char* title) {
  MessageBox(nullptr, kRefusedText, title, MB_OK | MB_ICONEXCLAMATION);
  return -1;
}

bool CConfigCmd::AcceptValues(std::initializer_list<CString> values, const char* title) {
  for (const CString& value : values) {
    if (!IsSafeCliLine(value)) {
      Refuse(title);
      return false;
    }
  }
  return true;
}

CCliReply CConfigCmd::Send(const CString& command, const char* title) {
  if (!IsSendableComposedLine(command)) {
    Refuse(title);
    return CCliReply::Refused();
  }
  return CCliReply::Received(connection_.ExecuteCommand(command));
}

// A refused line is dropped without a box, and any reply is deleted unread.
void CConfigCmd::SendUnread(const CString& command) {
  if (IsSendableComposedLine(command)) std::unique_ptr<CString>(connection_.ExecuteCommand(command));
}

int CConfigCmd::SendChecked(const CString& command, const char* title) {
  const CCliReply reply = Send(command, title);
  if (reply.IsRefused()) return -1;
  return CheckCliReply(connection_, reply.Text(), command, title) ? 1 : -1;
}

int CConfigCmd::SendShortChecked(const CString& command, const char* title) {
  const CCliReply reply = Send(command, title);
  if (reply.IsRefused()) return -1;
  return ShortCheckReply(connection_, reply.Text(), title) ? 1 : -1;
}

int CConfigCmd::SetValue(const CString& target, const CString& value, const CString& command,
                         const char* title) {
  // 0 means nothing was sent because the target or value is empty; SendChecked itself gives only 1
  // or -1.
  if (target.IsEmpty() || value.IsEmpty()) return 0;
  return SendChecked(command, title);
}

int CConfigCmd::ExecuteControllerCommand(const CString& command) {
  const int result = SendChecked(command, "Configure Controller");
  // Because SendChecked never returns 0, first_result_ takes the first command's result and then
  // stays fixed.
  if (first_result_ == 0) first_result_ = result;
  return result;
}

bool CConfigCmd::SendWithoutReply(const CString& command, const char* title) {
  if (!IsSendableComposedLine(command)) {
    Refuse(title);
    return false;
  }
  // Other connection kinds go through ExecuteCommand and discard the reply. SCSI opens the channel
  // itself, sends the line with a carriage return, and closes even when the open failed. Only a
  // refused line returns false.
  if (connection_.GetConnectionKind() != CConnectionManager::kScsi) {
    std::unique_ptr<CString>(connection_.ExecuteCommand(command));
    return true;
  }
  CCommChannel* channel = connection_.GetChannel();
  if (channel->OpenScsi(connection_.GetConnectionName()) == 1) delete channel->SendLine(command + "\r");
  channel->Close();
  return true;
}

CCliReply CConfigCmd::SendAddUnit(const CString& command, const char* title) {
  CCliReply reply = Send(command, title);
  // Resends at most kAddUnitResends times while the reply holds both "Error" and "8020". A refused
  // reply holds neither, so it ends the loop.
  for (int resend = 0; resend < kAddUnitResends && reply.Holds("Error") && reply.Holds("8020");
       ++resend) {
    reply = Send(command, title);
  }
  return reply;
}
