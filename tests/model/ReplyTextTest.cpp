#include <gtest/gtest.h>

#include "model/SubsystemData.h"

namespace {

TEST(NextLineTest, CutsAtTheFirstLineEndAndTrims) {
  CString buffer = "  first line \r\nsecond\nthird";
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "first line");
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "");  // the LF of the CR LF pair
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "second");
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "third");
  EXPECT_EQ(buffer, "");
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "");
  EXPECT_EQ(CSubsystemData::NextLine(buffer), "");
}

TEST(CleanLineTest, BlanksControlHighAndCommaCharacters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0,", "0"},
      {"  a\tb\x01" "c  ", "a b c"},
      {"\xe9t\xc3\xa9", "t"},
      {"\x80" "x" "\xff", "x"},
      {"", ""},
      {",,,", ""},
  };
  for (const Case& c : cases) {
    CString text = c.in;
    CSubsystemData::CleanLine(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

// A header, then blank lines, then a line that must (or must not) be read.
CString ReplyWithGap(int blank_lines, const char* line_end) {
  CString reply = CString("Controller:") + line_end;
  reply += CString("        VRC80 VS1 Software V1, Hardware E1") + line_end;
  for (int i = 0; i < blank_lines; ++i) reply += line_end;
  reply += CString("        NODE_ID = 5000") + line_end;
  return reply;
}

TEST(EndRuleTest, TheTwelfthConsecutiveEmptyLineEndsTheParse) {
  struct Case {
    int blanks;
    const char* line_end;
    bool read;
  } cases[] = {
      // With LF line ends, the line end before the gap is not empty: n blank lines are n
      // empty lines.
      {11, "\n", true},
      {12, "\n", false},
      // With CR LF, every line end adds one empty line.
      {5, "\r\n", true},
      {6, "\r\n", false},
  };
  for (const Case& c : cases) {
    CSubsystemData data;
    CControllerRecord* record = data.ParseController(ReplyWithGap(c.blanks, c.line_end), "this");
    EXPECT_EQ(record->Value(CControllerRecord::kNodeId) == "5000", c.read)
        << c.blanks << " blank lines";
  }
}

}  // namespace
