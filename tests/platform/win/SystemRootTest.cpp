/*
 * Checks SystemRoot, which maps Windows paths on drive C onto a host folder. It matches each path
 * element without case, preferring an exact spelling when there is one. It refuses any path that
 * could leave the root, such as parent elements, other drives, UNC and relative forms, symbolic
 * links, wildcards, streams and control characters. The fixture builds a small WINDOWS tree, plus
 * a file beside the root. Later tests add folders, place new files, list files by pattern and test
 * MatchesWildcard alone.
 */
#include "platform/win/SystemRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/win/Utf16.h"
#include "tests/support/TempFolder.h"

namespace {

using vrel::SystemRoot;
using vrel::test::TempFolder;

class SystemRootTest : public ::testing::Test {
 protected:
  // root_ is declared after folder_, so it is built after folder_, whose File it calls here.
  SystemRootTest() : root_(folder_.File("C")) {
    MakeFile("WINDOWS/system32/drivers/VlmzDrax.SYS", "driver");
    MakeFile("WINDOWS/inf/oem2.inf", "two");
    MakeFile("WINDOWS/inf/OEM10.INF", "ten");
    MakeFile("WINDOWS/inf/oem3.pnf", "precompiled");
    // oem9.inf is a folder, so the pattern listings below must leave it out.
    mkdir(folder_.File("C/WINDOWS/inf/oem9.inf").c_str(), 0755);
    // outside.txt sits in the temporary folder beside C, outside the root.
    MakeFile("outside.txt", "secret", folder_.File(""));
  }
  void MakeFile(const std::string& path, const std::string& text, std::string base = "") {
    if (base.empty()) base = folder_.File("C/");
    std::string full = base + path;
    // Creates each parent folder in turn, starting past the leading slash. Errors from folders
    // that already exist are ignored.
    for (std::size_t slash = full.find('/', 1); slash != std::string::npos; slash = full.find('/', slash + 1)) {
      mkdir(full.substr(0, slash).c_str(), 0755);
    }
    std::ofstream(full) << text;
  }

