/*
 * Checks text a user typed before a dialog goes on. Each check trims the text in place and tests
 * it against fixed character, length or range rules. On failure it shows its own exclamation box
 * and returns 0; 1 lets the caller go on. IsUnitNameUsed and IsNodeListed work the other way
 * round: they return 1, after a box, when the name is already taken.
 */
#include "model/Validation.h"

#include <vector>

#include "platform/afx/Crt.h"
#include "platform/win/UiService.h"

namespace {

constexpr int kMaxNameLength = 8;
constexpr int kMaxLunNumber = 199;
const char* const kLunCaption = "Lun validataion";

void ShowValidationBox(const CString& text, const char* caption) {
  MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// Explicit ASCII ranges, so the result does not depend on the locale.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '-' || c == '_';
}

// Digits only, at least one; value receives the number.
bool ReadWholeNumber(const CString& text, double& value) {
  if (text.IsEmpty()) return false;
  // The number builds up in a double, so a long digit string cannot overflow an int. For example,
  // "042" gives 0, then 4, then 42.
  value = 0.0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsAsciiDigit(text[i])) return false;
    value = value * 10.0 + (text[i] - '0');
  }
  return true;
}

bool IsValidName(const CString& name) {
  const int length = name.GetLength();
  // Rejects an empty name, a name over 8 characters, or one that starts with a non-letter. "9abc"
  // fails; "node_1" passes.
  if (length < 1 || length > kMaxNameLength || !IsAsciiLetter(name[0])) return false;
  for (int i = 1; i < length; ++i) {
    if (!IsNameCharacter(name[i])) return false;
  }
  return true;
}

}  // namespace

int ValidateName(CString& name) {
  // Trims first, so leading blanks do not fail the first-letter test; the caller keeps the trimmed
  // name.
  name.TrimRight();
  name.TrimLeft();
  if (IsValidName(name)) return 1;
  ShowValidationBox(name + " is invalid. A name must be no longer than 8 characters in length "
                           "and start with an alpha character. " +
                        "Remaining characters may be alphanumeric, periods, dashes or underscores.",
                    "Name Validation");
  return 0;
}

int ValidateAssociationName(CString& name) { return ValidateName(name); }

int ValidateLunName(CString& name) {
  name.Trim();
  const int length = name.GetLength();
  // A length of 2 to 4 means D plus one to three more characters, and Mid(1, 3) hands those to
  // AtoI. "d042" reads as 42 and is rewritten as "d42", because Format keeps the case of the first
  // character.
  if (length >= 2 && length <= 4 && (name[0] == 'D' || name[0] == 'd')) {
    const int number = vrel::crt::AtoI(name.Mid(1, 3));
    if (number >= 0 && number <= kMaxLunNumber) {
      CString normal;
      normal.Format("%c%d", name[0], number);
      name = normal;
      return 1;
    }
  }
  ShowValidationBox(name + " is invalid. A LUN name must start with D followed by a number from 0 to 199",
                    "LUN Name Validation");
  return 0;
}

int IsUnitNameUsed(const CSubsystemRecord* root, const CString& name) {
  if (!root) return 0;
  for (const auto& unit : root->units) {
    // Null entries are skipped, and the comparison of unit names ignores case.
    if (unit && unit->Value(CUnitRecord::kNameStart).CompareNoCase(name) == 0) {
      ShowValidationBox("Lun ID name already used", kLunCaption);
      return 1;
    }
  }
  return 0;
}

int IsNodeListed(const CListBoxControl& list, const CString& node) {
  // Keeps the indexes already checked. When FindString returns one of them again, the walk stops
  // with 0.
  std::vector<int> examined;
  int start = 0;
  // Each pass examines a new entry, so the walk ends after at most every entry once.
  for (int pass = 0, entries = list.GetCount(); pass <= entries; ++pass) {
    const int found = list.FindString(start, node);
    if (found < 0) return 0;
    for (int seen : examined) {
      if (seen == found) return 0;
    }
    examined.push_back(found);
    CString entry;
    list.GetText(found, entry);
    const int slash = entry.Find('\\');
    // Only the text before the first backslash must equal the node. An entry that FindString
    // returns for "N1", such as "N12\D1", is passed over, and the next search starts from it.
    if (slash >= 0 && entry.Left(slash).CompareNoCase(node) == 0) {
      ShowValidationBox("Node already used for this Remote Copy Set", kLunCaption);
      return 1;
    }
    start = found;
  }
  return 0;
}

int ValidateRange(const CString& label, CString& value, double minimum, double maximum) {
  value.Trim();
  double number = 0.0;
  // Whole digits only: "12" in 1..100 passes, while "-5", "1.5" and "" fail ReadWholeNumber.
  if (ReadWholeNumber(value, number) && number >= minimum && number <= maximum) return 1;
  CString text;
  // %.0f prints the bounds without a fraction, e.g. "Size must be between 1 and 100".
  text.Format("%s must be between %.0f and %.0f", label.GetString(), minimum, maximum);
  MessageBox(nullptr, text, "Error", MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
