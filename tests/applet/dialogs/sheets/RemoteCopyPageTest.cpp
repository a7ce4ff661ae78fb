/*
 * Tests the remote copy page, the second page of the virtual disk sheet for D1. SetUp gives the
 * simulated set RC1 two targets and re-reads the model. Open queues a callback that switches to
 * tab 1, asserts the page template and passes the page to a step, and then opens D1's sheet.
 * Helpers read and select target list entries, click the spin's up arrow and check whether
 * controls are enabled or checked. Tests compare the exact set lines sent, blank padding included,
 * and then the re-read set.
 */
#include <gtest/gtest.h>

#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"

namespace vrel::test {
namespace {

namespace rc = vessaview::remotecopy;
using R = CRemoteCopySetRecord;
using Strings = std::vector<std::string>;

// The question asked before a set change goes out. The answer in each test decides whether a line
// is sent.
constexpr const char* kChangeQuestion = "You are about to change this remote copy set.\nDo you wish to continue?";

// D1 initiates RC1; its page is the sheet's second. The set copies to two targets, the
// second suspended; the association's log unit D3 is online.
class RemoteCopyPageTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    // Without the Reread that follows, the model would still hold the fixture's earlier targets
    // and the page would not show these two.
    Sim().remote_copies[0].targets = {{"BLDG2\\D1", "NORMAL"}, {"BLDG3\\D1", "SUSPENDED"}};
    Reread();
  }
  void Open(const std::function<void(CPropertySheet&, CPropertyPage&)>& step) {
    script_.ExpectSheet(vessaview::kVirtualDiskGeneralPage, [&](CPropertySheet& s) {
      SelectTab(s, 1);
      // An ASSERT inside the lambda returns only from the lambda. If tab 1 is not the remote copy
      // page, the step never runs and the sheet is left for the script to handle.
      ASSERT_EQ(s.GetPage(1)->GetTemplateId(), static_cast<UINT>(vessaview::kRemoteCopyPage));
      step(s, *s.GetPage(1));
    });
    ShowVirtualDiskProperties("D1");
  }
  static CListBox& Targets(CPropertyPage& page) { return Item<CListBox>(page, rc::kTargets); }
  // Each entry reads as the target name and its state separated by a tab, as the expected strings
  // show.
  static Strings Entries(CPropertyPage& page) {
    Strings entries;
    for (int i = 0; i < Targets(page).GetCount(); ++i) {
      CString entry;
      Targets(page).GetText(i, entry);
      entries.push_back(entry.Str());
    }
    return entries;
  }
  static void SelectTarget(CPropertyPage& page, int index) {
    Targets(page).SetCurSel(index);
    // SetCurSel does not notify the page, so LBN_SELCHANGE is sent by hand. This is what updates
    // the Suspend button's text for the chosen target.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(rc::kTargets, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Targets(page).m_hWnd));
  }
  static void StepUp(CPropertyPage& page) {
    // Clicks the tool button named "up" inside the spin widget, the way a user raises the
    // outstanding I/O count by one.
    Item<CSpinButtonCtrl>(page, rc::kOutstandingSpin).GetWidget()->findChild<QToolButton*>("up")->click();
  }
  static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
  static bool Checked(CWnd& page, int id) { return page.IsDlgButtonChecked(id) != 0; }
  // Set 0 of the re-read model, which is RC1 in these tests.
  const R& ModelSet() { return *Model().RemoteCopySet(0); }
};

