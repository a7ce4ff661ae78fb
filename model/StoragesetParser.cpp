// The reply of "sho stor full" and the passes over the sets that follow it.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ParserLists.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using S = CStoragesetRecord;

// kSetLine reads continuation lines, kSwitches runs until "State:", and kStateSection runs until
// "Size:". kSize waits for "Partitions:", and kPartitions passes each line to the table until the
// next set line.
enum State { kNoSet, kSetLine, kSwitches, kStateSection, kSize, kPartitions };

// The terminal's parser knows no concatenated sets.
bool StartsSet(const CString& line, bool concatenated) {
  for (const char* type : {"raidset", "mirrorset", "spareset", "failedset", "stripeset"}) {
    if (HasAfterStart(line, type)) return true;
  }
  return concatenated && HasAfterStart(line, "concatset");
}

// Combines the count field with the member list through ListCount.
int MemberCount(const S& set) { return ListCount(set.Pair(S::kMemberNum), set.members); }

bool IsStripeWithMembers(const S& set) {
  return Has(set.Value(S::kType), "stripeset") && MemberCount(set) > 0;
}

// Distinct texts, each numbered by its first appearance.
class DistinctWords {
 public:
  // A repeated word gets its first id back, so adding "D1", "D2", "D1" gives 0, 1, 0 and Words()
  // holds two entries. Only views are kept, so the texts must outlive the object.
  int Add(std::string_view word) {
    const auto [entry, added] = ids_.try_emplace(word, static_cast<int>(words_.size()));
    if (added) words_.push_back(word);
    return entry->second;
  }
  const std::vector<std::string_view>& Words() const { return words_; }

 private:
  std::unordered_map<std::string_view, int> ids_;
  std::vector<std::string_view> words_;
};

class StoragesetWalk {
 public:
  StoragesetWalk(CStoragesetArray& sets, bool concatenated) : sets_(sets), concatenated_(concatenated) {}

  // A set line always starts a new set, in any state; lines before the first set are dropped.
  void Line(const CString& line) {
    if (StartsSet(line, concatenated_)) {
      Start(line);
      return;
    }
    if (!set_) return;
    switch (state_) {
      case kSetLine: SetLine(line); break;
      case kSwitches: Switches(line); break;
      case kStateSection: StateLine(line); break;
      case kSize:
        if (Has(line, "Partitions:")) {
          // The table is built over the set's user and partition lists only when "Partitions:"
          // appears, and then it reads every following row.
          partitions_.emplace(PartitionLists{set_->Pair(S::kUsedByNum), set_->used_by,
                                             set_->partition_numbers, set_->partition_sizes});
          state_ = kPartitions;
        }
        break;
      case kPartitions: partitions_->ReadRow(line); break;
      default: break;
    }
  }

 private:
  // Grows used_by through its count pair, together with the two partition lists that run parallel
  // to it.
  void AddUser(const CString& word) {
    GrowParallelList(set_->Pair(S::kUsedByNum), set_->used_by,
                     {&set_->partition_numbers, &set_->partition_sizes}, word);
  }
  void AddMember(const CString& word) {
    GrowParallelList(set_->Pair(S::kMemberNum), set_->members, {&set_->member_states}, word);
  }

  void Start(const CString& line) {
    // WordOf counts from 1, while the indexes below count from 0. So words[2] is the third word,
    // the first member, and words[3] the fourth, the first user.
    const std::vector<CString> words = Scan(line, "%s %s %s %s");
    sets_.push_back(std::make_unique<S>());
    set_ = sets_.back().get();
    set_->Value(S::kNameStart) = Cleaned(WordOf(words, 1));
    set_->Value(S::kType) = Cleaned(WordOf(words, 2));
    // Both counts start at "0" before the set line's first member and user are added.
    set_->Value(S::kMemberNum) = "0";
    set_->Value(S::kUsedByNum) = "0";
    if (words.size() >= 3) AddMember(words[2]);
    if (words.size() >= 4) AddUser(words[3]);
    state_ = kSetLine;
    state_line_seen_ = false;
    // The previous set's finder and table are dropped, so they never apply to this set.
    members_.reset();
    partitions_.reset();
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

  // One line may hold several keys, and each is checked on its own; a line with "State:" is still
  // parsed here.
  void Switches(const CString& line) {
    CString& policy = set_->Value(S::kPolicy);
    if (Has(line, "State:")) state_ = kStateSection;
    if (Has(line, "POLICY")) {
      // "NOPOLICY" also contains "POLICY", so it is tested first; "NOAUTOSPARE" is handled the
      // same way below.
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
      // Takes the text between the first comma and "member".
      StoreCleaned(set_->Value(S::kMembersPresent),
                   Between(line, line.Find(','), line.Find("member")));
    }
  }

  // The first line of the section is the set's state; later lines name a member and, after "is",
  // that member's state.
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
    // The member list is complete once the state section starts.
    if (!members_) members_.emplace(ListValues(set_->members));
    // FirstIn gives the index of the first member name found in the line, or a negative value when
    // none is found.
    const int member = members_->FirstIn(line.Str());
    if (member < 0) return;
    const auto i = static_cast<std::size_t>(member);
    const int at = line.Find("is");
    // The index must also fall within member_states, which grows together with members.
    if (at > 0 && i < set_->member_states.size()) {
      set_->member_states[i].value = FirstWord(line.Mid(at + 2));
    }
  }

