/*
 * Checks that F1 opens the applet's help file at each sheet's context, for the device, controller
 * and virtual disk sheets. A temporary folder holding a placeholder help file is named through
 * VREL_HELP_DIR. Each sheet gets two F1 presses, one on each of its first two pages, and
 * afterwards the recorded help calls are matched to their sheets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/dialogs/sheets/ControllerSheet.h"
#include "applet/dialogs/sheets/DeviceSheet.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"
#include "tests/support/TempFolder.h"

namespace vrel::test {
namespace {

using SheetHelpTest = SheetFixture;

// The General page hides the sheet's Help button for the sheet's life; F1 on any page opens
// the applet's help at the sheet's context.
TEST_F(SheetHelpTest, F1OpensTheAppletHelpAtTheSheetsContext) {
  TempFolder help;
  std::ofstream(help.File("tessraid.hlp")) << "help";
  // The last argument of 1 overwrites any existing value. The variable is unset once all three
  // sheets have run.
  setenv("VREL_HELP_DIR", help.Path().c_str(), 1);
  const struct {
    UINT first_page;
    std::function<void()> open;
    DWORD context;
  } kSheets[] = {
      {vessaview::kDeviceGeneralPage, [] { ShowDeviceProperties(1, 5, 0); }, 8554},
      {vessaview::kControllerGeneralPage, [] { ShowControllerProperties(); }, 113},
      {vessaview::kVirtualDiskGeneralPage, [] { ShowVirtualDiskProperties("D2"); }, 8556},
  };
  for (const auto& sheet : kSheets) {
    // F1 is pressed on the first page, then again on the second after confirming the Help button
    // stays hidden, which gives two help calls per sheet.
    script_.ExpectSheet(sheet.first_page, [](CPropertySheet& s) {
      PressF1(s);
      SelectTab(s, 1);
      EXPECT_FALSE(s.GetDlgItem(IDHELP)->IsWindowVisible());
      PressF1(s);
      Press(s, IDCANCEL);
    });
    sheet.open();
  }
  unsetenv("VREL_HELP_DIR");
  ASSERT_EQ(ui_.HelpShown().size(), 2 * std::size(kSheets));
  for (std::size_t call = 0; call < ui_.HelpShown().size(); ++call) {
    EXPECT_EQ(ui_.HelpShown()[call].file, help.File("tessraid.hlp"));
    EXPECT_EQ(ui_.HelpShown()[call].command, HELP_CONTEXT);
    // call / 2 maps each pair of calls to its sheet. Calls 0 and 1 belong to the device sheet, 2
    // and 3 to the controller sheet, 4 and 5 to the virtual disk sheet.
    EXPECT_EQ(ui_.HelpShown()[call].context, kSheets[call / 2].context) << call;
  }
  EXPECT_TRUE(ChangeLines().empty());
}

}  // namespace
}  // namespace vrel::test
