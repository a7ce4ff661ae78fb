// The report file: its bytes for the fixture installation in both builds, overwriting and
// appending, and the failures that leave the earlier report and open nothing.
#include "versionreport/SystemConfigDlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/afx/Time.h"
#include "platform/win/Utf16.h"
#include "tests/support/HeldToFileModes.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/versionreport/ReportFixture.h"
#include "versionreport/resources/ReportResources.h"
#include "versionreport/resources/Resource.h"

namespace {

using vrel::test::RecordingOpener;
using vrel::sim::ReportRoot;

// Only pads: text at or beyond the width is returned whole, never cut.
std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text += std::string(width - text.size(), ' ');
  return text;
}

// Report labels fill a 35-column field, for example "VLMZDRAX.sys:" followed by 22 spaces.
std::string Label(const std::string& label) { return Pad(label, 35); }
// A list row starts on a new line after a tab, with its first entry padded to 30 columns so that
// the second lines up.
std::string Item(const std::string& first, const std::string& second = "") { return "\r\n\t" + Pad(first, 30) + second; }

// The dashes match the title's length. Only the first frame has a single CRLF before it, and only
// the last adds three CRLFs after. For example, Frame("* A *") gives "\r\n\r\n\r\n-----\r\n* A
// *\r\n-----\r\n".
std::string Frame(const std::string& title, bool first = false, bool last = false) {
  const std::string dashes(title.size(), '-');
  return (first ? "\r\n" : "\r\n\r\n\r\n") + dashes + "\r\n" + title + "\r\n" + dashes + (last ? "\r\n\r\n\r\n" : "\r\n");
}

// The report of the full fixture installation, as it must stand after its header.
std::string FullBody(const std::string& sibling_line) {
  // sibling_line is the other build's version row, which differs between the two builds;
  // everything else is shared.
  return "\r\nOperating System: \"Microsoft Windows 2000\"\r\n" + Frame("* Tavrelkit Versions *", true) + "\r\n" +
         Label("Sorreltally.exe:") + "Version \"2.1.0.0\" of the version file was found. " + "\r\n\r\n" + sibling_line +
         Frame("* VLMZDRAX Section *") + "\r\n" + Label("VLMZDRAX.sys:") +
         "Version \"5-4.82a9 (NT4)\" of the driver was found. \r\n" +
         "\r\n\r\nRegistry Parameters for VLMZDRAX Driver:\r\n" + Item("LinkTimeOut=30", "HLinkTimeOut=30") +
         Item("NodeTimeOut=30", "QueueDepth = 15") + Item("Topology=2") + "\r\n\r\n\r\nVLMZDRAX Inf(s) Found: \r\n" +
         Item("oem3.inf") + "\r\n\r\n\r\nLpsimdev Inf(s) Found: \r\n" + Item("oem4.inf") + Frame("* yarp2300 Section *") +
         "\r\n" + Label("yarp2300.sys:") + "Version \"8.2.0.10\" of the driver was found. \r\n" +
         "\r\n\r\nRegistry Parameters for yarp2300:\r\n" + Item("UseSameNN=1", "BusChange=0") + Item("ExtendedLogging=0") +
         "\r\n\r\n\r\nyarp2300 Inf(s) Found: \r\n" + Item("oem10.inf") + Item("oem12.inf") +
         "\r\n\r\n\r\nLayout Inf(s) Found for yarp2300.sys: \r\n" + Item("oem11.inf") + Frame("* Halvard Section *") +
         "\r\n" + Label("Pondisk.sys Version:") + "Version \"3.5.0.123\" of the driver was found. " + "\r\n" +
         Label("Halvard Version:") + "Halvard 3.1a (Possible SP1)" + Frame("* VrexDisk.sys Section *") + "\r\n" +
         Label("VrexDisk.sys Version:") + "Version \"2.0.1.7\" of the driver was found. \r\n" +
         "\r\n\r\nVrexDisk Inf(s) Found: \r\n" + Item("oem20.inf") + Frame("* VrelQLUN Section *") +
         "\r\nHalvard's VrelQLUN Inf(s) Found: \r\n" + Item("oem21.inf") + "\r\n\r\nDefault VrelQLUN Inf(s) Found: \r\n" +
         Item("oem21.inf") + Frame("* Ombra Section *") + "\r\n" + Label("Vlmfcac Driver:") +
         "--- Vlmfcac.sys found on system ---\r\n" + "\r\n\r\nOmbra Inf(s) Found: \r\n" + Item("oem22.inf") +
         "\r\n\r\nOmbra Quilo-Switch Inf(s) Found: \r\n" + Item("oem23.inf") +
         Frame("* System Configuration *", false, true) + "  Extended Configuration:      * Enabled * \r\n\r\n" +
         "      Configuration Type:      * Transparent * \r\n\r\n" +
         "             Vrs_Service:      * Installed * \r\n\r\n" + "                Topology:      * Auto * \r\n\r\n";
}

