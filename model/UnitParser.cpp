// The reply of "sho unit full".
#include <algorithm>
#include <optional>

#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using U = CUnitRecord;

enum Section { kNoSection, kSwitchSection, kStateSection };

// The longest access list taken from the rest of a reply.
constexpr std::size_t kMaxAccessText = 65536;

const char* EnableUnless(const CString& word, const char* negation) {
  return Has(word, negation) ? "disable" : "enable";
}

void AppendAccessText(U& unit, std::string_view text) {
  CString& access = unit.Value(U::kHostAccess);
  access += ' ';
  access += CString(text);
}

// Where the access lists of one parse end in the rest of the reply: before the first
// "State:", never past the next unit's line, and at most kMaxAccessText. Together the lists
// take no more text than the reply holds, as the separate lists of a well-formed reply do, so
// a crafted reply cannot make them cost more than its own length. Each mark is searched for
// once and kept until the reading passes it.
class AccessListEnds {
 public:
  explicit AccessListEnds(std::size_t reply_length)
      : reply_length_(reply_length), budget_(reply_length) {}

  // The text at the front of rest that an access list takes; nothing when rest has no
  // "State:".
  std::optional<std::string_view> Take(std::string_view rest) {
    const std::size_t from = reply_length_ - rest.size();
    const std::size_t state = Next(rest, from, "State:", state_);
    if (state == kNone) return std::nullopt;
    const std::size_t end =
        std::min({state - from, NextUnitLine(rest, from), kMaxAccessText, budget_});
    budget_ -= end;
    return rest.substr(0, end);
  }

 private:
  static constexpr std::size_t kNone = std::string_view::npos;
  struct Mark {
    bool searched = false;
    std::size_t at = kNone;  // in the reply
  };

  // The first occurrence of text at or after from, the start of rest; kNone when none.
  static std::size_t Next(std::string_view rest, std::size_t from, std::string_view text,
                          Mark& mark) {
    if (!mark.searched || (mark.at != kNone && mark.at < from)) {
      const std::size_t found = rest.find(text);
      mark = {true, found == kNone ? kNone : from + found};
    }
    return mark.at;
  }

  // Where the line that holds position at of text starts.
  static std::size_t LineStart(std::string_view text, std::size_t at) {
    const std::size_t line_break = text.substr(0, at).find_last_of("\r\n");
    return line_break == kNone ? 0 : line_break + 1;
  }

  // Where in rest the next unit's line starts: the last non-empty line before the next line
  // that holds "LUN ID" (0 when that line comes before rest, the end when there is none).
  std::size_t NextUnitLine(std::string_view rest, std::size_t from) {
    const std::size_t lun = Next(rest, from, "LUN ID", lun_);
    if (lun == kNone) return rest.size();
    if (lun != unit_line_for_) {
      const std::string_view before = rest.substr(0, lun - from);
      std::size_t end = LineStart(before, before.size());
      while (end > 0 && IsBlank(before[end - 1])) --end;
      unit_line_ = from + (end == 0 ? 0 : LineStart(before, end));
      unit_line_for_ = lun;
    }
    return unit_line_ > from ? unit_line_ - from : 0;
  }

  std::size_t reply_length_;
  std::size_t budget_;
  Mark state_;
  Mark lun_;
  std::size_t unit_line_ = 0;  // in the reply, for the "LUN ID" at unit_line_for_
  std::size_t unit_line_for_ = kNone;
};

class UnitWalk {
 public:
  // family80: units start on their "LUN ID" line; otherwise (the terminal's parser only) on
  // their "Switches:" line, or on a "State:" line when they have no switches.
  UnitWalk(CSubsystemData& data, CUnitArray& units, std::size_t reply_length, bool family80)
      : data_(data),
        units_(units),
        access_ends_(reply_length),
        full_(data.GetVariant() == ParserVariant::kManager),
        family80_(family80) {}

  void Line(const CString& line, std::string_view rest) {
    if (!has_previous_) {
      previous_ = line;
      has_previous_ = true;
      return;
    }
    Process(line, rest);
    previous_ = line;
  }

 private:
  U* Current() { return current_ < 0 ? nullptr : units_[static_cast<std::size_t>(current_)].get(); }

