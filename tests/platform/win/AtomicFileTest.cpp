#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

int EntriesIn(const std::string& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFile, ReplacesTheContentsKeepingTheModeAndLeavesNoTemporaryFile) {
  vrel::test::TempFolder folder;
  const std::string path = folder.File("data.cfg");
  std::ofstream(path) << "old text that is longer than the new";
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(vrel::ReplaceFileContents(path, std::string("new\0text", 8)), 0);
  EXPECT_EQ(Contents(path), std::string("new\0text", 8));
  struct stat info{};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

TEST(AtomicFile, AFailedReplaceReportsTheCauseAndKeepsTheOldFile) {
  vrel::test::TempFolder folder;
  EXPECT_EQ(vrel::ReplaceFileContents(folder.File("missing/data.cfg"), "text"), ENOENT);
  // A folder in the way of the rename: the old entry stays and no temporary file is left.
  const std::string blocked = folder.File("blocked");
  std::filesystem::create_directory(blocked);
  std::ofstream(blocked + "/inside") << "kept";
  EXPECT_NE(vrel::ReplaceFileContents(blocked, "text"), 0);
  EXPECT_EQ(Contents(blocked + "/inside"), "kept");
  EXPECT_EQ(EntriesIn(folder.Path()), 1);
}

}  // namespace
