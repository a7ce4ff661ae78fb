/*
 * Decides whether a change's CLI lines need the model read again, from the connection's
 * accepted-line count at construction, its count now, and the count a completed full read covered.
 */
#include "link/ReReadRule.h"

#include <algorithm>

#include "link/ConnectionManager.h"
#include "link/ManagementAccess.h"

bool IsAcceptedReply(const CString* reply) {
  if (!reply || reply->IsEmpty()) return false;
  for (const char* word : {kManagementAccessDisabled, "Error", "error"}) {
    if (reply->Find(word) >= 0) return false;
  }
  return true;
}

CReReadRule::CReReadRule(CConnectionManager& connection)
    : connection_(connection), start_(connection.GetAcceptedLineCount()) {}

int CReReadRule::AcceptedLines() const { return connection_.GetAcceptedLineCount() - start_; }

bool CReReadRule::NeedsReRead() const {
  // Example: start 5, now 8 and read back 6 give 8 > 6, so a re-read is due; read back 8 gives
  // none.
  return connection_.GetAcceptedLineCount() > std::max(start_, connection_.GetAcceptedLinesReadBack());
}

CSubsystemRecord* CReReadRule::ReRead(bool always) {
  if (!always && !NeedsReRead()) return connection_.GetSubsystemRecord();
  return connection_.Rescan();
}
