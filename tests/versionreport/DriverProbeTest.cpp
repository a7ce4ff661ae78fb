/*
 * Tests how CDriverProbe turns the adapter's DriverParameter registry text into configuration
 * flags. Each case builds a throwaway installation, writes it, and opens it as a
 * WindowsInstallation before probing. The cases cover parameter strings with and without the array
 * disk driver, the service key each Windows version uses, what happens with no parameter key at
 * all, and how the registry value is cut to length and typed. Tests built on ReportFixture reuse
 * root_ and call System() again after each change, so the probe always reads freshly written
 * files.
 */
#include "versionreport/DriverProbe.h"

#include <gtest/gtest.h>

#include "tests/versionreport/ReportFixture.h"

namespace {

using vrel::test::ReportFixture;

using DriverProbeTest = ReportFixture;

// The flags of a fresh Windows 2000 installation whose adapter key holds the value as an
// export writes it ("\"text\"" or "dword:0000000f").
ConfigurationFlags FlagsOf(const std::string& raw_value, bool array_disk = false) {
  // A new folder and root on each call keep the cases apart; Bare gives the plain Windows 2000
  // base that the flags are checked against.
  vrel::test::TempFolder folder;
  vrel::sim::ReportRoot root(folder.Path());
  vrel::sim::ReportRoot::Bare(root);
  if (array_disk) root.Driver("vrexdisk.sys", u"1.0");
  // The section is written as export text, so raw_value must already carry its own quoting or type
  // prefix.
  root.Registry("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\VLMZDRAX\\Parameters\\Device]\r\n"
                "\"DriverParameter\"=" + raw_value + "\r\n");
  root.Write();
  // Opened only after Write, so that the drive folder and the registry file exist when the probe
  // reads them.
  vrel::WindowsInstallation system(vrel::SystemRoot(root.DriveFolder()), vrel::Registry(root.RegistryFile()));
  return CDriverProbe(system, RennatallyBuild()).GetConfigurationFlags();
}

// One parameter string and the flag values it must produce, each 0 or 1.
struct ParameterCase {
  const char* parameters;
  bool array_disk;
  int multipath, single_path, transparent, queue_depth_15, topology_auto;
};

// The rows show that the timeouts decide the path type. 500/255/255 is single path with or without
// the array disk driver. Three timeouts of 30 are transparent with the driver and multipath
// without it. Mixed values in another order set none of the three. Names match in any case, and
// without the driver NodeTimeOut=60 still counts as multipath. Spaces around "=" are accepted.
// Topology=1 clears topology_auto unless a later Topology=2 follows. An empty string leaves only
// topology_auto set.
TEST_F(DriverProbeTest, ParametersClassifyTheConfiguration) {
  const ParameterCase cases[] = {
      {"LinkTimeOut=500;HLinkTimeOut=255;NodeTimeOut=255", false, 0, 1, 0, 0, 1},
      {"LinkTimeOut=500;HLinkTimeOut=255;NodeTimeOut=255", true, 0, 1, 0, 0, 1},
      {"LinkTimeOut=30;HLinkTimeOut=30;NodeTimeOut=30", true, 0, 0, 1, 0, 1},
      {"LinkTimeOut=30;HLinkTimeOut=30;NodeTimeOut=30", false, 1, 0, 0, 0, 1},
      {"HLinkTimeOut=30;LinkTimeOut=500;NodeTimeOut=30", false, 0, 0, 0, 0, 1},
      {"linktimeout=30;hlinktimeout=30;nodetimeout=60", false, 1, 0, 0, 0, 1},
      {"QUEUEDEPTH = 15;Topology=1", false, 0, 0, 0, 1, 0},
      {"QueueDepth=150;Topology=1;Topology=2", false, 0, 0, 0, 1, 1},
      {"", false, 0, 0, 0, 0, 1},
  };
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + (c.array_disk ? " with the array disk driver" : ""));
    const ConfigurationFlags flags = FlagsOf("\"" + std::string(c.parameters) + "\"", c.array_disk);
    EXPECT_EQ(flags.multipath, c.multipath);
    EXPECT_EQ(flags.single_path, c.single_path);
    EXPECT_EQ(flags.transparent, c.transparent);
    EXPECT_EQ(flags.queue_depth_15, c.queue_depth_15);
    EXPECT_EQ(flags.topology_auto, c.topology_auto);
    // Parameters alone never mark the service as installed in any row.
    EXPECT_EQ(flags.service_installed, 0);
  }
}

