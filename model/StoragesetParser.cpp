// The reply of "sho stor full" and the passes over the sets that follow it.
#include "model/ParserLists.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using S = CStoragesetRecord;

enum State { kNoSet, kSetLine, kSwitches, kStateSection, kSize, kPartitions };

bool StartsSet(const CString& line) {
  for (const char* type :
       {"raidset", "mirrorset", "spareset", "failedset", "stripeset", "concatset"}) {
    if (HasAfterStart(line, type)) return true;
  }
  return false;
}

int MemberCount(const S& set) { return ListCount(set.Pair(S::kMemberNum), set.members); }

class StoragesetWalk {
 public:
  explicit StoragesetWalk(CStoragesetArray& sets) : sets_(sets) {}

  void Line(const CString& line) {
    if (StartsSet(line)) {
      Start(line);
      return;
    }
    if (!set_) return;
    switch (state_) {
      case kSetLine: SetLine(line); break;
      case kSwitches: Switches(line); break;
      case kStateSection: StateLine(line); break;
      case kSize:
        if (Has(line, "Partitions:")) state_ = kPartitions;
        break;
      case kPartitions:
        ReadPartitionRow(line, {set_->Pair(S::kUsedByNum), set_->used_by,
                                set_->partition_numbers, set_->partition_sizes});
        break;
      default: break;
    }
  }

 private:
  void AddUser(const CString& word) {
    GrowParallelList(set_->Pair(S::kUsedByNum), set_->used_by,
                     {&set_->partition_numbers, &set_->partition_sizes}, word);
  }
  void AddMember(const CString& word) {
    GrowParallelList(set_->Pair(S::kMemberNum), set_->members, {&set_->member_states}, word);
  }

  void Start(const CString& line) {
    const std::vector<CString> words = Scan(line, "%s %s %s %s");
    sets_.push_back(std::make_unique<S>());
    set_ = sets_.back().get();
    set_->Value(S::kNameStart) = Cleaned(WordOf(words, 1));
    set_->Value(S::kType) = Cleaned(WordOf(words, 2));
    set_->Value(S::kMemberNum) = "0";
    set_->Value(S::kUsedByNum) = "0";
    if (words.size() >= 3) AddMember(words[2]);
    if (words.size() >= 4) AddUser(words[3]);
    state_ = kSetLine;
    state_line_seen_ = false;
  }

  void SetLine(const CString& line) {
    if (Has(line, "Switches:")) {
      state_ = kSwitches;
    } else if (Has(line, "State:") && Has(set_->Value(S::kType), "concat")) {
      state_ = kStateSection;
    } else if (!set_->members.empty()) {
      for (const CString& word : Scan(line, "%s %s")) {
        if (IsUserWord(word)) AddUser(word);
        else AddMember(word);
      }
    }
  }

  void Switches(const CString& line) {
    CString& policy = set_->Value(S::kPolicy);
    if (Has(line, "State:")) state_ = kStateSection;
    if (Has(line, "POLICY")) {
      if (Has(line, "NOPOLICY")) policy = "NOPOLICY";
      else StoreCleaned(policy, AfterFirst(line, '='));
    }
    if (Has(line, "RECONSTRUCT")) StoreCleaned(set_->Value(S::kReconstruct), AfterFirst(line, '='));
    if (Has(line, "CHUNKSIZE")) {
      StoreCleaned(set_->Value(S::kChunksize), Between(line, line.Find('='), line.Find("block")));
    }
    if (Has(line, "COPY")) StoreCleaned(set_->Value(S::kCopy), AfterFirst(line, '='));
    if (Has(line, "READ_SOURCE")) StoreCleaned(set_->Value(S::kReadSource), AfterFirst(line, '='));
    if (Has(line, "AUTOSPARE")) {
      set_->Value(S::kAutospare) = Has(line, "NOAUTOSPARE") ? "disable" : "enable";
    }
    if (Has(line, "MEMBERSHIP")) {
      StoreCleaned(set_->Value(S::kMembersPresent),
                   Between(line, line.Find(','), line.Find("member")));
    }
  }

  void StateLine(const CString& line) {
    if (Has(line, "Size:")) {
      StoreCleaned(set_->Value(S::kSize), Between(line, line.Find(':'), line.Find("blocks")));
      state_ = kSize;
      return;
    }
    if (!state_line_seen_) {
      set_->Value(S::kState) = Cleaned(FirstWord(line));
      state_line_seen_ = true;
      return;
    }
    for (std::size_t i = 0; i < set_->members.size(); ++i) {
      if (!ContainsWord(line, set_->members[i].value)) continue;
      const int at = line.Find("is");
      if (at > 0 && i < set_->member_states.size()) {
        set_->member_states[i].value = FirstWord(line.Mid(at + 2));
      }
      return;
    }
  }

  CStoragesetArray& sets_;
  S* set_ = nullptr;
  int state_ = kNoSet;
  bool state_line_seen_ = false;
};

}  // namespace

CStoragesetArray& CSubsystemData::ParseStoragesets(CString reply) {
  root_->storagesets.clear();
  StoragesetWalk walk(root_->storagesets);
  ReplyLines lines(reply);
  for (CString line; lines.Next(line);) walk.Line(line);
  MarkRaid10Sets();
  FixConcatsetTypes();
  for (const auto& set : root_->storagesets) {
    if (set) CompleteSetLists(*set);
  }
  return root_->storagesets;
}

// A stripeset whose members are mirrorsets is a raid10.
void CSubsystemData::MarkRaid10Sets() {
  for (const auto& stripe : root_->storagesets) {
    if (!stripe || !Has(stripe->Value(S::kType), "stripeset") || MemberCount(*stripe) <= 0) continue;
    for (int m = 0; m < MemberCount(*stripe); ++m) {
      const CString& member = stripe->members[static_cast<std::size_t>(m)].value;
      for (const auto& mirror : root_->storagesets) {
        if (mirror && Has(mirror->Value(S::kType), "mirrorset") &&
            ContainsWord(mirror->Value(S::kNameStart), member)) {
          stripe->Value(S::kType) = "raid10";
        }
      }
    }
  }
}

void CSubsystemData::FixConcatsetTypes() {
  for (const auto& concat : root_->storagesets) {
    if (!concat || !Has(concat->Value(S::kType), "concatset")) continue;
    if (MemberCount(*concat) > 0) {
      const CString first = concat->members.front().value;
      for (const auto& part : root_->storagesets) {
        if (!part || !ContainsWord(part->Value(S::kNameStart), first)) continue;
        if (part->Value(S::kType) == "stripeset") concat->Value(S::kType) = "concatstripeset";
        else if (part->Value(S::kType) == "raidset") concat->Value(S::kType) = "concatraidset";
      }
    }
    if (concat->Value(S::kType) == "concatset") concat->Value(S::kType) = "concatJBOD";
  }
}

// Every list still missing gets one empty entry; a missing member or user list counts 0.
void CSubsystemData::CompleteSetLists(CStoragesetRecord& set) {
  if (set.members.empty()) set.Value(S::kMemberNum) = "0";
  if (set.used_by.empty()) set.Value(S::kUsedByNum) = "0";
  for (CPairList* list : {&set.used_by, &set.partition_numbers, &set.partition_sizes,
                          &set.members, &set.member_states}) {
    if (list->empty()) list->push_back(CFieldPair());
  }
}
