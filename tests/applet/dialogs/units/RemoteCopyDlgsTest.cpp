/*
 * Drives the add-remote-copy-set and move-initiator dialogs over the simulated agent and checks
 * the lines they send, the re-read, the model afterwards and the lock. The fixture adds D20 on
 * stripeset S20 to the starting subsystem, whose RC1 has D1 as its initiator, and grants modify
 * access before each test. Each test queues its confirmation answers with ui_ before the click
 * that shows them. The move-initiator tests also edit the model's remote copy set record directly,
 * to see how the dialog treats the target count and target list it finds there.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/units/RemoteCopyDlgs.h"
#include "model/Lookups.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

namespace vrel::test {
namespace {

namespace id = vessaview::rcset;
using Strings = std::vector<std::string>;

// D20 may be an initiator; D1 is the initiator of RC1, whose target is BLDG2\D1.
class RemoteCopyDlgsTest : public UnitDialogFixture {
 protected:
  void SetUp() override {
    UnitDialogFixture::SetUp();
    AddDisk(1, 6);
    AddDisk(1, 7);
    AddSet("S20", "stripeset", {"DISK10600", "DISK10700"}, "D20");
    Reread();
    // The frame's commands ask for modify access before the dialogs open.
    GrantModifyAccess();
    // Stops the setup at once if access was not granted, rather than letting every dialog check
    // fail later.
    ASSERT_EQ(connection_->CheckModifyAccess(), 0);
  }
  // IsWindowEnabled returns a BOOL, so it is compared with FALSE to give a bool.
  static bool Enabled(CDialog& d, int control) { return d.GetDlgItem(control)->IsWindowEnabled() != FALSE; }
  int UnitIndex(const char* name) { return FindUnitByName(&Model(), name); }
  const char* kAddQuestion = "You are about to add a remote copy set from the information on this dialog.\nDo you wish to continue?";
  const char* kMoveQuestion = "You are about to move the initiator for this remote copy set.\nDo you wish to continue?";
};

TEST_F(RemoteCopyDlgsTest, AddSendsTheSetWithItsModeOutstandingIosAndOneTarget) {
  script_.Expect(vessaview::IDD_ADD_REMOTE_COPY_SET, [&](CDialog& d) {
    EXPECT_FALSE(d.GetDlgItem(id::kRecoverySynchronous)->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(id::kAutomatic)->IsWindowVisible());
    // The outstanding-IO spinner opens at its top value, 240, with a range of 1 to 240.
    CSpinButtonCtrl& spin = Item<CSpinButtonCtrl>(d, id::kOutstandingSpin);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(spin.GetPos(), 240);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 240);
    Select(List(d, id::kInitiators), "D20");
    Type(d, id::kName, "RC2");
    Type(d, id::kTargetNode, "BLDG2");
    // Typed as D007, the LUN is listed as D7.
    Type(d, id::kTargetLun, "D007");
    EXPECT_TRUE(Enabled(d, id::kAddTarget));
    Click(d, id::kAddTarget);
    EXPECT_EQ(ListNames(List(d, id::kTargets)), (Strings{"BLDG2\\D7"}));
    // A set is made with one target: no second one may be typed.
    EXPECT_FALSE(Enabled(d, id::kAddTarget));
    EXPECT_FALSE(Enabled(d, id::kTargetNode));
    EXPECT_FALSE(Enabled(d, id::kTargetLun));
    Click(d, id::kAsynchronous);
    // The asynchronous mode and the 100 outstanding IOs appear in the line in that order, each
    // preceded by two spaces.
    spin.SetPos(100);
    SavePicture(d, "add_remote_copy_set.png");
    ui_.ExpectBox(kAddQuestion, IDYES);
    Click(d, IDOK);
  });
  RunAddRemoteCopySet();
  EXPECT_EQ(ChangeLines(),
            (Strings{"add remote_copy_set RC2 D20  OPERATION_MODE = ASYNCHRONOUS  OUTSTANDING_IOS = 100  BLDG2\\D7 "}));
  EXPECT_EQ(ReReads(), 1);
  // After the re-read the model finds D20 in a remote copy set.
  EXPECT_TRUE(IsUnitInRemoteCopySet(&Model(), UnitIndex("D20")));
  EXPECT_TRUE(LockFree());
}

TEST_F(RemoteCopyDlgsTest, ARefusedSetKeepsTheDialogOpenAndARemovedTargetFreesTheFields) {
  // The add remote_copy_set line is answered with an error.
  endpoint_.Inject("add remote_copy_set", "Error 9500: Remote copy is not enabled\r\n");
  script_.Expect(vessaview::IDD_ADD_REMOTE_COPY_SET, [&](CDialog& d) {
    // No initiator is selected here, and the line that is sent names D2.
    Type(d, id::kName, "RC2");
    Type(d, id::kTargetNode, "BLDG2");
    Type(d, id::kTargetLun, "D20");
    Click(d, id::kAddTarget);
    Click(d, id::kRemoveTarget);
    // Removing the only target empties the list and enables the target fields again.
    EXPECT_TRUE(ListNames(List(d, id::kTargets)).empty());
    EXPECT_TRUE(Enabled(d, id::kTargetNode));
    Type(d, id::kTargetNode, "BLDG3");
    Type(d, id::kTargetLun, "D20");
    Click(d, id::kAddTarget);
    ui_.ExpectBox(kAddQuestion, IDYES);
    ui_.ExpectBoxContaining("Error 9500", IDOK);
    Click(d, IDOK);
    // After the error there is no re-read, the lock is free and the dialog stays open.
    EXPECT_EQ(ReReads(), 0);
    EXPECT_TRUE(LockFree());
    // Answering No sends nothing, so ChangeLines holds only the refused line.
    ui_.ExpectBox(kAddQuestion, IDNO);
    Click(d, IDOK);
    Click(d, IDCANCEL);
  });
  RunAddRemoteCopySet();
  EXPECT_EQ(ChangeLines(),
            (Strings{"add remote_copy_set RC2 D2  OPERATION_MODE = SYNCHRONOUS  OUTSTANDING_IOS = 240  BLDG3\\D20 "}));
}

TEST_F(RemoteCopyDlgsTest, MoveInitiatorMakesTheChosenTargetTheInitiator) {
  script_.Expect(vessaview::IDD_MOVE_INITIATOR, [&](CDialog& d) {
    // The only row is RC1's one target.
    EXPECT_EQ(ListNames(List(d, id::kMoveTargets)), (Strings{"BLDG2\\D1"}));
    SavePicture(d, "move_initiator.png");
    ui_.ExpectBox(kMoveQuestion, IDYES);
    Click(d, IDOK);
  });
  RunMoveInitiator(UnitIndex("D1"));
  EXPECT_EQ(ChangeLines(), (Strings{"set RC1 INITIATOR = BLDG2\\D1"}));
  EXPECT_EQ(ReReads(), 1);
  const CRemoteCopySetRecord* set = Model().RemoteCopySet(0);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Value(CRemoteCopySetRecord::kInitiator), "BLDG2\\D1");
}

TEST_F(RemoteCopyDlgsTest, MoveInitiatorListsOnlyTheTargetsTheRecordHolds) {
  CRemoteCopySetRecord* set = Model().RemoteCopySet(0);
  ASSERT_NE(set, nullptr);
  // A count beyond the targets read lists those read; a count of 0 opens nothing.
  set->Value(CRemoteCopySetRecord::kTargetNum) = "5";
  script_.Expect(vessaview::IDD_MOVE_INITIATOR, [&](CDialog& d) {
    EXPECT_EQ(List(d, id::kMoveTargets).GetCount(), 1);
    Click(d, IDCANCEL);
  });
  RunMoveInitiator(UnitIndex("D1"));
  // With a count of 0 the box appears instead of the dialog, so no script is registered for this
  // run.
  set->Value(CRemoteCopySetRecord::kTargetNum) = "0";
  ui_.ExpectBox("There are no Targets available that can be used as initiators.", IDOK);
  RunMoveInitiator(UnitIndex("D1"));
  EXPECT_TRUE(ChangeLines().empty());
}

// OK waits for a target line: it is off while the user has cleared the selection, and when
// the record holds no target to list.
TEST_F(RemoteCopyDlgsTest, MoveInitiatorsOkWaitsForASelectedTarget) {
  script_.Expect(vessaview::IDD_MOVE_INITIATOR, [&](CDialog& d) {
    EXPECT_TRUE(Enabled(d, IDOK));
    auto* widget = dynamic_cast<QListWidget*>(List(d, id::kMoveTargets).GetWidget());
    ASSERT_NE(widget, nullptr);
    // The centre of the first row, where both clicks land.
    const QPoint line = widget->visualItemRect(widget->item(0)).center();
    // A Ctrl-click on the selected row deselects it, leaving no current selection.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier, line);
    EXPECT_EQ(List(d, id::kMoveTargets).GetCurSel(), LB_ERR);
    EXPECT_FALSE(Enabled(d, IDOK));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    EXPECT_TRUE(Enabled(d, IDOK));
    Click(d, IDCANCEL);
  });
  RunMoveInitiator(UnitIndex("D1"));
  CRemoteCopySetRecord* set = Model().RemoteCopySet(0);
  ASSERT_NE(set, nullptr);
  // The targets are emptied while the count is left as it was, so the dialog opens with an empty
  // list and OK off.
  set->targets.clear();
  script_.Expect(vessaview::IDD_MOVE_INITIATOR, [&](CDialog& d) {
    EXPECT_EQ(List(d, id::kMoveTargets).GetCount(), 0);
    EXPECT_FALSE(Enabled(d, IDOK));
    Click(d, IDCANCEL);
  });
  RunMoveInitiator(UnitIndex("D1"));
  EXPECT_TRUE(ChangeLines().empty());
}

}  // namespace
}  // namespace vrel::test
