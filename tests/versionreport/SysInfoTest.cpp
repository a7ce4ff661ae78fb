/*
 * Checks CSysInfo against simulated installations: version comparison, the operating-system code
 * and the 64-bit test, the Windows folder, reading versions into a bounded slot, and the INF
 * search. Each fixture test writes files and registry text through root_ and then builds a fresh
 * CSysInfo over System(), so the object sees what was written. Tests that need another
 * installation build their own ReportRoot, call Write() and wrap its drive folder and registry
 * file in a WindowsInstallation.
 */
#include "versionreport/SysInfo.h"

#include <gtest/gtest.h>

#include "tests/versionreport/ReportFixture.h"
#include "versionreport/TokenList.h"

namespace {

using vrel::test::ReportFixture;

TEST(CompareVersions, TellsNewerOlderEqualAndMissing) {
  struct Case {
    std::u16string_view reference, version;
    int result;
  };
  // Text after the version, such as (SP1), is ignored, and a non-numeric part such as x counts as
  // 0. The over-long part is expected to compare below 2.
  for (const Case& c : {Case{u"3.6.2.467", u"3.6.3.1", 1}, Case{u"3.6.2.467", u"3.6.2.468", 1},
                        Case{u"3.6.2.467", u"3.1.0.4", 2}, Case{u"3.6.2.467", u"3.6.2.466", 2},
                        Case{u"3.6.2.467", u"3.6.2.467", 3}, Case{u"3.6.2.467", u"3.6.2.467 (SP1)", 3},
                        Case{u"3.6.2.467", u"4", 1}, Case{u"3.6.2.467", u"3.6", 2}, Case{u"3.6.0.0", u"3.6", 3},
                        Case{u"1.0", u"1.0.0.1", 1}, Case{u"3.6.2.467", u"", 0}, Case{u"", u"3.6.2.467", 0},
                        Case{u"1.x.0.0", u"1.0.0.0", 3}, Case{u"1.99999999999999999999999", u"1.2", 2}}) {
    EXPECT_EQ(CSysInfo::CompareVersions(c.reference, c.version), c.result)
        << std::string(c.reference.begin(), c.reference.end()) << " / " << std::string(c.version.begin(), c.version.end());
  }
}

using SysInfoTest = ReportFixture;

TEST_F(SysInfoTest, OperatingSystemCodesAndTheSixtyFourBitTest) {
  struct Case {
    const char* version;
    int code;
  };
  // Versions 5.1 and 5.2 both give code 6, while 6.0 and an unreadable version give 0. No root
  // here has a syswow64 folder or a Wow6432Node key, so IsWow64 stays 0.
  for (const Case& c : {Case{"4.0", 4}, Case{"5.0", 5}, Case{"5.1", 6}, Case{"5.2", 6}, Case{"6.0", 0}, Case{"x", 0}}) {
    vrel::sim::ReportRoot root(folder_.File(c.version));
    root.WindowsVersion(c.version);
    root.Write();
    vrel::WindowsInstallation system(vrel::SystemRoot(root.DriveFolder()), vrel::Registry(root.RegistryFile()));
    EXPECT_EQ(CSysInfo(system).GetOsCode(), c.code) << c.version;
    EXPECT_EQ(CSysInfo(system).IsWow64(), 0);
  }
  // Major and minor numbers written as dwords still leave the code at 0.
  root_.Registry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
      "\"CurrentMajorVersionNumber\"=dword:0000000a\r\n\"CurrentMinorVersionNumber\"=dword:00000000\r\n");
  EXPECT_EQ(CSysInfo(System()).GetOsCode(), 0);
  // A syswow64 folder alone makes IsWow64 return 1, and the Wow6432Node key alone does too.
  root_.Folder("WINDOWS/syswow64");
  EXPECT_EQ(CSysInfo(System()).IsWow64(), 1);

  vrel::sim::ReportRoot by_key(folder_.File("key"));
  by_key.Registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Classes]\r\n");
  by_key.Write();
  EXPECT_EQ(CSysInfo(vrel::WindowsInstallation(vrel::SystemRoot(by_key.DriveFolder()), vrel::Registry(by_key.RegistryFile())))
                .IsWow64(),
            1);
}

