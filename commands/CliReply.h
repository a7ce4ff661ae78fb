// A CLI reply as the command object receives it, and the checks that judge replies.
#pragma once

#include <initializer_list>
#include <memory>

#include "link/ManagementAccess.h"
#include "platform/afx/CString.h"
#include "model/ControllerRecord.h"
#include "model/HostConnectionRecord.h"
#include "model/StoragesetRecord.h"
#include "model/UnitRecord.h"

class CConnectionManager;

// The full check: 1 when the reply is good; 0 after a box (no owner, the title as caption)
// for a missing or empty reply or one holding "Error" or "error". A reply that reports lost
// management access fails without a box, since the connection has shown one. The reply
// stays the caller's.
int CheckCliReply(CConnectionManager& connection, const CString* reply, const CString& command,
                  const CString& title);
// The short check: lost management access fails silently, a missing or empty reply fails
// with the connection's last error in a box, any other reply passes.
int ShortCheckReply(CConnectionManager& connection, const CString* reply, const CString& title);
// The tolerant check of a step in a sequence: 0 (stop) for lost management access, else 1.
// A missing or empty reply shows the connection's last error unless that holds the
// tolerated error number.
int TolerantCheckReply(CConnectionManager& connection, const CString* reply,
                       const char* tolerated, const CString& title);

// The reply of one sent line, or the mark that the line was refused before sending.
class CCliReply {
 public:
  static CCliReply Refused() { return CCliReply(); }
  static CCliReply Received(CString* text) { return CCliReply(text); }

  bool IsRefused() const { return refused_; }
  const CString* Text() const { return text_.get(); }
  bool IsMissingOrEmpty() const { return !text_ || text_->IsEmpty(); }
  bool Holds(const char* word) const { return text_ && text_->Find(word) >= 0; }

 private:
  CCliReply() = default;
  explicit CCliReply(CString* text) : text_(text), refused_(false) {}

  std::unique_ptr<CString> text_;
  bool refused_ = true;
};

// A CLI line may not carry a control character from a value: it would end the line early
// or start another command at the controller.
bool IsSafeCliLine(const CString& line);
// Every value of the record and its lists could go into a CLI line.
bool IsSafeRecord(const CHostConnectionRecord& record);
bool IsSafeRecord(const CStoragesetRecord& record);
bool IsSafeRecord(const CUnitRecord& record);
// The values of those fields could go into a CLI line.
template <typename Record>
bool AreSafeFields(const Record& record, std::initializer_list<typename Record::Field> fields) {
  for (const auto field : fields) {
    if (!IsSafeCliLine(record.Value(field))) return false;
  }
  return true;
}
