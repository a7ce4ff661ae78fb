/*
 * Checks help file lookup. FindAppletHelpFile and FindConsoleHelpFile search the folder in
 * VREL_HELP_DIR and the folders of PATH. They copy a found path into the buffer and return its
 * length; otherwise they write the name under "../" and return 0. Each test starts with PATH
 * pointing only at an empty folder and the setting cleared, and PATH is restored afterwards.
 */
#include "model/HelpFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// Points the setting and PATH at test folders for one test.
class HelpFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
    // Pointing PATH at an empty folder keeps any help file elsewhere on the machine from being
    // found.
    setenv("PATH", empty_.Path().c_str(), 1);
    unsetenv("VREL_HELP_DIR");
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("VREL_HELP_DIR");
  }
  static void Touch(const std::string& path) { std::ofstream(path) << "help"; }

  vrel::test::TempFolder empty_;
  vrel::test::TempFolder help_;
  std::string saved_path_;
};

TEST_F(HelpFilesTest, FallsBackToTheFolderAboveWhenNoFileIsFound) {
  char buffer[kHelpPathLength];
  EXPECT_EQ(FindAppletHelpFile(buffer), 0);
  EXPECT_STREQ(buffer, "../tessraid.hlp");
  EXPECT_EQ(FindConsoleHelpFile(buffer), 0);
  EXPECT_STREQ(buffer, "../tessole.hlp");
}

TEST_F(HelpFilesTest, FindsTheFileInTheSettingsFolder) {
  Touch(help_.File("tessraid.hlp"));
  setenv("VREL_HELP_DIR", help_.Path().c_str(), 1);
  char buffer[kHelpPathLength];
  const std::string expected = help_.File("tessraid.hlp");
  EXPECT_EQ(FindAppletHelpFile(buffer), static_cast<int>(expected.size()));
  EXPECT_EQ(buffer, expected);
  // The settings folder holds only the applet's file, so the console lookup still falls back.
  EXPECT_EQ(FindConsoleHelpFile(buffer), 0);
}

TEST_F(HelpFilesTest, SearchesTheFoldersOfPath) {
  Touch(help_.File("tessole.hlp"));
  // The first PATH folder is empty, so the search must go on to the second, after the ':'
  // separator.
  setenv("PATH", (empty_.Path() + ":" + help_.Path()).c_str(), 1);
  char buffer[kHelpPathLength];
  EXPECT_GT(FindConsoleHelpFile(buffer), 0);
  EXPECT_EQ(buffer, help_.File("tessole.hlp"));
}

TEST_F(HelpFilesTest, PassesOverAFolderOfThatName) {
  // A directory bearing the help file's name is not accepted as the file.
  ASSERT_TRUE(std::filesystem::create_directory(help_.File("tessraid.hlp")));
  setenv("VREL_HELP_DIR", help_.Path().c_str(), 1);
  char buffer[kHelpPathLength];
  EXPECT_EQ(FindAppletHelpFile(buffer), 0);
}

}  // namespace