// Written once per report. An appended report adds two CRLFs before its 104-star rule, and the
// date and time match the clock set by the constructor, with unpadded fields.
std::string Header(const std::string& banner, bool appended) {
  const std::string stars(104, '*');
  return (appended ? "\r\n\r\n" : "") + stars + "\r\nYarp Dravelin\r\n" + banner + "\r\n\r\n" +
         "Date:  1/15/2027 \r\nTime:  9: 5: 3\r\n" + stars + "\r\n";
}

class ReportTest : public vrel::test::ReportFixture {
 protected:
  // opener_folder_ is declared before opener_, so it is already constructed when opener_ is given
  // it.
  ReportTest() : opener_(opener_folder_) {
    vrel::res::SetResources(&versionreport::Resources());
    const std::int64_t at = CTime(2027, 1, 15, 9, 5, 3).GetTime();
    // GetTime counts seconds, so the gap is scaled by 1000 before Advance moves the scripted clock
    // to the report's fixed moment.
    ui_.Advance(static_cast<std::uint64_t>(at - ui_.Now()) * 1000);
  }
  // Clears the resources so that later tests do not find this suite's set.
  ~ReportTest() override { vrel::res::SetResources(nullptr); }

  // Writes the report as the button does and returns what the opener was given.
  std::string WriteReport(const ReportBuild& build = RennatallyBuild()) {
    // Calls the button's handler without showing the dialog; Take then gives the opener's input,
    // which is the report path plus a newline.
    CSystemConfigDlg(System(), build).OnWriteToFile();
    return opener_.Take();
  }
  // Writes the report with the button of the shown dialog.
  void ClickWriteToFile() {
    // The script expects the config dialog, clicks the write button inside it, then closes it. Any
    // box shown during the click is owned by that dialog.
    CSystemConfigDlg dialog(System(), RennatallyBuild());
    vrel::test::ModalScript script;
    script.Expect(versionreport::IDD_SYSTEM_CONFIG, [](CDialog& shown) {
      vrel::test::Click(shown, versionreport::IDC_WRITE_TO_FILE);
      shown.EndDialog(IDOK);
    });
    dialog.DoModal();
  }
  // The host-side path; boxes name the same file in its Windows form,
  // C:\Dravelin\Version\SysInfo.log.
  std::string ReportPath() const { return root_.DriveFolder() + "/Dravelin/Version/SysInfo.log"; }
  // The report file as text (it holds UTF-16LE units only).
  std::string ReportText() const {
    std::ifstream in(ReportPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // UTF-16LE units are two bytes each, so an odd length would mean a broken file.
    EXPECT_EQ(bytes.str().size() % 2, 0u);
    return vrel::ToUtf8(vrel::DecodeUtf16Le(bytes.str(), false));
  }

  vrel::test::TempFolder opener_folder_;
  RecordingOpener opener_;
};

TEST_F(ReportTest, TheFirstReportOfEachBuild) {
  ReportRoot::Full(root_);
  // The first write finds no earlier report, so no overwrite box is expected.
  EXPECT_EQ(WriteReport(), ReportPath() + "\n");
  EXPECT_EQ(ReportText(), Header("Rennatally.exe: v1.4.0.0", false) +
                              FullBody(Label("Lorvatally.exe:") + "Version \"1.3.0.0\" of the version file was found. "));
  // The first unit is the header's "*", with no byte-order mark in front of it.
  std::ifstream in(ReportPath(), std::ios::binary);
  char first[4] = {};
  in.read(first, 4);
  EXPECT_EQ(std::string(first, 4), std::string("*\0*\0", 4)) << "UTF-16LE without a byte-order mark";

  // Removing the file keeps the second build's write free of the overwrite question.
  std::remove(ReportPath().c_str());
  WriteReport(LorvatallyBuild());
  EXPECT_EQ(ReportText(), Header("Lorvatally.exe: v1.3.0.0", false) +
                              FullBody(Label("Rennatally.exe Version:") + "--- VLMZDRAX Tavrelkit Not Installed ---"));
}

// On the bare installation, every section falls back to its not-found text, and the configuration
// reads Disabled, Not Available, Not Installed and Switch.
TEST_F(ReportTest, NothingInstalled) {
  WriteReport();
  EXPECT_EQ(ReportText(),
            Header("Rennatally.exe: v1.4.0.0", false) + "\r\nOperating System: \"Microsoft Windows 2000\"\r\n" +
                Frame("* Tavrelkit Versions *", true) + "\r\n" + Label("Sorreltally.exe Version:") +
                "--- Fibre Channel Tavrelkit Not Installed ---" + "\r\n\r\n" + Label("Lorvatally.exe Version:") +
                "--- yarp2300 Tavrelkit Not Installed ---" + Frame("* VLMZDRAX Section *") + "\r\n" +
                Label("VLMZDRAX.sys:") + "--- No Version of VLMZDRAX.sys Found ---\r\n" + Frame("* yarp2300 Section *") +
                "\r\n" + Label("yarp2300.sys:") + "--- No Version of yarp2300.sys Found ---\r\n" +
                Frame("* Halvard Section *") + "\r\n" + Label("Pondisk.sys Version:") +
                "--- No Version of Pondisk.sys Found ---" + Frame("* VrexDisk.sys Section *") + "\r\n" +
                Label("VrexDisk.sys Version:") + "--- No Version of VrexDisk.sys Found ---\r\n" +
                "\r\n\r\nVrexDisk Inf(s) Found: \r\n" + "\r\n\t- Driver is not loaded for this device -\r\n" +
                Frame("* VrelQLUN Section *") + "\r\nHalvard's VrelQLUN Inf(s) Found: \r\n" +
                "\r\n\t- No Halvard VrelQLUN inf(s) detected -\r\n" + "\r\n\r\nDefault VrelQLUN Inf(s) Found: \r\n" +
                "\r\n\t- No default VrelQLUN inf(s) detected -\r\n" + Frame("* Ombra Section *") + "\r\n" +
                Label("Vlmfcac Driver:") + "--- Vlmfcac.sys not found on system ---\r\n" +
                "\r\n\r\nOmbra Inf(s) Found: \r\n" + "\r\n\t- No Vlmfcac Inf(s) detected -" +
                "\r\n\r\nOmbra Quilo-Switch Inf(s) Found: \r\n" + "\r\n\t- No Quilo-Switch for Ombra Inf(s) detected -\r\n" +
                Frame("* System Configuration *", false, true) + "  Extended Configuration:      * Disabled * \r\n\r\n" +
                "      Configuration Type:      * Not Available * \r\n\r\n" +
                "             Vrs_Service:      * Not Installed * \r\n\r\n" +
                "                Topology:      * Switch * \r\n\r\n");
}

TEST_F(ReportTest, DriversWithoutKeysOrInfFilesAndTheOtherHalvardRows) {
  root_.Driver("VLMZDRAX.sys", u"1.0").Driver("yarp2300.sys", u"8.0", u"040904E4").Driver("Pondisk.sys", u"3.6.3.1");
  WriteReport();
  const std::string text = ReportText();
  // Drivers with no key and no inf files print an empty parameters block. The "not loaded" line
  // here ends with a space before its CRLF, unlike the VrexDisk line for a missing driver.
  EXPECT_NE(text.find("\r\n\r\nRegistry Parameters for VLMZDRAX Driver:\r\n\r\n\r\n\r\nVLMZDRAX Inf(s) Found: \r\n"
                      "\r\n\t- Driver is not loaded for this device - \r\n" + Frame("* yarp2300 Section *")),
            std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nRegistry Parameters for yarp2300:\r\n\r\n\r\n\r\nyarp2300 Inf(s) Found: \r\n"
                      "\r\n\t- Driver is not loaded for this device - \r\n" + Frame("* Halvard Section *")),
            std::string::npos);
  EXPECT_NE(text.find(Label("Halvard Version:") + "Halvard 4.0(SP1 or greater)"), std::string::npos);
  struct Row {
    std::u16string version;
    const char* product;
  };
  for (const Row& row : {Row{u"3.1.0.4", "Halvard 3.1a or older."}, Row{u"3.6.2.467", "Halvard 4.0 (SP1)"},
                         Row{u"3.5.20.8", "Halvard 3.1B (Ombra1000)"}}) {
    // Each row rewrites the report that the previous one left, so the overwrite box is answered
    // IDYES before every write.
    root_.Driver("Pondisk.sys", row.version);
    ui_.ExpectBox("Would you like to overwrite the existing configuration information?", IDYES, "File Writing");
    WriteReport();
    EXPECT_NE(ReportText().find(Label("Halvard Version:") + row.product + Frame("* VrexDisk.sys Section *")),
              std::string::npos)
        << row.product;
  }
}

