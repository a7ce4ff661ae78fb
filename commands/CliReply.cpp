/*
 * Judges CLI replies and screens values before they go into CLI lines. The checks differ in what
 * they show: the full check shows the command with the reply or error, and the short check shows
 * the connection's last error. The tolerant check passes a missing reply, showing the error unless
 * it is tolerated. A reply with the management-access-disabled text fails without a box, although
 * the full check tests acceptance first. The safety checks walk every character of each value,
 * including those in a storageset's five lists.
 */
#include "commands/CliReply.h"

#include "link/ConnectionManager.h"
#include "link/ReReadRule.h"
#include "platform/win/UiService.h"

namespace {

void ShowBox(const CString& text, const CString& title) {
  MessageBox(nullptr, text, title, MB_OK | MB_ICONEXCLAMATION);
}

CString LastErrorText(CConnectionManager& connection) {
  CString text;
  connection.GetLastErrorText(text);
  return text;
}

bool IsMissingOrEmpty(const CString* reply) { return !reply || reply->IsEmpty(); }
bool Holds(const CString* reply, const char* word) { return reply && reply->Find(word) >= 0; }

// The reply shown in a box: cut before its last '<', the character in front of it too.
CString ShownReply(const CString& reply) {
  const int bracket = reply.ReverseFind('<');
  if (bracket < 0) return reply;
  // Example: for "ab\n<x" the bracket is at 3 and Left(2) gives "ab". A '<' at index 0 or 1 leaves
  // an empty text.
  return bracket > 1 ? reply.Left(bracket - 1) : CString();
}

}  // namespace

int CheckCliReply(CConnectionManager& connection, const CString* reply, const CString& command,
                  const CString& title) {
  if (IsAcceptedReply(reply)) return 1;
  if (Holds(reply, kManagementAccessDisabled)) return 0;
  CString text = "CLI command: " + ShownCliLine(command) + "\n";
  // A missing or empty reply shows the connection's last error instead of reply text.
  text += IsMissingOrEmpty(reply) ? " Error: " + LastErrorText(connection) : " " + ShownReply(*reply);
  ShowBox(text, title);
  return 0;
}

int ShortCheckReply(CConnectionManager& connection, const CString* reply, const CString& title) {
  if (Holds(reply, kManagementAccessDisabled)) return 0;
  if (!IsMissingOrEmpty(reply)) return 1;
  ShowBox(LastErrorText(connection), title);
  return 0;
}

int TolerantCheckReply(CConnectionManager& connection, const CString* reply,
                       const char* tolerated, const CString& title) {
  if (Holds(reply, kManagementAccessDisabled)) return 0;
  if (!IsMissingOrEmpty(reply)) return 1;
  const CString error = LastErrorText(connection);
  // The tolerant check returns 1 even for a missing reply, so a sequence goes on. The box is
  // skipped when the error text holds the tolerated string.
  if (error.Find(tolerated) < 0) ShowBox(error, title);
  return 1;
}

bool IsSafeCliLine(const CString& line) {
  for (int i = 0; i < line.GetLength(); ++i) {
    // The cast keeps bytes of 0x80 and above from turning negative and being rejected as control
    // characters.
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

namespace {

template <typename Record>
bool AreAllFieldsSafe(const Record& record) {
  for (const CFieldPair& field : record.Fields()) {
    if (!IsSafeCliLine(field.value)) return false;
  }
  return true;
}

bool AreSafeLists(std::initializer_list<const CPairList*> lists) {
  for (const CPairList* list : lists) {
    for (const CFieldPair& entry : *list) {
      if (!IsSafeCliLine(entry.value)) return false;
    }
  }
  return true;
}

}  // namespace

bool IsSafeRecord(const CHostConnectionRecord& record) { return AreAllFieldsSafe(record); }

bool IsSafeRecord(const CStoragesetRecord& record) {
  return AreAllFieldsSafe(record) && AreSafeLists({&record.used_by, &record.partition_numbers,
                                                &record.partition_sizes, &record.members,
                                                &record.member_states});
}

bool IsSafeRecord(const CUnitRecord& record) { return AreAllFieldsSafe(record); }
