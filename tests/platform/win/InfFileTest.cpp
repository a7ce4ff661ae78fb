/*
 * Checks that InfFile::Parse turns INF text into sections of keyed lines, looked up without regard
 * to case, and that FirstLineText returns the fields of the first matching line joined by commas.
 * When the section, the key or the parse itself is missing, FirstLineText returns no value. The
 * inputs include plain text, UTF-16 text with a byte-order mark, and truncated or malformed files,
 * which must give no value rather than fail.
 */
#include "platform/win/InfFile.h"

#include <gtest/gtest.h>

#include "platform/win/Utf16.h"

namespace {

using vrel::InfFile;

TEST(InfFile, ReadsSectionsKeysQuotesCommentsAndContinuations) {
  // The expected readings of this input are as follows. A key written before any section is
  // dropped. For a repeated key, the first line wins, and its trailing comment goes. Spaces inside
  // and around the brackets are trimmed. A backslash joins the next line. A later [version] header
  // adds to the same Version section.
  const InfFile inf = InfFile::Parse(
      "; a comment\r\n"
      "Stray=before any section\r\n"
      "[Version]\r\n"
      "Signature = \"$Windows NT$\"\r\n"
      "CatalogFile = \"ql2300.cat\" ; the catalog\r\n"
      "CatalogFile = second.cat\r\n"
      "  [ Install ]  \r\n"
      "AddReg = first.AddReg, \\\r\n"
      "         second.AddReg\r\n"
      "Quoted = \"a ; b\", \"say \"\"hi\"\"\"\r\n"
      "[version]\r\n"
      "LayoutFile=layout.inf\n");
  EXPECT_EQ(inf.FirstLineText(u"VERSION", u"catalogfile"), u"ql2300.cat");
  EXPECT_EQ(inf.FirstLineText(u"version", u"Signature"), u"$Windows NT$");
  EXPECT_EQ(inf.FirstLineText(u"Install", u"AddReg"), u"first.AddReg,second.AddReg");
  // The quoted semicolon stays text, and the doubled quotes inside quotes collapse to one. Fields
  // are joined with a bare comma.
  EXPECT_EQ(inf.FirstLineText(u"Install", u"Quoted"), u"a ; b,say \"hi\"");
  EXPECT_EQ(inf.FirstLineText(u"Version", u"LayoutFile"), u"layout.inf");
  EXPECT_FALSE(inf.FirstLineText(u"Version", u"Stray"));
  EXPECT_FALSE(inf.FirstLineText(u"Missing", u"AddReg"));
  EXPECT_FALSE(inf.FirstLineText(u"Install", u"DelReg"));
}

TEST(InfFile, ReadsUtf16FilesAndSurvivesBrokenOnes) {
  std::string utf16 = "\xFF\xFE" + vrel::EncodeUtf16Le(u"[Version]\r\nCatalogFile=vlmzdrax.cat\r\n");
  EXPECT_EQ(InfFile::Parse(utf16).FirstLineText(u"Version", u"CatalogFile"), u"vlmzdrax.cat");
  // Each input is cut off or malformed in a different place, and each must parse without crashing
  // and give no CatalogFile.
  for (const char* broken : {"", "[", "[Version", "[Version]\r\nKey=\"unterminated", "[Version]\r\n\\", "\xFF\xFE\x00",
                             "[Version]\r\n=\r\n,,,\r\n\"\"=\"\""}) {
    EXPECT_FALSE(InfFile::Parse(broken).FirstLineText(u"Version", u"CatalogFile")) << broken;
  }
  // An unterminated quote runs to the end of the line, so the semicolon inside it is not read as a
  // comment.
  EXPECT_EQ(InfFile::Parse("[V]\r\nKey=\"open ; not a comment").FirstLineText(u"V", u"Key"), u"open ; not a comment");
}

}  // namespace