TEST_F(ReportTest, AnEarlierReportIsReplacedOrExtendedAsTheUserChooses) {
  ReportRoot::Full(root_);
  WriteReport();
  const std::string first = ReportText();
  // IDNO keeps the earlier bytes and appends a second report whose header begins with CRLFs.
  ui_.ExpectBox("Would you like to overwrite the existing configuration information?", IDNO, "File Writing");
  WriteReport(LorvatallyBuild());
  const std::string appended = ReportText();
  EXPECT_EQ(appended.substr(0, first.size()), first);
  EXPECT_EQ(appended.substr(first.size()),
            Header("Lorvatally.exe: v1.3.0.0", true) +
                FullBody(Label("Rennatally.exe Version:") + "--- VLMZDRAX Tavrelkit Not Installed ---"));
  // The button of the shown dialog asks with a box the dialog owns.
  ui_.ExpectBox("Would you like to overwrite the existing configuration information?", IDYES, "File Writing");
  // IDYES replaces both reports with the Rennatally one, so the file equals the first report
  // again.
  ClickWriteToFile();
  EXPECT_EQ(opener_.Take(), ReportPath() + "\n");
  EXPECT_EQ(ReportText(), first);
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(ui_.Boxes().back().owned);
}

TEST_F(ReportTest, AReportThatCannotBeWrittenIsReportedAndNothingOpens) {
  // No installation at all: the report has no place.
  vrel::WindowsInstallation none(vrel::SystemRoot(""), vrel::Registry(root_.RegistryFile()));
  ui_.ExpectBox("The configuration information could not be written to Dravelin\\Version\\SysInfo.log.", IDOK,
                "File Writing");
  CSystemConfigDlg(none, RennatallyBuild()).OnWriteToFile();

  // The version folder cannot be made: a file stands in its way.
  root_.File("Dravelin", "not a folder");
  ui_.ExpectBox("The configuration information could not be written to C:\\Dravelin\\Version\\SysInfo.log.", IDOK,
                "File Writing");
  CSystemConfigDlg(System(), RennatallyBuild()).OnWriteToFile();
  // Neither failure starts the opener.
  EXPECT_TRUE(opener_.NeverStarted());
}

