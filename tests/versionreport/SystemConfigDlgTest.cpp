// The dialog's eight texts for installations without drivers, with one adapter family, with
// the other and with both; the program object around it; and a picture of the dialog.
#include "versionreport/SystemConfigDlg.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ui/DialogLayout.h"
#include "tests/support/ui/FixedPitch.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/versionreport/ReportFixture.h"
#include "versionreport/DriverVersionApp.h"
#include "versionreport/resources/ReportResources.h"
#include "versionreport/resources/Resource.h"

namespace {

using namespace versionreport;
using vrel::test::ModalScript;
using vrel::sim::ReportRoot;
using Texts = std::vector<std::string>;

// ShownTexts returns the texts in this order and the tests compare whole lists, so the order must
// follow the dialog's data exchange, with the banner last.
constexpr int kTextIds[] = {IDC_CONFIGURATION_TYPE, IDC_ADAPTER_DRIVER,      IDC_EXTENDED_CONFIGURATION,
                            IDC_SERVICE,            IDC_SECOND_ADAPTER_DRIVER, IDC_MULTIPATH_DRIVER,
                            IDC_TOPOLOGY,           IDC_BANNER};

class SystemConfigDlgTest : public vrel::test::ReportFixture {
 protected:
  // The dialog takes its texts from the installed resources. The destructor clears the pointer so
  // that no later test reaches this fixture's resources.
  SystemConfigDlgTest() { vrel::res::SetResources(&Resources()); }
  ~SystemConfigDlgTest() override { vrel::res::SetResources(nullptr); }