  void Process(const CString& l, std::string_view rest) {
    const CString& p = previous_;
    if (StartsUnit(l)) NewUnit();
    U* unit = Current();
    if (!unit) return;
    if (full_ && Has(l, "Write history log")) unit->Value(U::kWriteHistoryLog) = "enable";
    if (full_ && (Has(l, "Snapshot") || Has(l, "snapshot"))) data_.ParseSnapshotLine(l, current_);
    if (Has(l, "Switches:")) {
      if (Has(p, "LUN ID")) StoreCleaned(unit->Value(U::kLunId), AfterLast(p, ':'));
      section_ = kSwitchSection;
    }
    if (Has(l, "IDENTIFIER")) {
      if (Has(p, "LUN ID")) StoreCleaned(unit->Value(U::kLunId), AfterLast(p, ':'));
      if (Has(l, "NOIDENTIFIER")) unit->Value(U::kIdentifier) = "none";
      else StoreCleaned(unit->Value(U::kIdentifier), AfterLast(l, '='));
      section_ = Has(l, "Switches:") ? kSwitchSection : kStateSection;
    }
    if (section_ == kSwitchSection && Has(l, "State:")) section_ = kStateSection;
    if (section_ == kSwitchSection) SwitchLine(*unit, l, rest);
    else if (section_ == kStateSection) StateLine(*unit, l);
  }

  bool StartsUnit(const CString& l) {
    if (family80_) return Has(l, "LUN ID");
    if (Has(l, "Switches:")) {
      in_switches_ = true;
      return true;
    }
    if (!Has(l, "State:")) return false;
    // The state section of a unit with switches belongs to it.
    const bool starts = !in_switches_;
    in_switches_ = false;
    return starts;
  }

  void NewUnit() {
    const std::vector<CString> words = Scan(previous_, "%s %s %s");
    units_.push_back(std::make_unique<U>());
    current_ = static_cast<int>(units_.size()) - 1;
    U& unit = *units_.back();
    unit.Value(U::kNameStart) = Cleaned(WordOf(words, 1));
    if (full_) unit.Value(U::kUses) = Cleaned(WordOf(words, 2));
    if (words.size() < 3) {
      unit.Value(U::kUsedBy) = "disable";
      unit.Value(U::kPartition) = "disable";
    } else if (Has(words[2], "partition")) {
      unit.Value(U::kPartition) = "enable";
      unit.Value(U::kUsedBy) = "disable";
    } else {
      unit.Value(U::kUsedBy) = Cleaned(words[2]);
      unit.Value(U::kPartition) = "disable";
    }
  }

  void SwitchLine(U& unit, const CString& l, std::string_view rest) {
    const CString& p = previous_;
    if (Has(p, "WRITE_PROTECT")) {
      const std::vector<CString> words = Scan(p, "%s %s %s");
      unit.Value(U::kRunState) = EnableUnless(WordOf(words, 1), "NORUN");
      unit.Value(U::kWriteProtect) = EnableUnless(WordOf(words, 2), "NOWRITE_PROTECT");
      unit.Value(U::kReadCache) = EnableUnless(WordOf(words, 3), "NOREAD_CACHE");
    }
    if (Has(l, "WRITEBACK_CACHE")) {
      const std::vector<CString> words = Scan(l, "%s %s");
      unit.Value(U::kReadaheadCache) = EnableUnless(WordOf(words, 1), "NOREADAHEAD_CACHE");
      unit.Value(U::kWritebackCache) = EnableUnless(WordOf(words, 2), "NOWRITEBACK_CACHE");
    }
    const struct {
      const char* key;
      U::Field field;
      bool full_only;
    } kSizes[] = {{"MAXIMUM_CACHED_TRANSFER_SIZE", U::kCacheTransfer, false},
                  {"MAX_READ_CACHED_TRANSFER_SIZE", U::kReadCacheTransfer, true},
                  {"MAX_WRITE_CACHED_TRANSFER_SIZE", U::kWriteCacheTransfer, true},
                  {"ACCESS_ID", U::kAccessId, false},
                  {"PARTITION", U::kPartitionNumber, false},
                  {"DEFAULT_FORMAT", U::kTapeFormat, false}};
    for (const auto& size : kSizes) {
      if ((full_ || !size.full_only) && Has(l, size.key)) StoreCleaned(unit.Value(size.field), AfterFirst(l, '='));
    }
    if (Has(l, "PARTITION")) unit.Value(U::kPartition) = "enable";
    if (Has(p, "Access:")) {
      unit.Value(U::kHostAccess) = l;
      if (const auto text = access_ends_.Take(rest)) AppendAccessText(unit, *text);
      CleanText(unit.Value(U::kHostAccess));
    }
  }

