#include "platform/win/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A replace through symbolic links writes the file at the end of the chain (each relative
// target read from its link's folder), its temporary file beside that one, and keeps every
// link; a loop of links fails with ELOOP and changes nothing.
TEST(AtomicFile, ReplacesTheFileASymbolicLinkNamesAndKeepsTheLink) {
  struct Link {
    std::string path, target;  // a target "/x" is x in the test's folder
  };
  struct Case {
    const char* name;
    std::vector<Link> links;  // the first is the path written
    std::string file;         // the file the chain ends at, with its old contents if made
    bool made = true;
    int error = 0;
  };
  const Case cases[] = {
      {"a link to a file in another folder", {{"data.cfg", "/real/data.cfg"}}, "real/data.cfg"},
      {"relative links across folders",
       {{"data.cfg", "links/next"}, {"links/next", "../real/data.cfg"}},
       "real/data.cfg"},
      {"a link to a file not made yet", {{"data.cfg", "real/new.cfg"}}, "real/new.cfg", false},
      {"a loop of links", {{"data.cfg", "loop"}, {"loop", "data.cfg"}}, "", false, ELOOP},
      {"a link to itself", {{"data.cfg", "data.cfg"}}, "", false, ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vrel::test::TempFolder folder;
    std::filesystem::create_directory(folder.File("real"));
    std::filesystem::create_directory(folder.File("links"));
    for (const Link& link : c.links) {
      const std::string target = link.target.starts_with('/') ? folder.Path() + link.target : link.target;
      std::filesystem::create_symlink(target, folder.File(link.path));
    }
    if (c.made) {
      std::ofstream(folder.File(c.file)) << "old text that is longer than the new";
      ASSERT_EQ(chmod(folder.File(c.file).c_str(), 0600), 0);
    }
    const int entries = EntriesIn(folder.Path());
    EXPECT_EQ(vrel::ReplaceFileContents(folder.File(c.links.front().path), "new"), c.error);
    for (const Link& link : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(folder.File(link.path))) << link.path;
    }
    EXPECT_EQ(EntriesIn(folder.Path()), entries);
    if (c.error != 0) continue;
    EXPECT_EQ(Contents(folder.File(c.file)), "new");
    EXPECT_EQ(EntriesIn(folder.File("real")), 1);
    if (c.made) {
      EXPECT_EQ(std::filesystem::status(folder.File(c.file)).permissions(), std::filesystem::perms(0600));
    }
  }
}

}  // namespace
