/*
 * Tests the create-snapshot dialog for unit D9. It covers a snapshot on one disk and on a new
 * stripeset, the capacity guidance text, a refused password, refused LUN ids and a retry after a
 * failed snapshot line. Each test scripts the dialog through script_, runs RunCreateSnapshot, and
 * then checks the lines sent and the snapshot source read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/dialogs/units/CreateSnapshotDlg.h"
#include "model/Lookups.h"
#include "platform/ui/Button.h"
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

namespace vrel::test {
namespace {

namespace id = vessaview::snapshot;
using Strings = std::vector<std::string>;

// D9 is a single disk of 9.1 GB; the free disks DISK10500 to DISK60500 are a little larger.
class CreateSnapshotDlgTest : public UnitDialogFixture {
 protected:
  void Choose(CDialog& d, const Strings& names) { AddRows(d, id::kAvailable, id::kAdd, names); }
  // Returns an empty string when the unit is not in the model.
  std::string SnapshotOf(const char* unit) {
    const CUnitRecord* record = Model().Unit(FindUnitByName(&Model(), unit));
    return record ? record->Value(CUnitRecord::kSnapshotSource).GetString() : "";
  }
};

TEST_F(CreateSnapshotDlgTest, SnapshotOnOneDiskOrOnANewStripeset) {
  const struct {
    const char* name;
    bool stripeset;
    Strings chosen;
    const char* lun;
    Strings lines;
    const char* snapshot;
  } kCases[] = {
      {"jbod", false, {"DISK30500"}, "D11", {"init DISK30500", "add snapshot_unit D11 DISK30500 D9"}, "D11"},
      // The LUN id is written the controller's way.
      {"stripeset",
       true,
       {"DISK10500", "DISK20500"},
       "D012",
       {"add st DVGRPT0 DISK10500 DISK20500 ", "init DVGRPT0", "add snapshot_unit D12 DVGRPT0 D9"},
       "D12"},
  };
  // Each case restores this copy and rereads, so the stripeset from one case never reaches the
  // next.
  const sim::SimSubsystem start = Sim();
  GrantModifyAccess();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sim() = start;
    Reread();
    script_.Expect(vessaview::IDD_CREATE_SNAPSHOT, [&](CDialog& d) {
      EXPECT_EQ(d.GetWidget()->windowTitle().toStdString(), "Create Snapshot for unit D9");
      // A single disk with a large enough free disk starts with one disk.
      EXPECT_EQ(Item<CButton>(d, id::kJbod).GetCheck(), BST_CHECKED);
      if (c.stripeset) Click(d, id::kStripeset);
      Choose(d, c.chosen);
      EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "no LUN id yet";
      // Add is disabled once the selection meets its limit, which is one disk for jbod and two for
      // a stripeset.
      EXPECT_FALSE(d.GetDlgItem(id::kAdd)->IsWindowEnabled()) << "the selection is sufficient";
      Type(d, id::kLunId, c.lun);
      EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
      Click(d, IDOK);
    });
    RunCreateSnapshot("D9");
    EXPECT_EQ(ChangeLines(), c.lines);
    EXPECT_EQ(ReReads(), 1);
    EXPECT_EQ(SnapshotOf(c.snapshot), "D9");
    EXPECT_TRUE(LockFree());
  }
}

// Shows how the info text and the Add button follow the capacity of the chosen disks.
TEST_F(CreateSnapshotDlgTest, GuidanceFollowsTheSelectedCapacity) {
  // Two small disks of 4.1 GB: together 8.2 GB, short of the unit's 9.1 GB.
  for (int target : {7, 8}) {
    AddDisk(1, target);
    Sim().devices.back().size = 8000000;
  }
  Reread();
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_CREATE_SNAPSHOT, [&](CDialog& d) {
    Click(d, id::kStripeset);
    EXPECT_EQ(Text(d, id::kInfo),
              "Unit D9 is 9.10 GB.  You must select a minimum of two disks with at least this capacity. \n"
              "Or select an existing stripeset if available ");
    SavePicture(d, "create_snapshot.png");
    // Two small disks fall short, so Add stays enabled and the hint about existing stripesets is
    // dropped.
    Choose(d, {"DISK10700", "DISK10800"});
    EXPECT_EQ(Text(d, id::kInfo),
              "Unit D9 is 9.10 GB.  You must select a minimum of two disks with at least this capacity. ");
    EXPECT_TRUE(d.GetDlgItem(id::kAdd)->IsWindowEnabled());
    Select(List(d, id::kSelected), "DISK10800");
    Click(d, id::kRemove);
    Choose(d, {"DISK10500"});
    // Two disks count twice the smaller: 8.2 GB still.
    EXPECT_TRUE(d.GetDlgItem(id::kAdd)->IsWindowEnabled());
    // DISK10500 and DISK20500 give 12.29 GB, which is twice the smaller disk and more than 9.10
    // GB.
    Choose(d, {"DISK20500"});
    EXPECT_EQ(Text(d, id::kInfo),
              "You have selected a capacity of 12.29 GB.  This satisfies the capacity requirement for the snapshot.");
    SavePicture(d, "create_snapshot_disks.png");
    // Going back to jbod clears the selection. Only the larger disks are listed, since the small
    // DISK10700 and DISK10800 cannot hold D9 alone.
    Click(d, id::kJbod);
    EXPECT_TRUE(ListNames(List(d, id::kSelected)).empty());
    EXPECT_EQ(ListNames(List(d, id::kAvailable)),
              (Strings{"DISK10500", "DISK20500", "DISK30500", "DISK40500", "DISK50500", "DISK60500"}));
    Choose(d, {"DISK10500"});
    EXPECT_EQ(Text(d, id::kInfo), "You have reached your selection limit of 1.");
    Click(d, IDCANCEL);
  });
  RunCreateSnapshot("D9");
  EXPECT_TRUE(ChangeLines().empty());
}

// A refused password leaves the raid level as it was, its radio buttons with it.
TEST_F(CreateSnapshotDlgTest, ARefusedPasswordLeavesTheRaidLevelAndItsButtonsAsTheyWere) {
  script_.Expect(vessaview::IDD_CREATE_SNAPSHOT, [&](CDialog& d) {
    const Strings available = ListNames(List(d, id::kAvailable));
    // This test grants no modify access, so changing the raid level prompts for a password.
    // Answering with nullptr refuses it.
    ui_.ExpectPassword(nullptr);
    Click(d, id::kStripeset);
    EXPECT_EQ(Item<CButton>(d, id::kJbod).GetCheck(), BST_CHECKED);
    EXPECT_EQ(Item<CButton>(d, id::kStripeset).GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(ListNames(List(d, id::kAvailable)), available);
    Click(d, IDCANCEL);
  });
  RunCreateSnapshot("D9");
  EXPECT_TRUE(ChangeLines().empty());
}

// D105 is on the D100 to D199 port while D9 is on D0 to D99. D1 is refused with a box that names
// it.
TEST_F(CreateSnapshotDlgTest, ALunIdOnTheOtherPortOrInUseIsRefused) {
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_CREATE_SNAPSHOT, [&](CDialog& d) {
    Choose(d, {"DISK10500"});
    Type(d, id::kLunId, "D105");
    ui_.ExpectBox(
        "Both the LUN being snapshotted and the LUN becoming the snapshot must be \n"
        "on the same port.  That is, both LUN Id's must either be D0 to D99 or both must be D100 to D199",
        IDOK);
    Click(d, IDOK);
    Type(d, id::kLunId, "D1");
    ui_.ExpectBoxContaining("D1", IDOK);
    Click(d, IDOK);
    Click(d, IDCANCEL);
  });
  RunCreateSnapshot("D9");
  EXPECT_TRUE(ChangeLines().empty());
}

// The stripeset is built before the snapshot line fails and is kept. The retry picks the existing
// DVGRPT0, so no add st line is sent again.
TEST_F(CreateSnapshotDlgTest, AFailedSnapshotLineReadsBackTheBuiltSetForTheNextTry) {
  endpoint_.Inject("add snapshot_unit", "Error 9320: no snapshot\r\n");
  GrantModifyAccess();
  script_.Expect(vessaview::IDD_CREATE_SNAPSHOT, [&](CDialog& d) {
    Click(d, id::kStripeset);
    Choose(d, {"DISK10500", "DISK20500"});
    Type(d, id::kLunId, "D12");
    ui_.ExpectBoxContaining("Error 9320", IDOK);
    Click(d, IDOK);
    EXPECT_EQ(ReReads(), 1);
    EXPECT_TRUE(LockFree());
    // Drops the first attempt's lines so ChangeLines shows only the retry.
    endpoint_.ClearLines();
    Choose(d, {"DVGRPT0"});
    EXPECT_EQ(Text(d, id::kInfo),
              "You have selected an existing stripeset.\nThis satisfies the capacity requirement for the snapshot.");
    Click(d, IDOK);
  });
  RunCreateSnapshot("D9");
  EXPECT_EQ(ChangeLines(), (Strings{"init DVGRPT0", "add snapshot_unit D12 DVGRPT0 D9"}));
  EXPECT_EQ(SnapshotOf("D12"), "D9");
}

}  // namespace
}  // namespace vrel::test