TEST_F(SysInfoTest, TheWindowsFolderIsTheSystemFolderUpToItsSecondBackslash) {
  std::u16string windows;
  EXPECT_EQ(CSysInfo(System()).GetWindowsDir(windows), 1);
  EXPECT_EQ(windows, u"C:\\WINDOWS");
  // With an empty system root, GetWindowsDir returns 0 and leaves its output string as it was.
  vrel::WindowsInstallation none(vrel::SystemRoot(""), vrel::Registry(root_.RegistryFile()));
  std::u16string untouched = u"as it was";
  EXPECT_EQ(CSysInfo(none).GetWindowsDir(untouched), 0);
  EXPECT_EQ(untouched, u"as it was");
}

TEST_F(SysInfoTest, VersionsFillTheirSlotCutToItsSize) {
  root_.Driver("long.sys", std::u16string(150, u'7')).Driver("e4.sys", u"8.2.0.10", u"040904E4").File("WINDOWS/system32/drivers/plain.sys", "MZ");
  const CSysInfo info(System());
  std::u16string slot;
  EXPECT_EQ(info.GetFileVersion(u"C:\\WINDOWS\\system32\\drivers\\long.sys", slot, 0), 1);
  // The slot keeps at most 99 characters, so 150 sevens come back as 99.
  EXPECT_EQ(slot, std::u16string(99, u'7'));
  slot.clear();
  EXPECT_EQ(info.GetFileVersion(u"C:\\WINDOWS\\system32\\drivers\\e4.sys", slot, 0), 1);
  // Block choice 0 reads nothing from the 040904E4 block, while choice 1 reads its version.
  EXPECT_EQ(slot, u"");
  EXPECT_EQ(info.GetFileVersion(u"C:\\WINDOWS\\system32\\drivers\\e4.sys", slot, 1), 1);
  EXPECT_EQ(slot, u"8.2.0.10");
  slot.clear();
  // A file without a version resource still returns 1 with an empty slot. Only a missing file
  // returns 0, and a folder does not count as a file.
  EXPECT_EQ(info.GetFileVersion(u"C:\\WINDOWS\\system32\\drivers\\plain.sys", slot, 0), 1);
  EXPECT_EQ(slot, u"");
  EXPECT_EQ(info.GetFileVersion(u"C:\\WINDOWS\\system32\\drivers\\absent.sys", slot, 0), 0);
  EXPECT_EQ(info.FileExists(u"C:\\WINDOWS\\system32\\drivers"), 0);
}

TEST_F(SysInfoTest, InfSearchSkipsPrecompiledFilesAndNamesThatDoNotFit) {
  const std::string inf = "[Version]\r\nCatalogFile=ql2300.cat\r\n";
  // Section, key and value match regardless of case. The .pnf copy and the over-long name are
  // skipped, the stale entry is overwritten, and names are stored without their extension but with
  // the dot.
  root_.Inf("oem3.inf", inf).Inf("oem3.pnf", inf).Inf("oem4.inf", "[Version]\r\nCatalogFile=other.cat\r\n");
  root_.Inf("oem" + std::string(240, '5') + ".inf", inf);
  const CSysInfo info(System());
  CTokenList list;
  list.Set(u"stale", 0);
  EXPECT_EQ(info.FindInfFiles(u"oem*", u"QL2300.CAT", list, u"VERSION", u"catalogfile"), 1);
  EXPECT_EQ(*list.Get(0), u"oem3.");
  EXPECT_FALSE(list.Get(1));
  std::u16string match;
  EXPECT_EQ(info.InfFileMatches(u"oem3.inf", u"ql2300", match, u"Version", u"CatalogFile"), 1);
  EXPECT_EQ(match, u"oem3.");
  EXPECT_EQ(info.InfFileMatches(u"oem4.inf", u"ql2300", match, u"Version", u"CatalogFile"), 0);
}

TEST_F(SysInfoTest, AnInfSearchStoresNoMoreThanFiftyNames) {
  // There are sixty matches, but the list stops at fifty, and the fiftieth is oem149. The pattern
  // Oem*.inf also matches these lower-case names.
  for (int i = 0; i < 60; ++i) root_.Inf("oem" + std::to_string(100 + i) + ".inf", "[Version]\r\nCatalogFile=vlmfcac.cat\r\n");
  CTokenList list;
  EXPECT_EQ(CSysInfo(System()).FindInfFiles(u"Oem*.inf", u"VLMFCAC", list, u"version", u"CatalogFile"), 50);
  EXPECT_EQ(*list.Get(49), u"oem149.");
}

}  // namespace
