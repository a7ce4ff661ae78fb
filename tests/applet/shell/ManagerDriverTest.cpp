// Reports to the console's manager object over the private bus, and the box when the
// console has not registered it.
#include <gtest/gtest.h>

#include "tests/support/automation/AutomationEnvironment.h"
#include "tests/support/automation/FakeConsole.h"
#include "tests/support/ScriptedUi.h"
#include "applet/shell/ManagerDriver.h"

namespace {

using vrel::test::BusAddress;
using vrel::test::FakeConsole;

TEST(ManagerDriver, ReportsReachTheConsoleInTheirOrder) {
  vrel::test::ScriptedUi ui;
  FakeConsole console(BusAddress());
  // The manager must be registered before reporting; without it every report takes the box path
  // exercised by the next test.
  ASSERT_TRUE(console.RegisterManager());
  EXPECT_TRUE(ReportViewFilesToConsole("h1", "s1", "/v/p.phy,/v/g.grd"));
  EXPECT_TRUE(ReportViewModeToConsole("h1", "s1", 2));
  EXPECT_TRUE(ReportStatusToConsole("h1", "s1", "10000001000", CManagerDriver::kViewUpdaterBox));
  std::vector<vrel::test::ConsoleReport> reports = console.Reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].id, 2);
  EXPECT_EQ(reports[0].text, "/v/p.phy,/v/g.grd");
  EXPECT_EQ(reports[1].id, 3);
  EXPECT_EQ(reports[1].view_flags, 2);
  EXPECT_EQ(reports[2].id, 1);
  EXPECT_EQ(reports[2].host, "h1");
  EXPECT_EQ(reports[2].subsystem, "s1");
  EXPECT_EQ(reports[2].text, "10000001000");
  // The ScriptedUi declared first records any message box, so an empty list shows that a
  // registered console never brings one up.
  EXPECT_TRUE(ui.Boxes().empty());
}

// The box text and icon depend on which box the status report is given: the updater box warns with
// an exclamation about one object name, the connect routine box stops with another, and the other
// two reports use the shared missing text.
TEST(ManagerDriver, MissingConsoleShowsTheBoxAndDropsTheReport) {
  struct Case {
    const char* what;
    std::function<BOOL()> report;
    const char* text;
    UINT icon;
  } cases[] = {
      {"view files", [] { return ReportViewFilesToConsole("h", "s", "a,b"); }, CManagerDriver::kMissingText, MB_ICONSTOP},
      {"view mode", [] { return ReportViewModeToConsole("h", "s", 0); }, CManagerDriver::kMissingText, MB_ICONSTOP},
      {"updater status",
       [] { return ReportStatusToConsole("h", "s", "00000000000", CManagerDriver::kViewUpdaterBox); },
       "Error - Could not acquire Pellor.Mgr.1 object", MB_ICONEXCLAMATION},
      {"connect status",
       [] { return ReportStatusToConsole("h", "s", "10000001000", CManagerDriver::ConnectRoutineBox(nullptr)); },
       "Error - Could not acquire Pellor.MGR.1 object", MB_ICONSTOP},
  };
  for (const Case& c : cases) {
    // A fresh ScriptedUi per case keeps one case's boxes out of the next case's count.
    vrel::test::ScriptedUi ui;
    // The scripted box answers IDOK and must carry the caption "Oriel".
    ui.ExpectBox(c.text, IDOK, "Oriel");
    EXPECT_FALSE(c.report()) << c.what;
    ASSERT_EQ(ui.Boxes().size(), 1u) << c.what;
    // Masking with MB_ICONMASK compares only the icon bits of the box type, ignoring its button
    // flags.
    EXPECT_EQ(ui.Boxes()[0].type & MB_ICONMASK, c.icon) << c.what;
  }
}

}  // namespace