  CStoragesetArray& sets_;
  bool concatenated_;
  S* set_ = nullptr;
  int state_ = kNoSet;
  bool state_line_seen_ = false;
  std::optional<WordFinder> members_;
  std::optional<PartitionTable> partitions_;
};

}  // namespace

// All sets are replaced. The raid10 pass runs before the concatenation pass, so a stripeset of
// mirrorsets is already "raid10" and no longer a concatenation target. Completion runs last, after
// every pass that reads the members.
CStoragesetArray& CSubsystemData::ParseStoragesets(CString reply) {
  root_->storagesets.clear();
  // Only the manager variant knows concatenated sets.
  const bool concatenated = variant_ == ParserVariant::kManager;
  StoragesetWalk walk(root_->storagesets, concatenated);
  ReplyLines lines(reply);
  for (CString line; lines.Next(line);) walk.Line(line);
  MarkRaid10Sets();
  if (concatenated) FixConcatsetTypes();
  for (const auto& set : root_->storagesets) {
    if (set) CompleteSetLists(*set);
  }
  return root_->storagesets;
}

// A stripeset whose members are mirrorsets is a raid10. The sets are taken in order, and a
// stripeset that also names itself a mirrorset stops counting as one for the sets after it
// once it has become a raid10. The members are looked up in the mirrorsets' names through one
// index, each mirrorset adding to the number of names that hold each member.
void CSubsystemData::MarkRaid10Sets() {
  // Three passes: stripeset members get ids, then each mirrorset's name is searched for those ids,
  // then the stripesets are visited in order.
  const CStoragesetArray& sets = root_->storagesets;
  DistinctWords members;
  std::vector<std::vector<int>> members_of(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (!sets[i] || !IsStripeWithMembers(*sets[i])) continue;
    for (int m = 0; m < MemberCount(*sets[i]); ++m) {
      const CString& member = sets[i]->members[static_cast<std::size_t>(m)].value;
      members_of[i].push_back(members.Add(member.Str()));
    }
  }
  const WordFinder finder(members.Words());
  std::vector<int> mirrors_naming(members.Words().size());
  std::vector<std::vector<int>> named_by(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (!sets[i] || !Has(sets[i]->Value(S::kType), "mirrorset")) continue;
    named_by[i] = finder.AllIn(sets[i]->Value(S::kNameStart).Str());
    for (const int member : named_by[i]) ++mirrors_naming[static_cast<std::size_t>(member)];
  }
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const auto named = [&](int member) {
      return mirrors_naming[static_cast<std::size_t>(member)] > 0;
    };
    const std::vector<int>& own = members_of[i];
    // With mirrorset M1, stripesets S1 and S2 that both list M1 both become raid10, because only a
    // set that is also typed mirrorset has named_by entries to give back.
    if (own.empty() || std::none_of(own.begin(), own.end(), named)) continue;
    sets[i]->Value(S::kType) = "raid10";
    // The set's own mirrorset name no longer counts for the sets after it.
    for (const int member : named_by[i]) --mirrors_naming[static_cast<std::size_t>(member)];
  }
}

// The first member of each concatenated set is looked up in the names of the stripesets and
// raidsets through one index; the last set in order that holds it gives the type.
void CSubsystemData::FixConcatsetTypes() {
  const CStoragesetArray& sets = root_->storagesets;
  const auto is_concat = [](const auto& set) {
    return set && Has(set->Value(S::kType), "concatset");
  };
  // Each concatenated set with members gets the id of its first member.
  DistinctWords firsts;
  std::vector<int> first_of(sets.size(), -1);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (is_concat(sets[i]) && MemberCount(*sets[i]) > 0) {
      first_of[i] = firsts.Add(sets[i]->members.front().value.Str());
    }
  }
  const WordFinder finder(firsts.Words());
  // A null entry means no stripeset or raidset name holds that first member.
  std::vector<const char*> types(firsts.Words().size(), nullptr);
  for (const auto& part : sets) {
    if (!part) continue;
    const CString& type = part->Value(S::kType);
    if (type != "stripeset" && type != "raidset") continue;
    // Later sets overwrite earlier ones, so the last matching set in order decides the type.
    for (const int first : finder.AllIn(part->Value(S::kNameStart).Str())) {
      types[static_cast<std::size_t>(first)] =
          type == "stripeset" ? "concatstripeset" : "concatraidset";
    }
  }
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (!is_concat(sets[i])) continue;
    CString& type = sets[i]->Value(S::kType);
    if (first_of[i] >= 0 && types[static_cast<std::size_t>(first_of[i])]) {
      type = types[static_cast<std::size_t>(first_of[i])];
    }
    // A concatenation left unmatched becomes "concatJBOD", and BuildMembers treats its members as
    // devices.
    if (type == "concatset") type = "concatJBOD";
  }
}

// Every list still missing gets one empty entry; a missing member or user list counts 0.
void CSubsystemData::CompleteSetLists(CStoragesetRecord& set) {
  // The counts are set to "0" before the placeholder entries are pushed, so a placeholder is never
  // counted as a member or user.
  if (set.members.empty()) set.Value(S::kMemberNum) = "0";
  if (set.used_by.empty()) set.Value(S::kUsedByNum) = "0";
  for (CPairList* list : {&set.used_by, &set.partition_numbers, &set.partition_sizes,
                          &set.members, &set.member_states}) {
    if (list->empty()) list->push_back(CFieldPair());
  }
}