TEST_F(RemoteCopyPageTest, ShowsTheSetAndItsTargets) {
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    EXPECT_EQ(Text(page, rc::kName), "RC1");
    EXPECT_EQ(Text(page, rc::kInitiator), "BLDG1\\D1");
    EXPECT_EQ(Text(page, rc::kAssociation), "AS1");
    EXPECT_EQ(Item<CSpinButtonCtrl>(page, rc::kOutstandingSpin).GetPos(), 20);
    EXPECT_EQ(Text(page, rc::kOutstanding), "20");
    for (int id : {rc::kSynchronous, rc::kNormal, rc::kManual, rc::kModify}) EXPECT_TRUE(Checked(page, id)) << id;
    EXPECT_EQ(Entries(page), (Strings{"BLDG2\\D1\tNORMAL", "BLDG3\\D1\tSUSPENDED"}));
    // A set with targets deletes them but adds none; new targets are typed only while adding.
    EXPECT_FALSE(Enabled(page, rc::kAddTargets));
    EXPECT_TRUE(Enabled(page, rc::kDeleteTargets));
    EXPECT_FALSE(Enabled(page, rc::kNode));
    EXPECT_FALSE(Enabled(page, rc::kRecoverySynchronous));
    EXPECT_EQ(Text(page, rc::kSuspend), "Suspend");
    EXPECT_TRUE(Enabled(page, rc::kSuspend));
    SavePicture(s, "remote_copy.png");
    // Choosing the suspended second target turns the button's text to "Resume".
    SelectTarget(page, 1);
    EXPECT_EQ(Text(page, rc::kSuspend), "Resume");
    // In delete mode the suspend and mode controls are disabled and Remove is enabled.
    Click(page, rc::kDeleteTargets);
    EXPECT_FALSE(Enabled(page, rc::kSuspend));
    EXPECT_FALSE(Enabled(page, rc::kNormal));
    EXPECT_TRUE(Enabled(page, rc::kRemove));
    Press(s, IDCANCEL);
  });
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RemoteCopyPageTest, ChangesGoOutInOneSetLine) {
  const struct {
    const char* name;
    std::function<void(CPropertyPage&)> edit;
    int answer;  // 0: no question
    Lines lines;
  } kCases[] = {
      {"remove a target",
       [](CPropertyPage& p) {
         // Removal takes three steps: enter delete mode, choose BLDG3\D1, press Remove.
         Click(p, rc::kDeleteTargets);
         SelectTarget(p, 1);
         Click(p, rc::kRemove);
       },
       IDYES, {"set RC1 REMOVE=  BLDG3\\D1   "}},
      {"asynchronous", [](CPropertyPage& p) { Click(p, rc::kAsynchronous); }, IDYES,
       {"set RC1  OPERATION_MODE = ASYNCHRONOUS   "}},
      {"outstanding", [](CPropertyPage& p) { StepUp(p); }, IDYES, {"set RC1   OUTSTANDING_IOS = 21"}},
      // The separating blanks of the empty parts stay; two blanks come before FAILSAFE.
      {"failsafe", [](CPropertyPage& p) { Click(p, rc::kFailsafe); }, IDYES, {"set RC1   ERROR_MODE =  FAILSAFE  "}},
      {"declined", [](CPropertyPage& p) { Click(p, rc::kNormal); }, IDNO, {}},
      {"nothing", [](CPropertyPage&) {}, 0, {}},
  };
  GrantModifyAccess();
  for (const auto& c : kCases) {
    // An answer of 0 queues no box, so the "nothing" case must not ask the question at all.
    if (c.answer) ui_.ExpectBox(kChangeQuestion, c.answer);
    Open([&](CPropertySheet& s, CPropertyPage& page) {
      c.edit(page);
      Press(s, IDOK);
    });
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    endpoint_.ClearLines();
  }
  // The re-read model shows what the controller carried out.
  EXPECT_EQ(ModelSet().Value(R::kTargetNum), "1");
  EXPECT_EQ(ModelSet().Value(R::kOperationMode), "ASYNCHRONOUS");
  EXPECT_EQ(ModelSet().Value(R::kOutstandingIo), "21");
  EXPECT_EQ(ModelSet().Value(R::kErrorMode), "FAILSAFE");
}

TEST_F(RemoteCopyPageTest, ASetWithoutTargetsAddsACheckedOne) {
  // With the targets cleared and re-read, the page allows adding and disables deleting.
  Sim().remote_copies[0].targets.clear();
  Reread();
  GrantModifyAccess();
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    EXPECT_TRUE(Enabled(page, rc::kAddTargets));
    EXPECT_FALSE(Enabled(page, rc::kDeleteTargets));
    Click(page, rc::kAddTargets);
    EXPECT_TRUE(Enabled(page, rc::kNode));
    EXPECT_FALSE(Enabled(page, rc::kAdd));
    const struct {
      const char* node;
      const char* lun;
      const char* box;
      int focused;
    } kRefused[] = {
        {"4BLD", "D2", "4BLD is invalid. A name must be no longer than 8 characters in length and start with an alpha "
                       "character. Remaining characters may be alphanumeric, periods, dashes or underscores.",
         rc::kNode},
        {"BLDG4", "D200", "D200 is invalid. A LUN name must start with D followed by a number from 0 to 199", rc::kLun},
    };
    // Each refused add shows its box, adds no entry and puts the focus on the field in error.
    // "4BLD" starts with a digit. D200 is outside the range 0 to 199 that the box names.
    for (const auto& r : kRefused) {
      page.SetDlgItemText(rc::kNode, r.node);
      page.SetDlgItemText(rc::kLun, r.lun);
      ui_.ExpectBox(r.box);
      Click(page, rc::kAdd);
      EXPECT_TRUE(Entries(page).empty());
      EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(r.focused));
    }
    // The node field still holds BLDG4 from the last refused case, so only the LUN changes. "d02"
    // is listed as "d2" with an empty state column and "New".
    page.SetDlgItemText(rc::kLun, "d02");
    Click(page, rc::kAdd);
    EXPECT_EQ(Entries(page), (Strings{"BLDG4\\d2\t\tNew"}));
    // One target is added at a time.
    EXPECT_FALSE(Enabled(page, rc::kNode));
    EXPECT_FALSE(Enabled(page, rc::kAdd));
    ui_.ExpectBox(kChangeQuestion, IDYES);
    Press(s, IDOK);
  });
  // The line sends the LUN as typed in lower case. The re-read model holds it as BLDG4\D2 in upper
  // case.
  EXPECT_EQ(ChangeLines(), (Lines{"set RC1 ADD=  BLDG4\\d2   "}));
  ASSERT_EQ(ModelSet().targets.size(), 1u);
  EXPECT_EQ(ModelSet().targets[0].name.value, "BLDG4\\D2");
}