  TempFolder folder_;
  SystemRoot root_;
};

TEST_F(SystemRootTest, LooksPathsUpWithoutCaseOneElementAtATime) {
  EXPECT_EQ(root_.SystemDirectory(), u"C:\\WINDOWS\\system32");
  EXPECT_EQ(root_.Find(u"c:\\windows\\SYSTEM32\\Drivers\\vlmzdrax.sys"),
            folder_.File("C/WINDOWS/system32/drivers/VlmzDrax.SYS"));
  // Forward slashes, "." elements and doubled separators are all accepted.
  EXPECT_EQ(root_.Find(u"C:/Windows/./inf//OEM2.inf"), folder_.File("C/WINDOWS/inf/oem2.inf"));
  EXPECT_TRUE(root_.IsFile(u"C:\\WINDOWS\\system32\\DRIVERS\\VLMZDRAX.sys"));
  EXPECT_FALSE(root_.IsFile(u"C:\\WINDOWS\\system32\\drivers"));
  EXPECT_TRUE(root_.IsFolder(u"C:\\WINDOWS\\system32\\drivers"));
  EXPECT_FALSE(root_.Find(u"C:\\WINDOWS\\system32\\drivers\\missing.sys"));
  EXPECT_EQ(root_.ReadFile(u"C:\\windows\\inf\\oem10.inf", 100), "ten");
  // A size limit of 2, below the file's 3 bytes, gives no value instead of a cut read.
  EXPECT_FALSE(root_.ReadFile(u"C:\\windows\\inf\\oem10.inf", 2));
}

TEST_F(SystemRootTest, AnExactNameWinsOverOnesThatDifferInCase) {
  MakeFile("WINDOWS/inf/Oem2.inf", "other case");
  // An exact spelling wins over a match that differs only in case.
  EXPECT_EQ(root_.ReadFile(u"C:\\WINDOWS\\inf\\oem2.inf", 100), "two");
  EXPECT_EQ(root_.ReadFile(u"C:\\WINDOWS\\inf\\Oem2.inf", 100), "other case");
}

TEST_F(SystemRootTest, NoPathLeavesTheRoot) {
  // These links lead outside the root, to the root's parent folder, and to a file inside the root.
  // All three are refused, so links are not followed at all.
  symlink(folder_.File("outside.txt").c_str(), folder_.File("C/WINDOWS/inf/link.inf").c_str());
  symlink(folder_.File("").c_str(), folder_.File("C/WINDOWS/up").c_str());
  symlink("oem2.inf", folder_.File("C/WINDOWS/inf/inside.inf").c_str());
  for (std::u16string_view path :
       {u"C:\\..\\outside.txt", u"C:\\WINDOWS\\..\\..\\outside.txt", u"C:\\WINDOWS\\inf\\..\\oem2.inf",
        u"D:\\outside.txt", u"\\\\server\\share\\outside.txt", u"\\\\?\\C:\\outside.txt", u"outside.txt",
        u"/outside.txt", u"C:outside.txt", u"C:\\WINDOWS\\inf\\link.inf", u"C:\\WINDOWS\\up\\outside.txt",
        u"C:\\WINDOWS\\inf\\inside.inf", u"C:\\WINDOWS\\inf\\oem*.inf", u"C:\\WINDOWS\\inf\\oem2.inf:stream",
        u"C:\\WINDOWS\\inf\\oem2.inf\x01"}) {
    SCOPED_TRACE(vrel::ToUtf8(path));
    EXPECT_FALSE(root_.Find(path));
    EXPECT_FALSE(root_.ReadFile(path, 100));
    EXPECT_FALSE(root_.CreateFolder(path));
  }
  // An empty root resolves nothing and has no system directory.
  EXPECT_FALSE(SystemRoot("").Find(u"C:\\WINDOWS"));
  EXPECT_TRUE(SystemRoot("").SystemDirectory().empty());
}

TEST_F(SystemRootTest, CreatesFoldersAndPlacesNewFilesInsideOnly) {
  EXPECT_TRUE(root_.CreateFolder(u"C:\\Dravelin"));
  // A folder that already exists under another case counts as existing, so creating it fails.
  EXPECT_FALSE(root_.CreateFolder(u"C:\\DRAVELIN"));
  // The existing element is matched without case, and the new one keeps its spelling as written.
  EXPECT_TRUE(root_.CreateFolder(u"C:\\dravelin\\Version"));
  EXPECT_TRUE(root_.IsFolder(u"C:\\Dravelin\\Version"));
  EXPECT_FALSE(root_.CreateFolder(u"C:\\Missing\\Version"));
  // Place gives the host path for a file that may not exist yet. Elements that exist resolve to
  // their spelling on disk.
  EXPECT_EQ(root_.Place(u"C:\\DRAVELIN\\version\\SysInfo.log"), folder_.File("C/Dravelin/Version/SysInfo.log"));
  EXPECT_EQ(root_.Place(u"C:\\windows\\INF\\Oem2.INF"), folder_.File("C/WINDOWS/inf/oem2.inf"));
  EXPECT_FALSE(root_.Place(u"C:\\Missing\\SysInfo.log"));
  symlink(folder_.File("outside.txt").c_str(), folder_.File("C/Dravelin/Version/SysInfo.log").c_str());
  // An existing link at the file's place is refused.
  EXPECT_FALSE(root_.Place(u"C:\\Dravelin\\Version\\SysInfo.log"));
}

TEST_F(SystemRootTest, FindsTheFilesOfAPatternInNameOrder) {
  // Only names are returned. The oem9.inf folder and the .pnf file do not match.
  EXPECT_EQ(root_.FindFiles(u"C:\\WINDOWS\\inf\\Oem*.inf"), (std::vector<std::u16string>{u"OEM10.INF", u"oem2.inf"}));
  // ? stands for exactly one character.
  EXPECT_EQ(root_.FindFiles(u"C:\\WINDOWS\\inf\\oem?.*"), (std::vector<std::u16string>{u"oem2.inf", u"oem3.pnf"}));
  EXPECT_TRUE(root_.FindFiles(u"C:\\WINDOWS\\missing\\*.inf").empty());
  // A pattern containing ".." lists nothing.
  EXPECT_TRUE(root_.FindFiles(u"C:\\WINDOWS\\..\\*").empty());
}

TEST(Wildcard, MatchesAsWindowsDoesWithoutCase) {
  struct Case {
    std::u16string_view name, pattern;
    bool matches;
  };
  for (const Case& c : {Case{u"oem12.inf", u"Oem*.inf", true}, Case{u"OEM.INF", u"oem*.inf", true},
                        Case{u"oem12.inf.bak", u"oem*.inf", false}, Case{u"oem12.inf", u"*", true},
                        Case{u"oem1.inf", u"oem?.inf", true}, Case{u"oem12.inf", u"oem?.inf", false},
                        Case{u"a.b.inf", u"*.*.inf", true}, Case{u"abc", u"a*b*c*", true},
                        Case{u"abc", u"a*d", false}, Case{u"", u"*", true}, Case{u"x", u"", false}}) {
    // * matches any run of characters, even an empty one, and ? matches exactly one. Dots match
    // literally, and an empty pattern does not match "x".
    EXPECT_EQ(vrel::MatchesWildcard(c.name, c.pattern), c.matches)
        << vrel::ToUtf8(c.name) << " " << vrel::ToUtf8(c.pattern);
  }
}

}  // namespace
