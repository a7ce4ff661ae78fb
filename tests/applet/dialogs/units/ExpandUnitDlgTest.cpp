/*
 * Drives the expand-unit dialog over the simulated subsystem and checks the configuration lines it
 * sends, the re-read that follows and that the lock ends up free. Every test starts with unit D20
 * on the two-disk stripeset S9 and six free disks. Each test registers a script for
 * IDD_EXPAND_UNIT before RunExpandUnit opens the dialog, so the script runs while the dialog is
 * modal. The checks after RunExpandUnit then see what the dialog left behind. The cases cover
 * growing a unit by new disks, by a free stripeset and by one disk, the limits on the choice, a
 * failing line, a refused lock and an unusable lock reply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/units/ExpandUnitDlg.h"
#include "model/Lookups.h"
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

namespace vrel::test {
namespace {

namespace id = vessaview::expand;
using Names = std::vector<std::string>;

class ExpandUnitDlgTest : public UnitDialogFixture {
 protected:
  void SetUp() override {
    UnitDialogFixture::SetUp();
    // D20 on a stripeset of two disks; the free disks DISK10500 to DISK60500 besides.
    AddDisk(1, 6);
    AddDisk(2, 6);
    AddSet("S9", "stripeset", {"DISK10600", "DISK20600"}, "D20");
    Reread();
  }
  // Moves the named rows of Available to Selected.
  void Choose(CDialog& d, const Names& names) { AddRows(d, id::kAvailable, id::kAdd, names); }
  // OK, answered; then_box: the fragment of a box that must follow.
  void ConfirmOk(CDialog& d, const char* then_box = nullptr) {
    // Both boxes are queued before the click because they appear while the OK handler runs. The
    // confirmation must carry the caption "Expand Unit" and is answered OK; then_box, when given,
    // must come after it.
    ui_.ExpectBox("Do you wish to proceed expanding this unit?  The the selected devices will be added", IDOK,
                  "Expand Unit");
    if (then_box) ui_.ExpectBoxContaining(then_box, IDOK);
    Click(d, IDOK);
  }
  // Empty when the model holds no unit of that name; otherwise the unit's uses value, which after
  // a successful expansion names the concatset.
  std::string UnitUses(const char* unit) {
    const CUnitRecord* record = Model().Unit(FindUnitByName(&Model(), unit));
    return record ? record->Value(CUnitRecord::kUses).GetString() : "";
  }
};

TEST_F(ExpandUnitDlgTest, ExpandsWithNewDisksAnExistingSetOrOneDisk) {
  // New disks are first bound into stripeset DVGRPS0 and initialised; a free set is only
  // initialised; a single disk is initialised alone. In every case the unit's current storage (S9
  // for D20, DISK50300 for D9) goes into concatset DVGRPC0 and the choice is added to it.
  const struct {
    const char* name;
    const char* unit;
    std::vector<std::pair<int, int>> free_set;  // disks of a free stripeset S8 made first
    Names chosen;
    Names lines;
  } kCases[] = {
      {"new disks",
       "D20",
       {},
       {"DISK10500", "DISK20500"},
       {"add stripeset DVGRPS0 DISK10500 DISK20500 ", "init DVGRPS0", "add concatset DVGRPC0 S9",
        "set DVGRPC0 add = DVGRPS0"}},
      {"a free stripeset",
       "D20",
       {{3, 6}, {4, 6}},
       {"S8"},
       {"init S8", "add concatset DVGRPC0 S9", "set DVGRPC0 add = S8"}},
      {"a single disk", "D9", {}, {"DISK30500"}, {"init DISK30500", "add concatset DVGRPC0 DISK50300", "set DVGRPC0 add = DISK30500"}},
  };
  // A copy of the subsystem as SetUp left it. Each case restores it, so the previous case's sets
  // and concatset are gone and the same disks are free again.
  const sim::SimSubsystem start = Sim();
  GrantModifyAccess();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sim() = start;
    // Only the free-stripeset case builds S8, from DISK30600 and DISK40600 (ports 3 and 4 at
    // target 6).
    if (!c.free_set.empty()) {
      for (const auto& [port, target] : c.free_set) AddDisk(port, target);
      AddSet("S8", "stripeset", {"DISK30600", "DISK40600"});
    }
    Reread();
    script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
      EXPECT_EQ(d.GetWidget()->windowTitle().toStdString(), std::string("Expand unit ") + c.unit);
      // OK is off until a choice is made and on once Choose has added it.
      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
      Choose(d, c.chosen);
      EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
      ConfirmOk(d);
    });
    RunExpandUnit(c.unit);
    EXPECT_EQ(ChangeLines(), c.lines);
    // Exactly one full acquisition follows the change.
    EXPECT_EQ(ReReads(), 1);
    EXPECT_EQ(UnitUses(c.unit), "DVGRPC0");
    EXPECT_TRUE(LockFree());
  }
}

TEST_F(ExpandUnitDlgTest, ListsGuideAndLimitTheChoice) {
  AddDisk(3, 6);
  AddDisk(4, 6);
  AddSet("S8", "stripeset", {"DISK30600", "DISK40600"});
  Reread();
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
    // Current shows the unit's own members. Available lists the six free disks and then the free
    // stripeset S8, leaving out the disks that S8 and S9 already use.
    EXPECT_EQ(ListNames(List(d, id::kCurrent)), (Names{"DISK10600", "DISK20600"}));
    EXPECT_EQ(ListNames(List(d, id::kAvailable)),
              (Names{"DISK10500", "DISK20500", "DISK30500", "DISK40500", "DISK50500", "DISK60500", "S8"}));
    EXPECT_EQ(Text(d, id::kInfo),
              "You are expanding a unit based upon a stripe set.  You must choose at least 2 disks or an existing "
              "stripeset (if one exists).");
    SavePicture(d, "expand_unit.png");
    // An existing set is the whole choice, so Add turns off once S8 is selected.
    Choose(d, {"S8"});
    EXPECT_EQ(Text(d, id::kInfo), "You have chosen an existing stripe set.  This is the maximum selection you may make.");
    EXPECT_FALSE(d.GetDlgItem(id::kAdd)->IsWindowEnabled());
    // Disks and sets do not mix.
    Select(List(d, id::kSelected), "S8");
    Click(d, id::kRemove);
    Choose(d, {"DISK10500"});
    EXPECT_EQ(Text(d, id::kInfo), "You must choose at least 2 disks to expand a unit based upon a stripeset");
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    // The mixing box is queued before the second Choose, which is where it appears. S8 is refused
    // and Selected keeps only the disk.
    ui_.ExpectBox("You must select either devices or a set, but not both.", IDOK);
    Choose(d, {"S8"});
    EXPECT_EQ(ListNames(List(d, id::kSelected)), (Names{"DISK10500"}));
    SavePicture(d, "expand_unit_disks.png");
    Click(d, IDCANCEL);
  });
  RunExpandUnit("D20");
  // Cancel sends no configuration line.
  EXPECT_TRUE(ChangeLines().empty());
}

TEST_F(ExpandUnitDlgTest, TheSelectionOfDisksIsFullAtTheMembersAUnitMayHave) {
  // A stripeset unit of 22 disks takes two more; a raidset unit of 3 takes 14 at once.
  std::vector<std::string> stripe_members;
  // Eleven targets on two ports give 22 disks; for example, port 5 at target 16 is DISK51600. Each
  // name is read back from the device that AddDisk has just appended.
  for (int target = 0; target < 11; ++target) {
    for (int port : {5, 6}) {
      AddDisk(port, 16 + target);
      stripe_members.push_back(Sim().devices.back().name);
    }
  }
  AddSet("S22", "stripeset", stripe_members, "D22");
  // Port 4 supplies the raidset's three members and port 3 ten more free disks. With the six from
  // SetUp, that leaves enough free disks for the 14 the raidset case takes.
  for (int target = 6; target < 9; ++target) AddDisk(4, target);
  AddSet("R3", "raidset", {"DISK40600", "DISK40700", "DISK40800"}, "D23");
  for (int target = 6; target < 16; ++target) AddDisk(3, target);
  Reread();
  GrantModifyAccess();
  const struct {
    const char* unit;
    int full_at;
  } kCases[] = {{"D22", 2}, {"D23", 14}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.unit);
    script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
      CListBox& available = List(d, id::kAvailable);
      // Row 0 is taken each time because Add moves the chosen row out of Available, so the top row
      // is always a disk not yet chosen. Add must stay on until the count reaches full_at and be
      // off at it.
      for (int chosen = 1; chosen <= c.full_at; ++chosen) {
        available.SetCurSel(0);
        Click(d, id::kAdd);
        EXPECT_EQ(d.GetDlgItem(id::kAdd)->IsWindowEnabled(), chosen < c.full_at) << chosen << " chosen";
      }
      EXPECT_EQ(Text(d, id::kInfo), "You are chosing individual disks.  This is the maximum you may have.");
      EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
      Click(d, IDCANCEL);
    });
    RunExpandUnit(c.unit);
  }
  EXPECT_TRUE(ChangeLines().empty());
}

TEST_F(ExpandUnitDlgTest, AFailedLineStopsReadsBackWhatWasDoneAndRefillsTheLists) {
  // The endpoint answers init DVGRPS0 with an error, so the stripeset is made but the sequence
  // stops at its init line.
  endpoint_.Inject("init DVGRPS0", "Error 5010: init failed\r\n");
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
    Choose(d, {"DISK10500", "DISK20500"});
    ConfirmOk(d, "Error 5010");
    // Only the lines up to the failure are sent; the state is still read back once and the lock
    // freed, while the dialog stays open.
    EXPECT_EQ(ChangeLines(), (Names{"add stripeset DVGRPS0 DISK10500 DISK20500 ", "init DVGRPS0"}));
    EXPECT_EQ(ReReads(), 1);
    EXPECT_TRUE(LockFree());
    // The set the controller built is offered now; a second try takes it.
    EXPECT_TRUE(ListNames(List(d, id::kSelected)).empty());
    Choose(d, {"DVGRPS0"});
    // Cleared so the final ChangeLines check sees only the second attempt. That attempt no longer
    // adds a stripeset; it only initialises the set it now takes.
    endpoint_.ClearLines();
    ConfirmOk(d);
  });
  RunExpandUnit("D20");
  EXPECT_EQ(ChangeLines(), (Names{"init DVGRPS0", "add concatset DVGRPC0 S9", "set DVGRPC0 add = DVGRPS0"}));
  EXPECT_EQ(UnitUses("D20"), "DVGRPC0");
}

TEST_F(ExpandUnitDlgTest, ARefusedLockSendsNothing) {
  // The other client stays connected in other until the test ends.
  const auto other = HoldLockElsewhere();
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
    Choose(d, {"DISK10500", "DISK20500"});
    ConfirmOk(d, "Subsystem currently locked by another client]");
    Click(d, IDCANCEL);
  });
  RunExpandUnit("D20");
  EXPECT_TRUE(ChangeLines().empty());
  EXPECT_EQ(ReReads(), 0);
  // The lock is still held, by the other client.
  EXPECT_NE(environment_.Agent().LockHolder(Sim().name), 0);
}

// A lock reply the connection cannot use (a NUL in it) is no reply: the dialog sends nothing,
// reads nothing, sends no release for a lock it was not seen to get, and stays open; the
// guards show no box of their own.
TEST_F(ExpandUnitDlgTest, ANullLockReplySendsNothing) {
  GrantModifyAccess();
  // The agent's message count so far, so that LockMessages looks only at what this dialog sends.
  const std::size_t before = environment_.Agent().Received().size();
  script_.Expect(vessaview::IDD_EXPAND_UNIT, [&](CDialog& d) {
    Choose(d, {"DISK10500", "DISK20500"});
    // Queued after the disks are chosen and right before OK, where the lock request is made. The
    // replacing reply begins with a NUL character.
    environment_.Agent().QueueFault(
        {sim::AgentFault::Kind::kReplace, {}, std::string(1, '\0') + "Locks Not Needed" + sim::AgentServer::kEnd, 0});
    ConfirmOk(d);
    EXPECT_TRUE(d.IsWindowVisible());
    Click(d, IDCANCEL);
  });
  RunExpandUnit("D20");
  EXPECT_TRUE(ChangeLines().empty());
  EXPECT_EQ(ReReads(), 0);
  EXPECT_EQ(LockMessages(before), (Names{"201"}));
}

}  // namespace
}  // namespace vrel::test