TEST_F(RemoteCopyPageTest, SuspendAndResumeActAtOnce) {
  GrantModifyAccess();
  ui_.ExpectBox("You are about to suspend this target.\nDo you wish to continue?", IDYES);
  ui_.ExpectBox("You are about to resume this target.\nDo you wish to continue?", IDYES);
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    // Suspend acts at once, behind a status box that shows two progress messages and is closed
    // afterwards. The list shows the re-read target state.
    Click(page, rc::kSuspend);
    EXPECT_EQ(Entries(page), (Strings{"BLDG2\\D1\tSUSPENDED", "BLDG3\\D1\tSUSPENDED"}));
    EXPECT_EQ(LastStatusBox().progress, (Strings{"Updating Target...", "Refreshing Target..."}));
    EXPECT_FALSE(LastStatusBox().open);
    EXPECT_EQ(Text(page, rc::kSuspend), "Resume");
    SelectTarget(page, 1);
    Click(page, rc::kSuspend);
    EXPECT_EQ(Entries(page)[1], "BLDG3\\D1\tNORMAL");
    Press(s, IDCANCEL);
  });
  // Sent keeps the "show remote full" refreshes that ChangeLines would drop. Each action goes out
  // immediately even though the sheet is cancelled.
  EXPECT_EQ(Sent(), (Lines{"set RC1 suspend = BLDG2\\D1", "show remote full", "set RC1 resume = BLDG3\\D1",
                           "show remote full"}));
}

TEST_F(RemoteCopyPageTest, SuspendWaitsForAnOnlineLogUnit) {
  // Taking the log unit, held at index 2 of the simulated units, out of the online state leaves
  // Suspend disabled.
  Sim().units[2].state = "AVAILABLE";
  Reread();
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    EXPECT_FALSE(Enabled(page, rc::kSuspend));
    Press(s, IDCANCEL);
  });
}

TEST_F(RemoteCopyPageTest, ATargetCountBeyondTheRecordReadsOnlyTheHeldTargets) {
  // Only the model's target count is overwritten; there is no re-read. The page still lists just
  // the two held targets, and OK finds nothing to send.
  Model().RemoteCopySet(0)->Value(R::kTargetNum) = "7";
  GrantModifyAccess();
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    EXPECT_EQ(Entries(page).size(), 2u);
    Press(s, IDOK);
  });
  EXPECT_TRUE(ChangeLines().empty());
}

TEST_F(RemoteCopyPageTest, ASecondApplyReadsTheSetOfTheRereadModel) {
  GrantModifyAccess();
  ui_.ExpectBox(kChangeQuestion, IDYES);
  ui_.ExpectBox(kChangeQuestion, IDYES);
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    StepUp(page);
    Press(s, ID_APPLY_NOW);
    // After the first Apply the spin shows the re-read value of 21. The second StepUp therefore
    // sends 22 rather than 21 again.
    EXPECT_EQ(Item<CSpinButtonCtrl>(page, rc::kOutstandingSpin).GetPos(), 21);
    StepUp(page);
    Press(s, ID_APPLY_NOW);
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(ChangeLines(), (Lines{"set RC1   OUTSTANDING_IOS = 21", "set RC1   OUTSTANDING_IOS = 22"}));
  EXPECT_EQ(ModelSet().Value(R::kOutstandingIo), "22");
}

TEST_F(RemoteCopyPageTest, WithTheSettingsPageVisitedItsPageReadsTheChangeBack) {
  GrantModifyAccess();
  ui_.ExpectBox(kChangeQuestion, IDYES);
  Open([&](CPropertySheet& s, CPropertyPage& page) {
    // Visiting the settings page and coming back does not change what this page sends.
    SelectTab(s, 2);
    SelectTab(s, 1);
    Click(page, rc::kFailsafe);
    Press(s, IDOK);
  });
  EXPECT_EQ(ChangeLines(), (Lines{"set RC1   ERROR_MODE =  FAILSAFE  "}));
  EXPECT_EQ(ModelSet().Value(R::kErrorMode), "FAILSAFE");
}

}  // namespace
}  // namespace vrel::test
