#include "platform/afx/CString.h"

#include <gtest/gtest.h>

namespace {

// Negative and oversized arguments clamp rather than fail. Mid(-3, 4) starts at 0 and gives
// "Cont", Mid(8, 10) stops at the end after "er", and a negative count gives an empty string.
TEST(CString, ExtractionClampsToTheString) {
  const CString s = "Controller";
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {s.Left(4), "Cont"},      {s.Left(-1), ""},         {s.Left(99), "Controller"},
      {s.Mid(6), "ller"},       {s.Mid(-3, 4), "Cont"},   {s.Mid(8, 10), "er"},
      {s.Mid(20), ""},          {s.Mid(2, -1), ""},       {s.Right(3), "ler"},
      {s.Right(30), "Controller"}, {s.Right(-2), ""},
      {CString("12ab").SpanIncluding("0123456789"), "12"},
      {CString("ab,cd").SpanExcluding(","), "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, SearchReturnsMinusOneWhenAbsent) {
  const CString s = "sho unit full";
  EXPECT_EQ(s.Find('u'), 4);
  // The search from index 5 skips the 'u' at 4 and finds the one in "full" at 10.
  EXPECT_EQ(s.Find('u', 5), 10);
  EXPECT_EQ(s.Find("full"), 9);
  EXPECT_EQ(s.Find("none"), -1);
  EXPECT_EQ(s.Find('x'), -1);
  // A start past the end or below zero gives -1 here, whereas Mid clamps such a start.
  EXPECT_EQ(s.Find('s', 99), -1);
  EXPECT_EQ(s.Find('s', -1), -1);
  EXPECT_EQ(s.ReverseFind('u'), 10);
  EXPECT_EQ(s.ReverseFind('z'), -1);
  // FindOneOf gives the first position of any listed character: the 't' of "unit" at 7 comes
  // before the 'f' at 9.
  EXPECT_EQ(s.FindOneOf("tf"), 7);
  // An empty needle is found at 0, even in an empty string.
  EXPECT_EQ(CString().Find(""), 0);
}

TEST(CString, TrimAndCase) {
  CString s = " \t  Unit D1 \r\n";
  // The first two trims run on copies, so s keeps its padding until the in-place Trim below.
  EXPECT_EQ(CString(s).TrimLeft(), "Unit D1 \r\n");
  EXPECT_EQ(CString(s).TrimRight(), " \t  Unit D1");
  EXPECT_EQ(s.Trim(), "Unit D1");
  EXPECT_EQ(CString("xxabcxx").Trim('x'), "abc");
  EXPECT_EQ(CString("-=abc=-").TrimRight("=-"), "-=abc");
  // Trimming every character leaves an empty string.
  EXPECT_EQ(CString("----").TrimRight('-'), "");
  EXPECT_EQ(CString("MiXeD").MakeUpper(), "MIXED");
  EXPECT_EQ(CString("MiXeD").MakeLower(), "mixed");
  EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_GT(CString("b").Compare("a"), 0);
}

TEST(CString, EditsInPlace) {
  CString s = "a,b,,c";
  // Replace returns the number of replacements, here the three commas.
  EXPECT_EQ(s.Replace(',', ' '), 3);
  EXPECT_EQ(s, "a b  c");
  CString t = "DISK10 DISK100";
  EXPECT_EQ(t.Replace("DISK", "D"), 2);
  EXPECT_EQ(t, "D10 D100");
  // An empty search string replaces nothing and returns 0.
  EXPECT_EQ(t.Replace("", "x"), 0);
  // Remove counts the characters it removed: "D10 D100" holds three zeros.
  EXPECT_EQ(t.Remove('0'), 3);
  EXPECT_EQ(t, "D1 D1");
  CString u = "ac";
  u.Insert(1, 'b');
  // An insert position past the end appends.
  u.Insert(99, "d");
  EXPECT_EQ(u, "abcd");
  u.Delete(1, 2);
  EXPECT_EQ(u, "ad");
  // A Delete that starts past the end changes nothing, and so does SetAt out of range below.
  u.Delete(5);
  EXPECT_EQ(u, "ad");
  u.SetAt(5, 'x');
  u.SetAt(0, 'A');
  EXPECT_EQ(u, "Ad");
  // GetAt out of range gives '\0' instead of failing.
  EXPECT_EQ(u.GetAt(9), '\0');
  EXPECT_EQ(u[1], 'd');
}

TEST(CString, FormatAndTokenize) {
  CString s;
  // The cast passes the CString as a plain character pointer through the variadic arguments.
  s.Format("%s %d %0.2f %s", "Waiting", 200, 1.5, (LPCTSTR)CString("GB"));
  EXPECT_EQ(s, "Waiting 200 1.50 GB");
  s.AppendFormat("|%03d", 7);
  EXPECT_EQ(s, "Waiting 200 1.50 GB|007");
  CString big;
  // 5000 characters show that Format sizes its result to the output.
  big.Format("%s", std::string(5000, 'x').c_str());
  EXPECT_EQ(big.GetLength(), 5000);

  const CString list = "  HOST1, HOST2,,HOST3 ";
  int position = 0;
  std::vector<std::string> tokens;
  // Tokenize skips the empty token between the adjacent delimiters and sets position negative once
  // no token is left, which ends the loop without pushing a final empty token.
  for (CString token = list.Tokenize(", ", position); position >= 0;
       token = list.Tokenize(", ", position)) {
    tokens.push_back(token.GetString());
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"HOST1", "HOST2", "HOST3"}));
}

TEST(CString, BufferAndWipe) {
  CString s;
  // GetBuffer gives 16 writable bytes, and ReleaseBuffer then takes the length up to the
  // terminating null, here 6.
  char* buffer = s.GetBuffer(16);
  std::snprintf(buffer, 16, "%s", "secret");
  s.ReleaseBuffer();
  EXPECT_EQ(s, "secret");
  EXPECT_EQ(s.GetLength(), 6);
  // SecureWipe leaves the string empty.
  SecureWipe(s);
  EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