  void StateLine(U& unit, const CString& l) {
    if (Has(l, "Geometry")) {
      if (Has(l, "NOT YET KNOWN")) {
        unit.Value(U::kNumCyl) = "NOT YET KNOWN";
        unit.Value(U::kNumHeads) = "NOT YET KNOWN";
        unit.Value(U::kNumSectorsTrack) = "NOT YET KNOWN";
      } else {
        const std::vector<CString> words = Scan(l, "Geometry (C/H/S): ( %s / %s / %s )");
        unit.Value(U::kNumCyl) = WordOf(words, 1);
        unit.Value(U::kNumHeads) = WordOf(words, 2);
        unit.Value(U::kNumSectorsTrack) = WordOf(words, 3);
      }
    }
    if (Has(l, "Size:")) StoreCleaned(unit.Value(U::kSize), Between(l, l.Find(':'), l.Find("blocks")));
    if (Has(l, "ONLINE")) unit.Value(U::kState) = "online";
    if (Has(l, "AVAILABLE")) unit.Value(U::kState) = "available";
    if (Has(l, "UNKNOWN")) unit.Value(U::kState) = "unknown";
    if (Has(l, "failsafe locked")) unit.Value(U::kState) = "failsafe locked";
    if (Has(l, "PREFERRED_PATH")) {
      CString& path = unit.Value(U::kPreferredPath);
      if (Has(l, "NOPREFERRED_PATH")) path = "none";
      else if (Has(l, "THIS")) path = "this";
      else if (Has(l, "OTHER")) path = "other";
    }
    if (full_ && Has(l, "Host Based")) {
      CString& shadowing = unit.Value(U::kVolumeShadowing);
      if (Has(l, "NOT Specified")) shadowing = "not specified";
      else if (Has(l, "NOT Enabled")) shadowing = "not enabled";
      else if (Has(l, "NOT Active")) shadowing = "not active";
      else if (!Has(l, "NOT") && Has(l, "Active")) shadowing = "active";
    }
  }

  CSubsystemData& data_;
  CUnitArray& units_;
  CString previous_;
  bool has_previous_ = false;
  int current_ = -1;
  int section_ = kNoSection;
  AccessListEnds access_ends_;
  bool full_;
  bool family80_;
  // Other families: the current unit's "Switches:" came and its "State:" not yet.
  bool in_switches_ = false;
};

}  // namespace

CUnitArray& CSubsystemData::ParseUnits(CString reply) {
  root_->snapshot_count = 0;
  root_->units.clear();
  root_->EnsureControllers();
  const bool family80 = root_->controllers[CSubsystemRecord::kThis]->Value(
                            CControllerRecord::kFamily) == "80";
  if (!family80 && variant_ == ParserVariant::kManager) return root_->units;
  UnitWalk walk(*this, root_->units, reply.Str().size(), family80);
  ReplyLines lines(reply);
  for (CString line; lines.Next(line);) walk.Line(line, lines.Rest());
  return root_->units;
}

void CSubsystemData::AppendUnitState(std::string_view buffer, int unit) {
  CUnitRecord* record = root_->Unit(unit);
  if (!record) return;
  const std::size_t end = buffer.find("State:");
  if (end == std::string_view::npos) return;
  AppendAccessText(*record, buffer.substr(0, std::min(end, kMaxAccessText)));
}

void CSubsystemData::ParseSnapshotLine(const CString& line, int unit) {
  CUnitRecord* record = root_->Unit(unit);
  if (!record) return;
  CString text = line;
  text.TrimRight();
  int blank = text.GetLength() - 1;
  while (blank >= 0 && text[blank] != ' ' && text[blank] != '\t') --blank;
  const CString word = text.Mid(blank + 1);
  if (Has(line, "Current snapshot of")) {
    record->Value(U::kCurrentSnapshot) = word;
  } else if (Has(line, "Snapshot of unit")) {
    record->Value(U::kSnapshotSource) = word;
    ++root_->snapshot_count;
  }
}
