/*
 * Tests the input validators against a ScriptedUi that is told, before each call, which message
 * box to expect, with its text and caption. Each validator returns 1 or 0 and rewrites the CString
 * passed by reference. ValidateName and ValidateRange trim blanks, and ValidateLunName also
 * normalises the number of a valid name. IsUnitNameUsed searches a CSubsystemRecord's units, and
 * IsNodeListed searches the entries of a FakeListBox. Both expect a box when they find a match.
 */
#include "model/Validation.h"

#include <gtest/gtest.h>

#include "tests/model/FakeControls.h"
#include "tests/support/ScriptedUi.h"

namespace {

using vrel::test::FakeListBox;
using vrel::test::ScriptedUi;

// typed is the input, valid is the expected return value, and kept is the CString's value after
// the call.
struct NameCase {
  const char* typed;
  int valid;
  const char* kept;
};

TEST(ValidateName, AcceptsShortNamesThatStartWithALetter) {
  // A name has at most eight characters, starts with a letter, and continues with letters, digits,
  // periods, dashes or underscores. "abcdefgh" passes at eight and "abcdefghi" fails at nine. An
  // inner blank, a semicolon or a control byte fails, and an all-blank input trims to empty and
  // fails.
  const NameCase cases[] = {
      {"  ab_1  ", 1, "ab_1"}, {"A", 1, "A"},           {"node.1-x", 1, "node.1-x"},
      {"abcdefgh", 1, "abcdefgh"}, {"1abc", 0, "1abc"}, {"abcdefghi", 0, "abcdefghi"},
      {"ab cd", 0, "ab cd"},   {"", 0, ""},             {"   ", 0, ""},
      {"ab;cd", 0, "ab;cd"},   {"_ab", 0, "_ab"},       {"ab\x01", 0, "ab\x01"},
  };
  for (const NameCase& c : cases) {
    ScriptedUi ui;
    // Only invalid names expect the box, which is matched on a fragment of its text.
    if (!c.valid) ui.ExpectBoxContaining(" is invalid. A name must be no longer than 8");
    CString name = c.typed;
    EXPECT_EQ(ValidateName(name), c.valid) << c.typed;
    EXPECT_EQ(name, c.kept) << c.typed;
  }
}

TEST(ValidateName, ShowsTheTrimmedNameInItsBox) {
  ScriptedUi ui;
  ui.ExpectBox(
      "1abc is invalid. A name must be no longer than 8 characters in length and start with an "
      "alpha character. Remaining characters may be alphanumeric, periods, dashes or underscores.",
      IDOK, "Name Validation");
  CString name = " 1abc ";
  // ValidateAssociationName shows the same text and caption as ValidateName, with the trimmed name
  // at the start of the message.
  EXPECT_EQ(ValidateAssociationName(name), 0);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  // The box is a plain OK box with an exclamation icon, shown without an owner window.
  EXPECT_EQ(ui.Boxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_FALSE(ui.Boxes()[0].owned);
}

TEST(ValidateLunName, AcceptsDAndANumberUpTo199AndNormalisesIt) {
  // The digits after D are read as a number and written back without leading zeros. " D007 "
  // becomes "D7", "D1x" stops at the letter and gives "D1", "Dx" reads as "D0" and "D+5" as "D5".
  // D200, a bare D, D12345, X12 and D-1 fail and are left as typed.
  const NameCase cases[] = {
      {"D199", 1, "D199"}, {" D007 ", 1, "D7"}, {"d12", 1, "d12"}, {"D1x", 1, "D1"},
      {"Dx", 1, "D0"},     {"D+5", 1, "D5"},    {"D0", 1, "D0"},   {"D200", 0, "D200"},
      {"D", 0, "D"},       {"D12345", 0, "D12345"}, {"X12", 0, "X12"}, {"D-1", 0, "D-1"},
  };
  for (const NameCase& c : cases) {
    ScriptedUi ui;
    if (!c.valid) ui.ExpectBoxContaining("A LUN name must start with D followed by a number from 0 to 199");
    CString name = c.typed;
    EXPECT_EQ(ValidateLunName(name), c.valid) << c.typed;
    EXPECT_EQ(name, c.kept) << c.typed;
  }
}

TEST(ValidateLunName, ShowsItsBoxWithTheTrimmedName) {
  ScriptedUi ui;
  ui.ExpectBox("D200 is invalid. A LUN name must start with D followed by a number from 0 to 199",
               IDOK, "LUN Name Validation");
  CString name = " D200";
  EXPECT_EQ(ValidateLunName(name), 0);
}

TEST(IsUnitNameUsed, FindsAUnitOfTheModelIgnoringCase) {
  CSubsystemRecord model;
  // An empty model reports the name as unused, and so does a null model pointer below.
  EXPECT_EQ(IsUnitNameUsed(&model, "D1"), 0);
  for (const char* name : {"D1", "D22"}) {
    model.units.push_back(std::make_unique<CUnitRecord>());
    model.units.back()->Value(CUnitRecord::kNameStart) = name;
  }
  // The null entry sits among real units, so the search has to step over it before the D3 lookup
  // reports unused.
  model.units.push_back(nullptr);
  EXPECT_EQ(IsUnitNameUsed(&model, "D3"), 0);
  EXPECT_EQ(IsUnitNameUsed(nullptr, "D1"), 0);
  ScriptedUi ui;
  ui.ExpectBox("Lun ID name already used", IDOK, "Lun validataion");
  // The comparison ignores case, so "d22" matches D22 and brings up the box.
  EXPECT_EQ(IsUnitNameUsed(&model, "d22"), 1);
}

TEST(IsNodeListed, ComparesTheWholeNodeBeforeTheBackslash) {
  struct Case {
    std::vector<CString> entries;
    const char* node;
    int listed;
  };
  // Only the part before the backslash is compared, and in full. NODEA does not match NODEAB\D2 or
  // NODEAX\D1, an entry with no backslash never counts, and case is ignored.
  const Case cases[] = {
      {{"NODEA\\D1", "NODEAB\\D2"}, "NODEA", 1},
      {{"NODEAB\\D2", "NODEA\\D1"}, "nodea", 1},
      {{"NODEAB\\D2"}, "NODEA", 0},
      {{}, "NODEA", 0},
      {{"NODEA", "NODEAB\\D2"}, "NODEA", 0},
      {{"NODEA\\D1"}, "NODEA", 1},
      {{"OTHER\\D1", "NODEAX\\D1", "NODEAY\\D3"}, "NODEA", 0},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    if (c.listed) ui.ExpectBox("Node already used for this Remote Copy Set", IDOK, "Lun validataion");
    FakeListBox list(c.entries);
    EXPECT_EQ(IsNodeListed(list, c.node), c.listed) << c.node << " in " << c.entries.size();
  }
}

TEST(ValidateRange, AcceptsOnlyAWholeNumberWithinTheRange) {
  struct Case {
    const char* typed;
    int valid;
    const char* kept;
  };
  // Only plain decimal digits pass after trimming. A sign, a decimal point, an exponent, a hex
  // prefix, trailing text, an inner blank or a number too long to fit all fail and stay as typed.
  // Leading zeros are kept, so "007" passes unchanged.
  const Case cases[] = {
      {" 2048 ", 1, "2048"}, {"0", 1, "0"},         {"17", 1, "17"},    {"2049", 0, "2049"},
      {"", 0, ""},           {"   ", 0, ""},        {"2048.5", 0, "2048.5"}, {"12abc", 0, "12abc"},
      {"12 run", 0, "12 run"}, {"-1", 0, "-1"},     {"+", 0, "+"},      {"1e3", 0, "1e3"},
      {"0x10", 0, "0x10"},   {"99999999999999999999999", 0, "99999999999999999999999"},
      {"+5", 0, "+5"},       {" -0 ", 0, "-0"},     {"+0", 0, "+0"},    {"007", 1, "007"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    // The box text is built from the label and both bounds of the range.
    if (!c.valid) ui.ExpectBox("Transfer size must be between 0 and 2048", IDOK, "Error");
    CString value = c.typed;
    EXPECT_EQ(ValidateRange("Transfer size", value, 0, 2048), c.valid) << c.typed;
    EXPECT_EQ(value, c.kept);
  }
}

// A sign never reaches a CLI line as typed, whatever the range.
TEST(ValidateRange, RefusesASignEvenWhereTheRangeAllowsIt) {
  for (const char* typed : {"-5", "+5", "-0"}) {
    ScriptedUi ui;
    ui.ExpectBox("Offset must be between -10 and 10", IDOK, "Error");
    CString value = typed;
    // Even -5, which lies inside -10 to 10, returns 0 and shows the range box.
    EXPECT_EQ(ValidateRange("Offset", value, -10, 10), 0) << typed;
  }
}

}  // namespace
