#include "platform/afx/File.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

// The file is opened in binary mode, so the carriage returns show exactly as they were written.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(File, TextModeWritesCrLfAndReadStringStripsIt) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("a.cfg");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_TRUE(file.WriteString("Unit_Name\nD1\n"));
  }
  EXPECT_EQ(ReadAll(path), "Unit_Name\r\nD1\r\n");
  CStdioFile file;
  // Opened without typeText, ReadString still strips the "\r\n" endings.
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  CString line;
  std::vector<std::string> lines;
  while (file.ReadString(line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"Unit_Name", "D1"}));
}

TEST(File, OpenFailureGivesTheCause) {
  CFile file;
  CFileException error;
  // The folder is missing, yet the cause is still reported as fileNotFound.
  EXPECT_FALSE(file.Open("/nonexistent/folder/x.cfg", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, "/nonexistent/folder/x.cfg");
}

TEST(File, FindMatchesWildcardsWithoutCase) {
  vrel::test::TempFolder folder;
  for (const char* name : {"Physical.def", "rack.PHY", "notes.txt"}) {
    std::ofstream(folder.File(name)) << "x";
  }
  CFileFind find;
  // "*.phy" matches "rack.PHY" but not "Physical.def", whose extension differs.
  bool more = find.FindFile((folder.Path() + "/*.phy").c_str());
  ASSERT_TRUE(more);
  // FindNextFile loads the one match before the getters are used; its false says that no further
  // match follows.
  more = find.FindNextFile();
  EXPECT_FALSE(more);
  EXPECT_EQ(find.GetFileName(), "rack.PHY");
  EXPECT_EQ(find.GetFileTitle(), "rack");
  EXPECT_EQ(find.GetFilePath(), CString(folder.File("rack.PHY").c_str()));
  EXPECT_FALSE(find.FindFile((folder.Path() + "/*.grd").c_str()));
}

}  // namespace