// Without a desktop opener, or with one that finds no viewer for the file, the button's box
// names the file where it lies on this machine.
TEST_F(ReportTest, AReportThatCannotBeOpenedIsNamedByItsPathHere) {
  const struct {
    const char* what;
    std::function<void()> prepare;
  } kCases[] = {
      {"the opener fails", [this] { opener_.EndWith(3); }},
      {"no opener", [this] { setenv("VREL_DESKTOP_OPENER", opener_folder_.File("no-such-viewer").c_str(), 1); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    // The first case's report is there for the second.
    if (!ui_.Boxes().empty()) ui_.ExpectBox("Would you like to overwrite the existing configuration information?", IDYES);
    // Unlike the write failures, this message names the file by its host path.
    ui_.ExpectBox("The configuration information was written to " + ReportPath() + ", but it could not be opened.",
                  IDOK, "File Writing");
    ClickWriteToFile();
    ASSERT_FALSE(ui_.Boxes().empty());
    EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(ui_.Boxes().back().owned);
    // The report stays written even though it could not be opened.
    EXPECT_FALSE(ReportText().empty());
  }
}

// The report's folder is read-only, and the write is held to its mode also when root runs it.
TEST_F(ReportTest, AFailedWriteLeavesTheEarlierReportWhole) {
  WriteReport();
  const std::string first = ReportText();
  // The folder becomes read-only after the first report, so only the rewrite meets the denied
  // write.
  chmod((root_.DriveFolder() + "/Dravelin/Version").c_str(), 0555);
  ui_.ExpectBox("Would you like to overwrite the existing configuration information?", IDYES, "File Writing");
  ui_.ExpectBox("The configuration information could not be written to C:\\Dravelin\\Version\\SysInfo.log.", IDOK,
                "File Writing");
  {
    // Held only around the write, so that running as root still meets the read-only mode.
    const vrel::test::HeldToFileModes held;
    CSystemConfigDlg(System(), RennatallyBuild()).OnWriteToFile();
  }
  EXPECT_TRUE(opener_.NeverStarted());
  // Write permission comes back before the earlier report is read and compared.
  chmod((root_.DriveFolder() + "/Dravelin/Version").c_str(), 0755);
  EXPECT_EQ(ReportText(), first);
}

}  // namespace