// Asks IsMultiPathParameters directly: once the array disk driver is present, NodeTimeOut=60 no
// longer passes where 30 does.
TEST_F(DriverProbeTest, NodeTimeOutSixtyWithTheArrayDiskDriverIsNoMultipath) {
  root_.Driver("VrexDisk.sys", u"1.0");
  CDriverProbe probe(System(), RennatallyBuild());
  EXPECT_EQ(probe.IsMultiPathParameters(u"LINKTIMEOUT=30;HLINKTIMEOUT=30;NODETIMEOUT=60"), 0);
  EXPECT_EQ(probe.IsMultiPathParameters(u"LINKTIMEOUT=30;HLINKTIMEOUT=30;NODETIMEOUT=30"), 1);
}

TEST_F(DriverProbeTest, TheParameterKeyFollowsTheOperatingSystem) {
  struct Case {
    const char* version;
    bool wow64;
    const char* service;
  };
  // The service key changes with the version: 4.0 uses Lp6nds35, 5.1 with a SysWOW64 folder uses
  // Lpxnds, and 5.2 and 6.1 use VLMZDRAX.
  for (const Case& c : {Case{"4.0", false, "Lp6nds35"}, Case{"5.1", true, "Lpxnds"}, Case{"5.2", false, "VLMZDRAX"},
                        Case{"6.1", true, "VLMZDRAX"}}) {
    SCOPED_TRACE(c.version);
    vrel::test::TempFolder folder;
    vrel::sim::ReportRoot root(folder.Path());
    root.WindowsVersion(c.version);
    if (c.wow64) root.Folder("WINDOWS/SysWOW64");
    root.Registry(std::string("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\") + c.service +
                  "\\Parameters\\Device]\r\n\"DriverParameter\"=\"QueueDepth=15\"\r\n");
    root.Write();
    vrel::WindowsInstallation system(vrel::SystemRoot(root.DriveFolder()), vrel::Registry(root.RegistryFile()));
    EXPECT_EQ(CDriverProbe(system, RennatallyBuild()).GetConfigurationFlags().queue_depth_15, 1);
  }
}

// Each System() call rewrites root_, so the driver added at 160 is seen by the probe that follows.
TEST_F(DriverProbeTest, WithoutAParameterKeyOnlyTheSecondFamilyOnWindows2000SetsFlags) {
  vrel::sim::ReportRoot::SecondFamily(root_);
  EXPECT_EQ(CDriverProbe(System(), RennatallyBuild()).ClassifyDrivers(), 6);
  ConfigurationFlags flags = CDriverProbe(System(), RennatallyBuild()).GetConfigurationFlags();
  EXPECT_EQ(flags.multipath, 1);
  EXPECT_EQ(flags.single_path + flags.transparent, 0);
  root_.Driver("vrexdisk.sys", u"1.0");
  flags = CDriverProbe(System(), RennatallyBuild()).GetConfigurationFlags();
  EXPECT_EQ(flags.multipath, 0);
  // With the array disk driver present, single_path and transparent are both set, because their
  // sum is 2.
  EXPECT_EQ(flags.single_path + flags.transparent, 2);
  // A separate root under the fixture folder gives the same driver family on 5.1, which sets none
  // of the three flags.
  vrel::sim::ReportRoot xp(folder_.File("xp"));
  xp.WindowsVersion("5.1");
  vrel::sim::ReportRoot::SecondFamily(xp);
  xp.Write();
  vrel::WindowsInstallation system(vrel::SystemRoot(xp.DriveFolder()), vrel::Registry(xp.RegistryFile()));
  flags = CDriverProbe(system, RennatallyBuild()).GetConfigurationFlags();
  EXPECT_EQ(flags.multipath + flags.single_path + flags.transparent, 0);
}

// The 254-character value keeps its QueueDepth entry, while in the 264-character one the entry
// falls past the cut. Neither the dword value nor the hex(7) value is read as parameter text; the
// two give topology_auto 0 and 1.
TEST(DriverProbe, ARegistryValueIsCutToItsBufferAndOnlyTextCounts) {
  EXPECT_EQ(FlagsOf("\"" + std::string(250, 'x') + ";QueueDepth=15\"").queue_depth_15, 0);
  EXPECT_EQ(FlagsOf("\"" + std::string(240, 'x') + ";QueueDepth=15\"").queue_depth_15, 1);
  EXPECT_EQ(FlagsOf("dword:0000000f").topology_auto, 0);
  EXPECT_EQ(FlagsOf("hex(7):51,00,3d,00,31,00,00,00,00,00").topology_auto, 1);
}

}  // namespace