  // The texts the shown dialog holds, in the order of its data exchange.
  Texts ShownTexts(const ReportBuild& build = RennatallyBuild()) {
    Texts texts;
    CSystemConfigDlg dialog(System(), build);
    ModalScript script;
    // The script runs this callback when the IDD_SYSTEM_CONFIG dialog is shown. The callback reads
    // each text and then ends the dialog with IDOK, which lets DoModal return.
    script.Expect(IDD_SYSTEM_CONFIG, [&](CDialog& shown) {
      for (int id : kTextIds) {
        CString text;
        shown.GetDlgItemText(id, text);
        texts.push_back(text.Str());
      }
      shown.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    return texts;
  }
};

// Every value line shows its missing-driver wording, and the banner names the default build and
// its version.
TEST_F(SystemConfigDlgTest, NoDriverInstalled) {
  EXPECT_EQ(ShownTexts(), (Texts{"Configuration Type:          * Not Available *",
                                 "VLMZDRAX Driver Version:      --- No Driver Found ---",
                                 "Extended Configuration:   * Disabled *",
                                 "Vrs_Service:  * Not Installed *",
                                 "yarp2300 Driver Version:             --- No Driver Found ---",
                                 "Pondisk Driver Version:             --- No Version of Pondisk Found ---",
                                 "Topology:       * Switch *",
                                 "Rennatally.exe: v1.4.0.0"}));
}

// With only the first family, its parameters give Multi Path, queue depth 15 gives Enabled and the
// topology gives Auto. The banner follows the build passed in.
TEST_F(SystemConfigDlgTest, TheFirstAdapterFamily) {
  ReportRoot::FirstFamily(root_);
  EXPECT_EQ(ShownTexts(LorvatallyBuild()), (Texts{"Configuration Type:          * Multi Path *",
                                                  "VLMZDRAX Driver Version:      --- 5-4.82a9 ---",
                                                  "Extended Configuration:   * Enabled *",
                                                  "Vrs_Service:  * Installed *",
                                                  "yarp2300 Driver Version:             --- No Driver Found ---",
                                                  "Pondisk Driver Version:             --- No Version of Pondisk Found ---",
                                                  "Topology:       * Auto *",
                                                  "Lorvatally.exe: v1.3.0.0"}));
}

// No parameter flag is set, so ClassifyConfigurationType falls back to Multi Path because the
// second adapter is found. Extended configuration and topology are Not Available because only the
// second adapter is present.
TEST_F(SystemConfigDlgTest, TheSecondAdapterFamilyAlone) {
  ReportRoot::SecondFamily(root_);
  EXPECT_EQ(ShownTexts(), (Texts{"Configuration Type:          * Multi Path *",
                                 "VLMZDRAX Driver Version:      --- No Driver Found ---",
                                 "Extended Configuration:   * Not Available *",
                                 "Vrs_Service:  * Not Installed *",
                                 "yarp2300 Driver Version:             --- 8.2.0.10 ---",
                                 "Pondisk Driver Version:             --- No Version of Pondisk Found ---",
                                 "Topology:       * Not Available *",
                                 "Rennatally.exe: v1.4.0.0"}));
}

// With the array disk driver, the parameters decide between single path and transparent, and here
// they give Transparent. The Pondisk version is shown as well.
TEST_F(SystemConfigDlgTest, BothFamiliesWithTheArrayDiskDriver) {
  ReportRoot::Full(root_);
  EXPECT_EQ(ShownTexts(), (Texts{"Configuration Type:          * Transparent *",
                                 "VLMZDRAX Driver Version:      --- 5-4.82a9 ---",
                                 "Extended Configuration:   * Enabled *",
                                 "Vrs_Service:  * Installed *",
                                 "yarp2300 Driver Version:             --- 8.2.0.10 ---",
                                 "Pondisk Driver Version:             --- 3.5.0.123 ---",
                                 "Topology:       * Auto *",
                                 "Rennatally.exe: v1.4.0.0"}));
}

// The value lines are padded with blanks: they show in a fixed-pitch font, each whole on its
// line, in width and height (the longest texts are those of an installation without drivers).
TEST_F(SystemConfigDlgTest, ValueLinesAreFixedPitchAndFitTheirLines) {
  CSystemConfigDlg dialog(System(), RennatallyBuild());
  ModalScript script;
  script.Expect(IDD_SYSTEM_CONFIG, [&](CDialog& shown) {
    for (int id : kTextIds) {
      // The banner is not a padded value line, so its font is not checked.
      if (id == IDC_BANNER) continue;
      CString text;
      shown.GetDlgItemText(id, text);
      // FixedPitchFault returns an empty string for a fixed-pitch font. The text is streamed only
      // to name a failing control.
      EXPECT_EQ(vrel::test::FixedPitchFault(shown.GetDlgItem(id)->GetWidget()->font()), "") << text.Str();
    }
    // An empty list means every control fits the dialog's layout.
    EXPECT_EQ(vrel::test::DialogLayoutFaults(shown.GetWidget()), Texts{});
    shown.EndDialog(IDOK);
  });
  dialog.DoModal();
}

// Adding VrexDisk.sys to the second family turns the first line into the combined single-path and
// transparent wording.
TEST_F(SystemConfigDlgTest, SinglePathAndTransparentTogetherOnWindows2000) {
  ReportRoot::SecondFamily(root_);
  root_.Driver("VrexDisk.sys", u"2.0.1.7");
  EXPECT_EQ(ShownTexts().front(), "Configuration Type:          * Single / Trans *");
}

TEST_F(SystemConfigDlgTest, TheProgramShowsTheDialogOfItsSettingsAndEnds) {
  ReportRoot::Full(root_);
  root_.Write();
  // The program finds the installation through these two environment variables. They are set
  // before the program object is built and unset at the end, so later tests do not inherit them.
  setenv("VREL_SYSTEM_ROOT", root_.DriveFolder().c_str(), 1);
  setenv("VREL_REGISTRY", root_.RegistryFile().c_str(), 1);
  CDriverVersionApp app(LorvatallyBuild());
  CString banner;
  ModalScript script;
  script.Expect(IDD_SYSTEM_CONFIG, [&](CDialog& shown) {
    // While the dialog is shown it is the program's main window. Once InitInstance returns false
    // the pointer is null again, so the program ends with the dialog.
    EXPECT_EQ(app.m_pMainWnd, &shown);
    shown.GetDlgItemText(IDC_BANNER, banner);
    const QPixmap picture = shown.GetWidget()->grab();
    EXPECT_FALSE(picture.isNull());
    // The picture is saved to the folder that the build names in VREL_REPORT_PICTURE_DIR.
    EXPECT_TRUE(picture.save(QString(VREL_REPORT_PICTURE_DIR) + "/report_dialog.png"));
    vrel::test::Click(shown, IDOK);
  });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(banner, "Lorvatally.exe: v1.3.0.0");
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  unsetenv("VREL_SYSTEM_ROOT");
  unsetenv("VREL_REGISTRY");
}

TEST_F(SystemConfigDlgTest, TheProgramRefusesARegistryExportWhoseBytesDoNotMatchItsMark) {
  ReportRoot::Full(root_);
  root_.Write();
  // UTF-8 text behind the UTF-16 byte-order mark would read as other characters.
  std::string text;
  {
    // The inner block closes the input stream before the same file is opened again for writing.
    std::ifstream in(root_.RegistryFile(), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The UTF-16 little-endian mark is placed in front of the UTF-8 text. A space is added when the
  // length is odd, so the bytes divide into 16-bit units.
  std::ofstream(root_.RegistryFile(), std::ios::binary) << "\xFF\xFE" << text << (text.size() % 2 ? " " : "");
  setenv("VREL_SYSTEM_ROOT", root_.DriveFolder().c_str(), 1);
  setenv("VREL_REGISTRY", root_.RegistryFile().c_str(), 1);
  CDriverVersionApp app(RennatallyBuild());
  // The message quotes the registry file's path and the header that a UTF-16 export must begin
  // with.
  ui_.ExpectBox("The registry file " + root_.RegistryFile() +
                " cannot be used: it is marked as UTF-16 text, but it does not begin with "
                "\"Windows Registry Editor Version 5.00\".");
  ModalScript script;
  EXPECT_FALSE(app.InitInstance());
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes().front().type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  unsetenv("VREL_SYSTEM_ROOT");
  unsetenv("VREL_REGISTRY");
}

}  // namespace
