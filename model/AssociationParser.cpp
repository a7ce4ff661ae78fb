// The reply of "show association full".
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

// current_association_ is cleared before RemoveAll frees the associations and again at the end, so
// no pointer into the map outlives the parse.
void CSubsystemData::ParseAssociations(CString reply) {
  current_association_ = nullptr;
  root_->associations.RemoveAll();
  ParseAssociationLines(SplitTrimmedLines(reply));
  current_association_ = nullptr;
}

void CSubsystemData::ParseAssociationLines(const std::vector<CString>& lines) {
  std::size_t next = 0;
  while (next < lines.size()) {
    const CString& line = lines[next];
    // The echoed command is skipped; it has to be tested before the "association" test below,
    // which it would also match.
    if (Has(line, "show association full")) {
      ++next;
      continue;
    }
    // This reply has no associations, so reading stops here.
    if (Has(line, "No ASSOCIATIONS")) return;
    if (Has(line, "association")) {
      // A header line with fewer than three words ends the whole parse, not just this association.
      if (!AddAssociation(line)) return;
      ++next;
      ParseAssociationMembers(lines, next);
      continue;
    }
    ParseAssociationSwitch(line);
    ++next;
  }
}

bool CSubsystemData::AddAssociation(const CString& line) {
  // The header's first word is the association's name and its third word is the first member's
  // remote copy set.
  const std::vector<CString> words = Scan(line, "%s %s %s");
  if (words.size() < 3) return false;
  auto association = std::make_unique<CAssociation>();
  association->Value(CAssociation::kName) = words[0];
  association->AddMember(words[2]);
  // Entering a name again replaces the earlier association of that name.
  current_association_ = root_->associations.SetAt(words[0], std::move(association));
  return true;
}

void CSubsystemData::ParseAssociationMembers(const std::vector<CString>& lines,
                                             std::size_t& next) {
  for (; next < lines.size(); ++next) {
    const CString& line = lines[next];
    // The ending line is left to the main loop, which hands it to ParseAssociationSwitch.
    if (Has(line, "Switches") || Has(line, "<EoM>")) return;
    const CString name = FirstWord(line);
    // Each following line's first word is one more member of the current association.
    if (!name.IsEmpty() && current_association_) current_association_->AddMember(name);
  }
}

void CSubsystemData::ParseAssociationSwitch(const CString& line) {
  CAssociation* association = current_association_;
  if (!association) return;
  const CString first = FirstWord(line);
  if (Has(line, "FAIL_ALL")) {
    // The switch is turned off only when the line's first word carries the NO form.
    association->Value(CAssociation::kFailAll) = Has(first, "NOFAIL_ALL") ? "disable" : "enable";
  } else if (Has(line, "ORDER_ALL")) {
    association->Value(CAssociation::kOrderAll) = Has(first, "NOORDER") ? "disable" : "enable";
  } else if (Has(line, "LOG_UNIT")) {
    const std::vector<CString> words = Scan(line, "%s %s %s");
    // A NOLOG word gives "disable"; any other line gives the log unit word taken from the scanned
    // words.
    association->Value(CAssociation::kLog) =
        Has(WordOf(words, 1), "NOLOG") ? CString("disable") : WordOf(words, 3);
  }
}
