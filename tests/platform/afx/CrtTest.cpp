/*
 * Pins the number and word scanners to C-library-like rules. AtoI and AtoF read a leading sign and
 * digits, stop at the first other character and give 0 when nothing is read. AtoI saturates at the
 * int limits, and AtoF reads no exponent, hex, inf or nan. ScanWords fills one word for each %s,
 * matches the literal text between them and stops at the first mismatch. It returns the number of
 * words it filled.
 */
#include "platform/afx/Crt.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using vrel::crt::AtoF;
using vrel::crt::AtoI;
using vrel::crt::ScanWords;

// "0x1A" yields only its leading 0, "1e3" stops at 'e', and "- 5" gives 0 because the sign must
// touch the digits.
TEST(Crt, AtoIKeepsTheOldRules) {
  struct {
    const char* text;
    int want;
  } cases[] = {
      {"42", 42},     {"  -17abc", -17}, {"+8", 8},      {"0x1A", 0},        {"1e3", 1},
      {"", 0},        {"abc", 0},        {" \t 12 34", 12}, {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN}, {"- 5", 0}, {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(AtoI(c.text), c.want) << c.text;
  // A null pointer reads as 0.
  EXPECT_EQ(AtoI(nullptr), 0);
}

// "1e9" reads as 1.0 because the exponent is not parsed.
TEST(Crt, AtoFReadsOnlyDecimalFractions) {
  struct {
    const char* text;
    double want;
  } cases[] = {
      {"1.5", 1.5}, {"  -2.25GB", -2.25}, {"3", 3.0}, {".5", 0.5}, {"1e9", 1.0},
      {"inf", 0.0}, {"nan", 0.0},         {"0x10", 0.0}, {"", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(AtoF(c.text), c.want) << c.text;
}

// Words end only at whitespace, so "V85F-0," keeps its comma. In the second case the literal
// "Firmware" fails against "Software" after two words. "a(C)b" has no space, so the first word
// swallows it all. %% matches a literal percent sign.
TEST(Crt, ScanWordsMatchesLiteralsAndStopsAtTheFirstMismatch) {
  struct Case {
    const char* text;
    const char* pattern;
    std::vector<const char*> want;
  } cases[] = {
      {"VRC80 (C) VREL VS12345678 Firmware V85F-0, Hardware E01",
       "%s (C) %s %s Firmware %s Hardware %s", {"VRC80", "VREL", "VS12345678", "V85F-0,", "E01"}},
      {"VRC80 VS1 Software V85 Hardware E01", "%s %s Firmware %s Hardware %s", {"VRC80", "VS1"}},
      {"Tessaly LUN is lun 7", "Tessaly LUN is lun %s", {"7"}},
      {"Tessaly LUN is disabled", "Tessaly LUN is lun %s", {}},
      {"  D1   DISK10000  ", "%s %s %s", {"D1", "DISK10000"}},
      {"", "%s %s", {}},
      {"a(C)b", "%s (C) %s", {"a(C)b"}},
      {"x (C)y", "%s (C) %s", {"x", "y"}},
      {"100 % done", "%s %% %s", {"100", "done"}},
  };
  for (const auto& c : cases) {
    std::vector<CString> words;
    EXPECT_EQ(ScanWords(c.text, c.pattern, words), static_cast<int>(c.want.size())) << c.text;
    ASSERT_EQ(words.size(), c.want.size()) << c.text;
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], c.want[i]) << c.text;
  }
}

// A word longer than kMaxScanWord is cut to that length, its remaining characters are skipped, and
// scanning resumes at the next word.
TEST(Crt, ScanWordsBoundsEachWord) {
  const std::string longWord(500, 'w');
  std::vector<CString> words;
  EXPECT_EQ(ScanWords((longWord + " next").c_str(), "%s %s", words), 2);
  EXPECT_EQ(words[0].GetLength(), vrel::crt::kMaxScanWord);
  EXPECT_EQ(words[1], "next");
}

}  // namespace
