/*
 * Drives the controller property sheet over the simulated subsystem through SheetFixture. Each Run
 * queues a step for the sheet, which opens on its general page, then shows the controller
 * properties, so the step runs while the sheet is modal. Changes taken with OK come out as command
 * lines, which are compared with ChangeLines and cleared between cases. Afterwards both the
 * simulator's state and the re-read model show what the controller carried out. Refused input
 * raises a box with the sheet left open and no line sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/dialogs/sheets/ConnectionsPage.h"
#include "applet/dialogs/sheets/ControllerSheet.h"
#include "platform/ui/ComboBox.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"

namespace vrel::test {
namespace {

namespace ctl = vessaview::controller;
namespace conn = vessaview::connections;
using C = CControllerRecord;

// Page positions of a family 80 pair: the Communications LUN page is there.
enum { kGeneral, kHostPorts, kCache, kCommunicationsLun, kConnections, kBattery };

class ControllerSheetTest : public SheetFixture {
 protected:
  void Run(const std::function<void(CPropertySheet&)>& step) {
    // The step is queued before ShowControllerProperties because the sheet is modal, and it runs
    // inside that call.
    script_.ExpectSheet(vessaview::kControllerGeneralPage, step);
    ShowControllerProperties();
  }
  static CPropertyPage& Page(CPropertySheet& sheet, int index) { return *sheet.GetPage(index); }
  // Selects the item by exact text, then sends CBN_SELCHANGE itself, since setting a combo's
  // selection from code raises no such notification.
  static void Choose(CPropertyPage& page, int id, const char* item) {
    auto& combo = Item<CComboBox>(page, id);
    combo.SetCurSel(combo.FindStringExact(-1, item));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  const C& ModelController(int index) { return *Model().Controller(index); }
};

TEST_F(ControllerSheetTest, GeneralChangesComposeTheSetThisLine) {
  // Blanks around " 3 " are dropped, giving the same line shape as the plain 4 below. A time typed
  // alone takes the date shown on the page, here 10-MAR-2025. Autospare's line has no trailing
  // blank, and an untouched page sends nothing.
  const struct {
    const char* name;
    std::function<void(CPropertyPage&)> edit;
    Lines lines;
  } kCases[] = {
      {"allocation class", [](CPropertyPage& p) { p.SetDlgItemText(ctl::kAllocationClass, " 3 "); },
       {"set this allocation_class= 3 "}},
      {"lun alias", [](CPropertyPage& p) { p.SetDlgItemText(ctl::kLunAlias, "42"); }, {"set this identifier = 42 "}},
      {"no lun alias", [](CPropertyPage& p) { Click(p, ctl::kLunAliasEnabled); }, {"set this noidentifier "}},
      {"time", [](CPropertyPage& p) { p.SetDlgItemText(ctl::kTime, "10:30:00"); },
       {"set this time=10-MAR-2025:10:30:00 "}},
      {"autospare", [](CPropertyPage& p) { Click(p, ctl::kAutospare); }, {"set failedset autospare"}},
      {"nothing", [](CPropertyPage&) {}, {}},
  };
  // Modify access is granted so OK sends its lines instead of being refused.
  GrantModifyAccess();
  for (const auto& c : kCases) {
    Run([&](CPropertySheet& s) {
      c.edit(Page(s, kGeneral));
      Press(s, IDOK);
    });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    // Clearing the lines lets each case compare only its own.
    endpoint_.ClearLines();
  }
  // The re-read model shows what the controller carried out.
  EXPECT_EQ(ModelController(0).Value(C::kAllocationClass), "3");
  // The alias case and then the no-alias case ran, so the identifier ends up empty.
  EXPECT_EQ(Sim().controllers[0].identifier, "");
  // The simulator stores date and time with a blank where the line has a colon.
  EXPECT_EQ(Sim().controllers[0].time, "10-MAR-2025 10:30:00");
}

TEST_F(ControllerSheetTest, GeneralRefusesWhatCouldNotGoIntoALine) {
  // A value is refused if it is outside its range or holds more than one number. 4294967296 is one
  // past 4294967295, the top of the range, which is accepted.
  const struct {
    int id;
    const char* text;
    const char* box;  // null: accepted
  } kCases[] = {
      {ctl::kAllocationClass, "1 NOUPS", "The allocation class value must be between 0 and 4294967295."},
      {ctl::kAllocationClass, "4294967296", "The allocation class value must be between 0 and 4294967295."},
      {ctl::kAllocationClass, "-1", "The allocation class value must be between 0 and 4294967295."},
      {ctl::kAllocationClass, "4294967295", nullptr},
      {ctl::kLunAlias, "1 2", "The LUN id alias value must be between 0 and 32767."},
      {ctl::kLunAlias, "32768", "The LUN id alias value must be between 0 and 32767."},
      {ctl::kTime, "12:00", "Time or Date fields improperly formatted:\n  hh:mm:ss\n  dd-mmm-yyyy\nAll indicated fields must have a value."},
      {ctl::kTime, "12:0 :00", "Time or Date fields improperly formatted:\n  hh:mm:ss\n  dd-mmm-yyyy\nAll indicated fields must have a value."},
      {ctl::kTime, "24:00:00", "Wrong Value Entered for Hour"},
      {ctl::kTime, "12:60:00", "Wrong Value Entered for Minutes"},
      {ctl::kDate, "00-MAR-2025", "Wrong Value Entered for Day"},
      {ctl::kDate, "10-MRZ-2025", "Wrong Name Entered for Month"},
      // A field is read by its leading digits, as the controller reads it; one without
      // a leading digit has no value.
      {ctl::kTime, "2x:00:00", nullptr},
      {ctl::kTime, "hh:00:00", "Wrong Value Entered for Hour"},
      {ctl::kTime, "12:mm:00", "Wrong Value Entered for Minutes"},
      {ctl::kTime, "12:00:ss", "Wrong Value Entered for Seconds"},
      {ctl::kDate, "dd-MAR-2025", "Wrong Value Entered for Day"},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    Run([&](CPropertySheet& s) {
      Press(s, IDOK);  // nothing changed: closes without a line
    });
    Run([&](CPropertySheet& s) {
      s.GetActivePage()->SetDlgItemText(c.id, c.text);
      if (c.box) ui_.ExpectBox(c.box);
      Press(s, IDOK);
      // The sheet stays visible only on a refusal; an accepted value closes it.
      EXPECT_EQ(s.GetWidget()->isVisible(), c.box != nullptr) << c.text;
      if (c.box) Press(s, IDCANCEL);
    });
    // Accepted values may send a line, so only refusals are checked for sending none.
    if (c.box) {
      EXPECT_TRUE(ChangeLines().empty()) << c.text;
    }
    endpoint_.ClearLines();
  }
}

TEST_F(ControllerSheetTest, AClockNeverSetIsLeftAloneUntilBothFieldsAreEntered) {
  // With the clock "NOT SET", the page shows the placeholders dd-mmm-yyyy and hh:mm:ss instead of
  // a time.
  Sim().controllers[0].time = "NOT SET";
  Reread();
  const struct {
    const char* name;
    const char* allocation_class;
    const char* date;
    const char* time;
    const char* box;  // null: accepted
    Lines lines;
  } kCases[] = {
      {"allocation class only", "3", nullptr, nullptr, nullptr, {"set this allocation_class= 3 "}},
      // The untouched fields keep their placeholders, checked in the order hour, day.
      {"date only", nullptr, "10-MAR-2001", nullptr, "Wrong Value Entered for Hour", {}},
      {"time only", nullptr, nullptr, "10:30:00", "Wrong Value Entered for Day", {}},
      {"date and time", nullptr, "10-MAR-2001", "10:30:00", nullptr, {"set this time=10-MAR-2001:10:30:00 "}},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    Run([&](CPropertySheet& s) {
      CPropertyPage& page = Page(s, kGeneral);
      EXPECT_EQ(Text(page, ctl::kDate), "dd-mmm-yyyy") << c.name;
      EXPECT_EQ(Text(page, ctl::kTime), "hh:mm:ss") << c.name;
      if (c.allocation_class) page.SetDlgItemText(ctl::kAllocationClass, c.allocation_class);
      if (c.date) page.SetDlgItemText(ctl::kDate, c.date);
      if (c.time) page.SetDlgItemText(ctl::kTime, c.time);
      if (c.box) ui_.ExpectBox(c.box);
      Press(s, IDOK);
      if (c.box) Press(s, IDCANCEL);
    });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    // The clock is reset and the model re-read, so each case starts from the placeholders.
    Sim().controllers[0].time = "NOT SET";
    Reread();
  }
}

TEST_F(ControllerSheetTest, TheHighestActivatedPageSends) {
  const struct {
    const char* name;
    std::vector<int> visits;
  } kCases[] = {
      {"general and battery", {kBattery}},
      {"general, host ports and connections", {kHostPorts, kConnections}},
      // The Communications LUN page sends nothing itself; the page below it does.
      {"general and communications LUN", {kCommunicationsLun}},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    Run([&](CPropertySheet& s) {
      Page(s, kGeneral).SetDlgItemText(ctl::kAllocationClass, "4");
      for (int page : c.visits) SelectTab(s, page);
      Press(s, IDOK);
    });
    // Whichever pages were visited, the change goes out only once.
    EXPECT_EQ(ChangeLines(), Lines{"set this allocation_class= 4 "}) << c.name;
    endpoint_.ClearLines();
    // Resetting the allocation class lets the next case's 4 count as a change again.
    Sim().controllers[0].allocation_class = "0";
    Reread();
  }
}

TEST_F(ControllerSheetTest, ColumnsAreHeadedByWhichControllerIsOnTop) {
  // THIS answers at SCSI id 7: in family 80 that is the bottom controller.
  Run([&](CPropertySheet& s) {
    EXPECT_EQ(Text(Page(s, kGeneral), ctl::kThisHeading), "Bottom controller:");
    EXPECT_EQ(Text(Page(s, kGeneral), ctl::kOtherHeading), "Top controller:");
    SavePicture(s, "controller_general.png");
    Press(s, IDCANCEL);
  });
  // At SCSI id 6, THIS becomes the top controller. The battery page writes "Controller" with a
  // capital.
  Sim().controllers[0].scsi_address = 6;
  Reread();
  Run([&](CPropertySheet& s) {
    EXPECT_EQ(Text(Page(s, kGeneral), ctl::kThisHeading), "Top controller:");
    SelectTab(s, kBattery);
    EXPECT_EQ(Text(Page(s, kBattery), vessaview::battery::kThisHeading), "Top Controller:");
    Press(s, IDCANCEL);
  });
}

TEST_F(ControllerSheetTest, CacheTimersUpsAndTheirRefusals) {
  GrantModifyAccess();
  // 0 is below 1, 65536 is above 65535, and "1 0" holds two numbers.
  for (const char* refused : {"0", "65536", "1 0"}) {
    Run([&](CPropertySheet& s) {
      SelectTab(s, kCache);
      Page(s, kCache).SetDlgItemText(vessaview::cache::kTimer[0], refused);
      ui_.ExpectBox("The cache flush timer value must be between 1 and 65535.", IDOK, "Controller Settings");
      // OK raises the box and keeps the sheet open; Cancel then closes it without sending
      // anything.
      Press(s, IDOK);
      Press(s, IDCANCEL);
    });
  }
  EXPECT_TRUE(ChangeLines().empty());
  Run([&](CPropertySheet& s) {
    SelectTab(s, kCache);
    // Timer index 1 is the other controller, hence "set other".
    Page(s, kCache).SetDlgItemText(vessaview::cache::kTimer[1], "20");
    SavePicture(s, "controller_cache.png");
    Press(s, IDOK);
  });
  EXPECT_EQ(ChangeLines(), Lines{"set other cache_flush_timer= 20 "});
  EXPECT_EQ(Sim().controllers[1].flush_timer, 20);
  endpoint_.ClearLines();
  Run([&](CPropertySheet& s) {
    SelectTab(s, kCache);
    Choose(Page(s, kCache), vessaview::cache::kUps, "NODE_ONLY");
    // The line is sent even when the restart question is answered No.
    ui_.ExpectBoxContaining("Controller restart is needed", IDNO);
    Press(s, IDOK);
  });
  EXPECT_EQ(ChangeLines(), Lines{"set this UPS = NODE_ONLY "});
}

TEST_F(ControllerSheetTest, ConnectionsRenameChangeAndRefuse) {
  GrantModifyAccess();
  Run([&](CPropertySheet& s) {
    SelectTab(s, kConnections);
    CPropertyPage& page = Page(s, kConnections);
    EXPECT_EQ(Text(page, conn::kName + 0), "!NEWCON00");
    SavePicture(s, "controller_connections.png");
    // Typed text that is not a whole number is refused at once and emptied.
    ui_.ExpectBox("Please enter NUMERIC values only.", IDOK, "Controller Connections");
    // "1 2" is refused as soon as it is typed, and the field is emptied.
    page.SetDlgItemText(conn::kOffset + 2, "1 2");
    EXPECT_EQ(Text(page, conn::kOffset + 2), "");
    page.SetDlgItemText(conn::kName + 0, "HO ST");
    // Name checks happen on OK, so the box is queued before Press.
    ui_.ExpectBox("The connection name HO ST must not hold blanks or control characters.", IDOK, "Controller Connection");
    Press(s, IDOK);
    page.SetDlgItemText(conn::kName + 0, "HOSTA");
    page.SetDlgItemText(conn::kOffset + 2, "100");
    // Index 2 is HOST3, whose offset must stay between 0 and 99.
    ui_.ExpectBox("The unit offset value for HOST3 must be between 0 and 99.", IDOK, "Controller Connection");
    Press(s, IDOK);
    page.SetDlgItemText(conn::kOffset + 2, "7");
    Choose(page, conn::kProfile + 2, "SUN");
    Press(s, IDOK);
  });
  // The rename is sent before the changes to HOST3.
  EXPECT_EQ(ChangeLines(), (Lines{"rename !NEWCON00 HOSTA", "set HOST3 operating_system = SUN",
                                   "set HOST3 unit_offset = 7"}));
  EXPECT_EQ(Sim().hosts[0].name, "HOSTA");
  EXPECT_EQ(Sim().hosts[2].offset, 7);
}

// vrelsim's large subsystem: fifty connections on both host ports, each offset in its port's
// range, so a change is applied.
TEST_F(ControllerSheetTest, ConnectionsOfTheLargeSubsystemApply) {
  const std::string name = Sim().name;
  // The simulator is replaced with the large subsystem, but the name is kept.
  Sim() = sim::LargeSubsystem();
  Sim().name = name;
  Reread();
  GrantModifyAccess();
  Run([&](CPropertySheet& s) {
    SelectTab(s, kConnections);
    CPropertyPage& page = Page(s, kConnections);
    // The second row's offset of 100 lies in its port's range, so the sheet takes it.
    EXPECT_EQ(Text(page, conn::kOffset + 1), "100");
    Choose(page, conn::kProfile + 1, "SUN");
    Press(s, IDOK);
  });
  // Only the profile changed; an unchanged offset sends no line.
  EXPECT_EQ(ChangeLines(), Lines{"set !NEWCON01 operating_system = SUN"});
  EXPECT_EQ(Sim().hosts[1].os, "SUN");
}

// Names are compared without regard to case: a rename by case alone is no change.
TEST_F(ControllerSheetTest, ConnectionRenamedOnlyByCaseSendsNothing) {
  GrantModifyAccess();
  Run([&](CPropertySheet& s) {
    SelectTab(s, kConnections);
    CPropertyPage& page = Page(s, kConnections);
    ASSERT_EQ(Text(page, conn::kName + 2), "HOST3");
    page.SetDlgItemText(conn::kName + 2, "host3");
    Press(s, IDOK);
  });
  EXPECT_TRUE(ChangeLines().empty());
  EXPECT_EQ(Sim().hosts[2].name, "HOST3");
}

TEST_F(ControllerSheetTest, DeleteTakesTheNamesFromTheModel) {
  GrantModifyAccess();
  Run([&](CPropertySheet& s) {
    SelectTab(s, kConnections);
    CPropertyPage& page = Page(s, kConnections);
    // The unsent rename is ignored: delete names the connection from the model, as HOST1.
    page.SetDlgItemText(conn::kName + 3, "OTHER");  // an unsent rename of HOST1
    Click(page, conn::kDeleteCheck + 3);
    EXPECT_TRUE(page.GetDlgItem(conn::kDelete)->IsWindowEnabled());
    ui_.ExpectBox("Are you sure you want to delete the following :\n\n Connection : HOST1\n\nNumber of Connection(s) to be "
                  "Deleted = 1.",
                  IDOK, "Delete Connections");
    ui_.ExpectBox("Connection(s) were deleted successfully.", IDOK, "Delete Connections");
    Click(page, conn::kDelete);
    // After the delete, the rows move up and row 3 shows HOST10.
    EXPECT_EQ(Text(page, conn::kName + 3), "HOST10");
    Press(s, IDCANCEL);
  });
  // Delete sends its line at once, so it stays even after Cancel.
  EXPECT_EQ(ChangeLines(), Lines{"DELETE HOST1"});
  EXPECT_EQ(Model().HostConnectionCount(), 4);
}

}  // namespace
}  // namespace vrel::test
