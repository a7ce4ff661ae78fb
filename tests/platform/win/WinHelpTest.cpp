// WinHelp through the UI service: a present file goes to the viewer with its context, a
// missing one is a box and never fatal.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/UiService.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

namespace {

using vrel::test::ScriptedUi;
using vrel::test::TempFolder;

// The text after ">" names a window; only the bare path may reach the viewer. HELP_QUIT succeeds
// but hands nothing on, so two records are expected.
TEST(WinHelp, PresentFileGoesToTheViewerWithItsContextAndWithoutItsWindowName) {
  ScriptedUi ui;
  TempFolder folder;
  const std::string file = folder.File("tessole.hlp");
  std::ofstream(file) << "help";
  EXPECT_TRUE(WinHelp(nullptr, (file + ">proc").c_str(), HELP_CONTEXT, 138));
  EXPECT_TRUE(WinHelp(nullptr, file.c_str(), HELP_FINDER, 0));
  EXPECT_TRUE(WinHelp(nullptr, file.c_str(), HELP_QUIT, 0));
  ASSERT_EQ(ui.HelpShown().size(), 2u);
  EXPECT_EQ(ui.HelpShown()[0].file, file);
  EXPECT_EQ(ui.HelpShown()[0].command, HELP_CONTEXT);
  EXPECT_EQ(ui.HelpShown()[0].context, 138u);
  EXPECT_EQ(ui.HelpShown()[1].command, HELP_FINDER);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST(WinHelp, MissingFileOrFolderIsABoxAndNothingIsOpened) {
  ScriptedUi ui;
  TempFolder folder;
  // A relative path outside the folder, a missing file, a folder and an empty name must all fail
  // the same way.
  for (const std::string& file : {std::string("../tessraid.hlp"), folder.File("none.hlp"), folder.Path(),
                                  std::string()}) {
    // Boxes are answered in order, so each round scripts its own box first; the message names the
    // path without its window suffix.
    ui.ExpectBox("Cannot find the help file " + file + ".", IDOK);
    EXPECT_FALSE(WinHelp(nullptr, (file + ">proc").c_str(), HELP_CONTEXT, 304)) << file;
    // Only the icon bits are compared, so the box's other style bits stay free.
    EXPECT_EQ(ui.Boxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  EXPECT_TRUE(ui.HelpShown().empty());
}

}  // namespace
