// The reply of "show remote full".
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using R = CRemoteCopySetRecord;

// A rule's word, trimmed on the right.
CString Word(const CString& line, const char* pattern, int number) {
  // WordOf gives an empty word when the scan did not reach that number.
  CString word = WordOf(Scan(line, pattern), number);
  word.TrimRight();
  return word;
}

void ApplySetLine(R& set, const CString& line) {
  if (Has(line, "Reported")) {
    // The fourth word of a "Reported" line is the LUN id.
    set.Value(R::kLunId) = Word(line, "%s %s %s %s ", 4);
  } else if (Has(line, "OPERATION_MODE")) {
    set.Value(R::kOperationMode) = Word(line, "%s %s %s ", 3);
  } else if (Has(line, "ERROR_MODE")) {
    set.Value(R::kErrorMode) = Word(line, "%s %s %s ", 3);
  } else if (Has(line, "FAILOVER_MODE")) {
    set.Value(R::kFailoverMode) = Word(line, "%s %s %s ", 3);
  } else if (Has(line, "OUTSTANDING_IOS")) {
    set.Value(R::kOutstandingIo) = Word(line, "%s %s %s", 3);
  } else if (Has(line, "Initiator")) {
    const CString word = Word(line, "%s %s", 2);
    // The first and last characters of the second word are dropped, so a 5-character word keeps
    // its characters 2 to 4.
    set.Value(R::kInitiator) = word.Mid(1, word.GetLength() - 2);
  } else if (Has(line, "No targets")) {
    // A set that reports no targets gets a count of "0".
    set.Value(R::kTargetNum) = "0";
  }
}

}  // namespace

int CSubsystemData::CountRemoteCopySets(const CString& reply) {
  // "No REMOTE_" anywhere means no sets, whatever else the reply holds.
  if (Has(reply, "No REMOTE_")) return 0;
  int count = 0;
  // Each occurrence of "remote copy" counts as one set header, and the search resumes one
  // character after each hit.
  for (int at = reply.Find("remote copy"); at >= 0; at = reply.Find("remote copy", at + 1)) ++count;
  return count;
}

CRemoteCopySetArray& CSubsystemData::ParseRemoteCopySets(CString reply) {
  CRemoteCopySetArray& sets = root_->remote_copy_sets;
  sets.clear();
  const int count = CountRemoteCopySets(reply);
  // The records are created up front and then filled in header order.
  for (int i = 0; i < count; ++i) sets.push_back(std::make_unique<R>());
  const std::vector<CString> lines = SplitTrimmedLines(reply);
  std::size_t next = 0;
  while (next < lines.size() && !Has(lines[next], "remote copy")) ++next;
  for (const auto& set : sets) {
    // Once the lines run out, the remaining records keep their default values.
    if (next >= lines.size()) break;
    // ParseRemoteCopySet leaves next on the following header, so each record starts at its own
    // header.
    ParseRemoteCopySet(lines, next, *set);
  }
  return sets;
}

void CSubsystemData::ParseRemoteCopySet(const std::vector<CString>& lines, std::size_t& next,
                                        CRemoteCopySetRecord& set) {
  const std::vector<CString> words = Scan(lines[next], "%s %s %s %s %s");
  // WordOf counts from 1, so the name is the header's first word and the used set is its fourth.
  set.Value(R::kName) = WordOf(words, 1);
  set.Value(R::kUses) = WordOf(words, 4);
  // A header with fewer than five words gets "disable" as its used-by value.
  set.Value(R::kUsedBy) = words.size() >= 5 ? words[4] : CString("disable");
  bool targets = false;
  for (++next; next < lines.size(); ++next) {
    const CString& line = lines[next];
    // The function returns without advancing, so the caller's next still points at this header.
    if (Has(line, "remote copy")) return;
    if (targets) {
      // "<EoM>" ends the target block, and later lines go back to the field rules.
      if (Has(line, "<EoM>")) {
        targets = false;
        continue;
      }
      const std::vector<CString> target = Scan(line, "%s %s %s %s %s");
      // Only target rows of 3 or 5 words count; the first word is the name and the third is the
      // state.
      if (target.size() == 3 || target.size() == 5) {
        set.targets.push_back({CFieldPair("", target[0]), CFieldPair("", target[2])});
        // The count is rewritten after each target, so it always equals the targets held.
        set.Value(R::kTargetNum).Format("%d", static_cast<int>(set.targets.size()));
      }
    } else if (Has(line, "Target state:")) {
      targets = true;
      // A new "Target state:" block discards the targets gathered before it.
      set.targets.clear();
      set.Value(R::kTargetNum) = "0";
    } else {
      ApplySetLine(set, line);
    }
  }
}
