// The view updater over models parsed from the simulated controller's replies: the list
// rows with their prefixes, images and columns, the captions, every device and controller
// slot, the highlight of a unit's devices, the capacity texts and the status roll-up.
#include <gtest/gtest.h>

#include <string>

#include "applet/view/MainStatusBar.h"
#include "tests/support/view/ViewFixture.h"
#include "applet/view/ViewUpdater.h"
#include "model/Lookups.h"
#include "applet/physical/SlotCodes.h"

namespace {

using vrel::sim::DefaultSubsystem;
using vrel::sim::SimSubsystem;
using vrel::test::ParseSubsystem;
using vrel::test::RowNames;

using Strings = std::vector<std::string>;
// Slot state of a device slot that holds no device; the tests count slots against it.
constexpr long kEmptyDevice = 0x10001;

// Location code of a device slot: ports count from 1 and each port takes 256 codes. Example: port
// 4, target 3 gives 0x10000 + 3 * 256 + 3 = 0x10303.
long Device(int port, int target) { return 0x10000 + (port - 1) * 256 + target; }

class ViewUpdaterTest : public ::testing::Test {
 protected:
  // Parses the simulated subsystem's replies into data_, which owns the records; model_ points
  // into it and stays valid only while data_ holds them.
  void Load(const SimSubsystem& subsystem) {
    data_ = ParseSubsystem(subsystem);
    model_ = data_->GetRecord();
  }
  void Refresh() {
    // A cabinet file is written and loaded before each refresh, so the slots are filled against
    // the cabinet layout.
    form_.physical_view.SetDefinitionFile(form_.WriteCabinetFile());
    updater_.RefreshViews(model_);
  }
  // Columns of the row of a unit: shown name, state, capacity, RAID level, and the image.
  struct Row {
    std::string name, state, capacity, raid;
    int image;
    friend bool operator==(const Row&, const Row&) = default;
  };
  // The row is found by unit name, not by shown text, because shown names carry prefixes; a
  // missing unit fails the check and gives an empty Row.
  Row RowOfUnit(const char* unit) {
    const int row = form_.panes.FindUnitRow(unit);
    EXPECT_GE(row, 0) << unit;
    if (row < 0) return {};
    LVITEM item;
    // Only the image index is asked for, so the mask is LVIF_IMAGE alone.
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    form_.virtual_disks.GetItem(&item);
    const CListCtrl& list = form_.virtual_disks;
    return {list.GetItemText(row, 0).Str(), list.GetItemText(row, 1).Str(), list.GetItemText(row, 2).Str(),
            list.GetItemText(row, 3).Str(), item.iImage};
  }
  CStoragesetRecord& Set(const char* name) {
    int type = 0, state = 0;
    // GetStoragesetType finds the set by name and also fills type and state, which are not used
    // here; the index it returns picks the record.
    return *model_->Storageset(GetStoragesetType(model_, name, type, state));
  }
  CString Caption(CWnd& caption) {
    CString text;
    caption.GetWindowText(text);
    return text;
  }

  vrel::test::ScriptedUi ui_;
  vrel::test::ViewForm form_;
  std::unique_ptr<CSubsystemData> data_;
  CSubsystemRecord* model_ = nullptr;
  CViewUpdater updater_;
};

TEST_F(ViewUpdaterTest, DefaultSubsystemFillsBothListsAndTheCaptions) {
  Load(DefaultSubsystem());
  Refresh();
  // Newest first: each row goes in at the top. D3, the association's log unit, is left out.
  EXPECT_EQ(RowNames(form_.virtual_disks), (Strings{"sD10", "D9", "D8", "D7", "D5", "D4", "D2", "RcD1"}));
  struct Case {
    const char* unit;
    Row row;
  };
  // Base images in these cases: 4 for striped parity, 0 for striping, 2 for a striped mirror set
  // and 5 for a single disk; the Good state adds nothing to the base.
  const Case cases[] = {
      {"D1", {"RcD1", "Good", "18.20 GB", "Striped Parity (RAID3/5)", 4}},
      {"D2", {"D2", "Good", "18.20 GB", "Striping (RAID0)", 0}},
      {"D4", {"D4", "Good", "18.20 GB", "Striped Mirror Set (RAID0+1)", 2}},
      {"D5", {"D5", "Good", "18.20 GB", "Striping (RAID0) Concatenation", 0}},
      {"D7", {"D7", "Good", "4.10 GB", "Single Disk (JBOD)", 5}},
      {"D10", {"sD10", "Good", "9.10 GB", "Single Disk (JBOD)", 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowOfUnit(c.unit), c.row) << c.unit;
  EXPECT_EQ(Caption(form_.virtual_disk_caption), "Virtual disks (8):");
  EXPECT_EQ(Caption(form_.device_caption), "Devices (17):");
  EXPECT_EQ(RowNames(form_.associations), (Strings{"AS1"}));
  EXPECT_EQ(Caption(form_.association_caption), "Associations (1):");
  // No row is in a bad state, so the flag read by the roll-up is clear.
  EXPECT_FALSE(updater_.HasVirtualDiskNotGood());
  // One refresh repaints the view once, leaves no wait cursor behind and shows no box.
  EXPECT_EQ(form_.host.view_repaints, 1);
  EXPECT_EQ(ui_.WaitCursorDepth(), 0);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(ViewUpdaterTest, EverySlotShowsItsDeviceOrController) {
  Load(DefaultSubsystem());
  Refresh();
  CPhysicalView& view = form_.physical_view;
  // Members of good sets are good, the spare is a spare, and the rest of the 96 are empty.
  EXPECT_EQ(view.GetSlotState(Device(1, 0)), 0x10000);
  EXPECT_EQ(view.GetSlotState(Device(3, 3)), 0x10000) << "the partitioned single disk";
  EXPECT_EQ(view.GetSlotState(Device(4, 3)), 0x10005);
  int empty = 0;
  for (int port = 1; port <= 6; ++port) {
    // Ports 1 to 6 with targets 0 to 15 give 96 device slots.
    for (int target = 0; target < 16; ++target) empty += view.GetSlotState(Device(port, target)) == kEmptyDevice;
  }
  // 17 devices take slots, so 96 - 17 = 79 stay empty.
  EXPECT_EQ(empty, 96 - 17);
  // THIS (SCSI id 7 on an VRC80 family) is the bottom controller, OTHER (6) the top.
  EXPECT_EQ(view.GetSlotState(vrel::physical::kBottomController), 0x50000);
  EXPECT_EQ(view.GetSlotState(vrel::physical::kTopController), 0x50000);
  ASSERT_NE(form_.host.palette, nullptr);
  // A refresh with a definition file takes from the host a palette that has entries.
  EXPECT_GT(form_.host.palette->GetEntryCount(), 0);
}

TEST_F(ViewUpdaterTest, DeviceStatesFollowTheirSetsAndUsers) {
  Load(DefaultSubsystem());
  CStoragesetRecord& raid = Set("R1");
  raid.member_states[1].value = "RECONSTRUCTING";  // the only member in that state
  CStoragesetRecord& stripes = Set("S1");
  stripes.member_states[0].value = "COPYING";
  // Four edits, four slots: the rebuilt R1 member, the copying S1 member, a bad device and a
  // device with no user each get their own state.
  model_->Device(FindDeviceByName(model_, "DISK30100"))->Value(CDeviceRecord::kStatus) = "bad";
  CDeviceRecord& free = *model_->Device(FindDeviceByName(model_, "DISK50300"));
  free.Value(CDeviceRecord::kUsedByNum) = "0";
  Refresh();
  CPhysicalView& view = form_.physical_view;
  EXPECT_EQ(view.GetSlotState(Device(2, 0)), 0x10004);
  EXPECT_EQ(view.GetSlotState(Device(1, 1)), 0x10004);
  EXPECT_EQ(view.GetSlotState(Device(3, 1)), 0x10002);
  EXPECT_EQ(view.GetSlotState(Device(5, 3)), 0x10003);
  // Two members reconstructing: neither is shown as the one being rebuilt.
  raid.member_states[2].value = "RECONSTRUCTING";
  // UpdateDeviceSlots refreshes the slots alone, without refilling the list.
  updater_.UpdateDeviceSlots(model_);
  EXPECT_EQ(view.GetSlotState(Device(2, 0)), 0x10000);
}

TEST_F(ViewUpdaterTest, WithoutDefinitionFileEverySlotStaysEmpty) {
  Load(DefaultSubsystem());
  // An empty definition path leaves no layout: every device slot reads empty, the bottom
  // controller slot reads 0x50001 and no palette is taken.
  form_.physical_view.SetDefinitionFile("");
  updater_.UpdateDeviceSlots(model_);
  EXPECT_EQ(form_.physical_view.GetSlotState(Device(1, 0)), kEmptyDevice);
  EXPECT_EQ(form_.physical_view.GetSlotState(vrel::physical::kBottomController), 0x50001);
  EXPECT_EQ(form_.host.palettes_taken, 0);
}

TEST_F(ViewUpdaterTest, SingleControllerShowsAnEmptySlotBesideIt) {
  SimSubsystem subsystem = DefaultSubsystem();
  subsystem.dual = false;
  Load(subsystem);
  Refresh();
  // With dual cleared the model holds one controller, so only the bottom slot is filled.
  ASSERT_EQ(model_->controller_count, 1);
  EXPECT_EQ(form_.physical_view.GetSlotState(vrel::physical::kBottomController), 0x50000);
  EXPECT_EQ(form_.physical_view.GetSlotState(vrel::physical::kTopController), 0x50001);
}

TEST_F(ViewUpdaterTest, ControllerSlotsByFamilyScsiIdAndStatus) {
  struct Case {
    const char* family;
    const char* this_id;
    const char* this_status;
    long bottom;
    long top;
  };
  // Each row gives family, THIS SCSI id, THIS status, then the expected bottom and top states;
  // under family 80 a failed THIS marks the bottom slot, under family 70 the same id and status
  // mark the top one.
  const Case cases[] = {
      {"80", "7", "good", 0x50000, 0x50000},
      {"80", "6", "good", 0x50000, 0x50000},
      {"70", "7", "bad", 0x50000, 0x50002},
      {"80", "7", "bad", 0x50002, 0x50000},
      {"80", "", "good", 0x50002, 0x50000},  // good without a SCSI id counts as failed
  };
  Load(DefaultSubsystem());
  form_.physical_view.SetDefinitionFile(form_.WriteCabinetFile());
  for (const Case& c : cases) {
    // Controller 0 is THIS; the other controller gets whichever of 6 and 7 THIS does not use, so
    // the two ids never match.
    CControllerRecord& self = *model_->Controller(0);
    self.Value(CControllerRecord::kFamily) = c.family;
    self.Value(CControllerRecord::kScsiId) = c.this_id;
    self.Value(CControllerRecord::kStatus) = c.this_status;
    model_->Controller(1)->Value(CControllerRecord::kScsiId) = std::string(c.this_id) == "6" ? "7" : "6";
    updater_.UpdateDeviceSlots(model_);
    EXPECT_EQ(form_.physical_view.GetSlotState(vrel::physical::kBottomController), c.bottom) << c.family << c.this_id << c.this_status;
    EXPECT_EQ(form_.physical_view.GetSlotState(vrel::physical::kTopController), c.top) << c.family << c.this_id << c.this_status;
  }
}

TEST_F(ViewUpdaterTest, SetStatesGiveTheRowStatesAndTheNotGoodFlag) {
  struct Case {
    const char* set;
    const char* set_state;
    const char* member_state;  // of every member; null leaves them
    const char* unit;
    const char* shown;
    int image;
    bool not_good;
    const char* rewritten;  // the set's state value afterwards
  };
  // The image is the type's base plus an offset for the shown state: 6 reduced, 12 reconstructing,
  // 18 failed, 24 initializing. Example: D1 on R1 in REDUCED gives 4 + 6 = 10; an unknown state
  // such as SOMETHING shows as Good with the bare base.
  const Case cases[] = {
      {"R1", "REDUCED", nullptr, "D1", "Reduced", 4 + 6, true, "REDUCED"},
      {"R1", "INOPERATIVE", nullptr, "D1", "Failed", 4 + 18, true, "INOPERATIVE"},
      {"R1", "INITIALIZING", nullptr, "D1", "Initializing", 4 + 24, false, "INITIALIZING"},
      {"R1", "RECONSTRUCT", "RECONSTRUCTING", "D1", "Initializing", 4 + 24, false, "INITIALIZING"},
      {"R1", "RECONSTRUCT", nullptr, "D1", "Reconstructing", 4 + 12, true, "RECONSTRUCT"},
      {"R1", "SOMETHING", nullptr, "D1", "Good", 4, false, "SOMETHING"},
      {"S1", "RECONSTRUCTING", "NORMALIZING", "D2", "Reconstructing", 12, true, "RECONSTRUCTING"},
      // raid10 from its mirrorsets.
      {"M2", "REDUCED", nullptr, "D4", "Reduced", 2 + 6, true, "REDUCED"},
      {"M2", "RECONSTRUCTING", nullptr, "D4", "Reconstructing", 2 + 12, true, "RECONSTRUCTING"},
      {"M2", "COPYING", "NORMALIZING", "D4", "Initializing", 2 + 24, false, "COPYING"},
      {"M3", "INOPERATIVE", nullptr, "D4", "Failed", 2 + 18, true, "INOPERATIVE"},
      // A concatenation of stripesets: a rebuilding member set shows as initializing.
      {"S3", "RECONSTRUCT", nullptr, "D5", "Initializing", 0 + 24, true, "RECONSTRUCT"},
  };
  for (const Case& c : cases) {
    // Each case reloads the default subsystem, so edits and rewritten states from the previous
    // case do not carry over.
    Load(DefaultSubsystem());
    CStoragesetRecord& set = Set(c.set);
    set.Value(CStoragesetRecord::kState) = c.set_state;
    if (c.member_state) {
      // When the case gives a member state, every member of the set is overwritten with it.
      for (CFieldPair& state : set.member_states) state.value = c.member_state;
    }
    updater_.FillVirtualDiskList(model_);
    Row row = RowOfUnit(c.unit);
    EXPECT_EQ(row.state, c.shown) << c.set << " " << c.set_state;
    EXPECT_EQ(row.image, c.image) << c.set << " " << c.set_state;
    EXPECT_EQ(updater_.HasVirtualDiskNotGood(), c.not_good) << c.set << " " << c.set_state;
    // The fill may write a new state into the model: R1 in RECONSTRUCT with every member
    // RECONSTRUCTING becomes INITIALIZING, while the other cases keep their state.
    EXPECT_EQ(set.Value(CStoragesetRecord::kState), c.rewritten) << c.set << " " << c.set_state;
  }
}

TEST_F(ViewUpdaterTest, MirrorsetReconstructingWithANormalizingMemberBecomesInitializing) {
  SimSubsystem subsystem = DefaultSubsystem();
  subsystem.associations[0].log_unit.clear();  // lists D3, the unit on mirrorset M1
  // With the log unit cleared, D3 is no longer left out, so its row can be read.
  Load(subsystem);
  CStoragesetRecord& mirror = Set("M1");
  mirror.Value(CStoragesetRecord::kState) = "RECONSTRUCTING";
  // One NORMALIZING member here is enough for the set to be rewritten to INITIALIZING and to count
  // as good.
  mirror.member_states[1].value = "NORMALIZING";
  updater_.FillVirtualDiskList(model_);
  EXPECT_EQ(RowOfUnit("D3").state, "Initializing");
  EXPECT_EQ(mirror.Value(CStoragesetRecord::kState), "INITIALIZING");
  EXPECT_FALSE(updater_.HasVirtualDiskNotGood());
  // The same members in "RECONSTRUCT" keep the mirrorset reconstructing.
  mirror.Value(CStoragesetRecord::kState) = "RECONSTRUCT";
  mirror.member_states[1].value = "RECONSTRUCTING";
  mirror.member_states[0].value = "RECONSTRUCTING";
  updater_.FillVirtualDiskList(model_);
  EXPECT_EQ(RowOfUnit("D3").state, "Reconstructing");
}

TEST_F(ViewUpdaterTest, UnitsLeftOutOfTheListAndCount) {
  Load(DefaultSubsystem());
  // A unit on a tape device and a unit used by a CD-ROM are both left out of the virtual disk
  // list.
  model_->Unit(FindUnitByName(model_, "D8"))->Value(CUnitRecord::kUses) = "TAPE100";
  model_->Unit(FindUnitByName(model_, "D9"))->Value(CUnitRecord::kUsedBy) = "CDROM";
  // A unit whose device is gone is skipped; the fill goes on to the units after it.
  model_->Unit(FindUnitByName(model_, "D7"))->Value(CUnitRecord::kUses) = "DISK99900";
  updater_.FillVirtualDiskList(model_);
  // Eight rows less D9, D8 and D7 leave five, and the caption counts the rows; the device caption
  // still counts all 17 devices.
  EXPECT_EQ(RowNames(form_.virtual_disks), (Strings{"sD10", "D5", "D4", "D2", "RcD1"}));
  EXPECT_EQ(Caption(form_.virtual_disk_caption), "Virtual disks (5):");
  EXPECT_EQ(Caption(form_.device_caption), "Devices (17):");
}

TEST_F(ViewUpdaterTest, FailedSingleDiskAndFailsafeLockedRemoteCopyUnit) {
  Load(DefaultSubsystem());
  // DISK50300 is the disk under D9; once bad, the row shows Failed with image 5 + 18 and the
  // not-good flag is set.
  model_->Device(FindDeviceByName(model_, "DISK50300"))->Value(CDeviceRecord::kStatus) = "bad";
  updater_.FillVirtualDiskList(model_);
  EXPECT_EQ(RowOfUnit("D9").state, "Failed");
  EXPECT_EQ(RowOfUnit("D9").image, 5 + 18);
  EXPECT_TRUE(updater_.HasVirtualDiskNotGood());

  Load(DefaultSubsystem());
  // A failsafe locked unit shows Failed, here on D1's parity base: 4 + 18.
  model_->Unit(FindUnitByName(model_, "D1"))->Value(CUnitRecord::kState) = "failsafe locked";
  updater_.FillVirtualDiskList(model_);
  EXPECT_EQ(RowOfUnit("D1").state, "Failed");
  EXPECT_EQ(RowOfUnit("D1").image, 4 + 18);
}

TEST_F(ViewUpdaterTest, RowsKeepTheirUnitWhateverItsNameBeginsWith) {
  // Units whose own names begin with the display prefixes.
  SimSubsystem subsystem = DefaultSubsystem();
  // The simulated units are renamed so that their own names begin with the t, Rc and s prefixes.
  subsystem.units[7].name = "t9";
  subsystem.units[5].name = "Rc7";
  subsystem.units[6].name = "s8";
  Load(subsystem);
  updater_.FillVirtualDiskList(model_);
  for (const char* unit : {"t9", "Rc7", "s8", "D1"}) {
    const int row = form_.panes.FindUnitRow(unit);
    ASSERT_GE(row, 0) << unit;
    // RowUnit gives back the real unit name, so a name that already starts with a prefix is
    // neither trimmed nor mistaken for another unit.
    EXPECT_EQ(form_.panes.RowUnit(row), unit);
  }
  EXPECT_EQ(form_.virtual_disks.GetItemText(form_.panes.FindUnitRow("t9"), 0), "t9");
  // A unit named t9 is shown under its own name, while D1 still gains its Rc prefix.
  EXPECT_EQ(form_.virtual_disks.GetItemText(form_.panes.FindUnitRow("D1"), 0), "RcD1");
  // A row past the end gives an empty name.
  EXPECT_EQ(form_.panes.RowUnit(99), "");
}

TEST_F(ViewUpdaterTest, HighlightMembersLightsTheDevicesUnderAUnit) {
  Load(DefaultSubsystem());
  Refresh();
  CPhysicalView& view = form_.physical_view;
  // Collects the lit slots in port-then-target order, the order the expected lists are written in.
  auto lit = [&] {
    std::vector<long> on;
    for (int port = 1; port <= 6; ++port) {
      for (int target = 0; target < 16; ++target) {
        if (view.IsHighlighted(Device(port, target))) on.push_back(Device(port, target));
      }
    }
    return on;
  };
  struct Case {
    const char* unit;
    std::vector<long> devices;
  };
  const Case cases[] = {
      {"D1", {Device(1, 0), Device(2, 0), Device(3, 0)}},
      {"D4", {Device(1, 2), Device(2, 2), Device(3, 2), Device(4, 2)}},  // raid10 through its mirrorsets
      {"D5", {Device(1, 3), Device(2, 3)}},                              // a concatenation of a stripeset
      {"D9", {Device(5, 3)}},                                            // a single disk
      {"NOSUCHUNIT", {}},
  };
  for (const Case& c : cases) {
    // TRUE replaces earlier highlights: each case sees only its own unit's devices, and an unknown
    // unit lights none.
    updater_.HighlightMembers(c.unit, model_, TRUE);
    EXPECT_EQ(lit(), c.devices) << c.unit;
  }
  updater_.HighlightMembers("D9", model_, TRUE);
  updater_.HighlightMembers("D1", model_, FALSE);
  // FALSE adds to what is lit: D9's one device plus D1's three gives 4.
  EXPECT_EQ(lit().size(), 4u);
}

TEST(FormatCapacityTest, DecimalUnitsOfBlocks) {
  struct Case {
    const char* blocks;
    const char* text;
  };
  // Capacity is blocks times 512 bytes in decimal steps of 1000 with two decimals: 2048 * 512 =
  // 1048576 gives 1.05 MB, 1953 * 512 = 999936 stays 999.94 KB, and past TB the unit is UK. Only
  // leading digits count, so 12abc is 12 blocks, 6144 bytes, 1e400 is 1 block, and inf or an empty
  // text is 0.
  const Case cases[] = {
      {"1", "512.00 Bytes"},     {"2048", "1.05 MB"},        {"1953", "999.94 KB"},
      {"0", "0.00 Bytes"},       {"35546000", "18.20 GB"},   {"4000000000", "2.05 TB"},
      {"4000000000000", "2.05 UK"}, {"", "0.00 Bytes"},      {"12abc", "6.14 KB"},
      {"-5", "-2560.00 Bytes"},  {"1e400", "512.00 Bytes"},  {"inf", "0.00 Bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(CViewUpdater::FormatCapacity(c.blocks), c.text) << c.blocks;
}

// Counts whose bytes overflow a double end at once with a text of their own.
TEST(FormatCapacityTest, CountsBeyondADouble) {
  // Overflowing counts give the bare text UK. Example: 1 followed by 306 zeros is 1e306, a finite
  // double, but 1e306 * 512 passes the largest double, about 1.8e308.
  const struct {
    std::string blocks;
    const char* text;
  } cases[] = {
      {"1" + std::string(400, '0'), "UK"},
      {"1" + std::string(306, '0'), "UK"},  // finite, but not once times 512
      {"-1" + std::string(400, '0'), "UK"},
      {"9" + std::string(400, '9') + ".5", "UK"},
  };
  for (const auto& c : cases) EXPECT_EQ(CViewUpdater::FormatCapacity(c.blocks.c_str()), c.text) << c.blocks.size();
  // The largest finite count still ends, well past the named units.
  EXPECT_TRUE(CViewUpdater::FormatCapacity(("1" + std::string(300, '0')).c_str()).Find(" UK") > 0);
}

TEST(DeviceKindCodeTest, ByTypeValue) {
  // The type value must match exactly: a capitalised Disk gives -1.
  EXPECT_EQ(CViewUpdater::GetDeviceKindCode("disk"), 0x10000);
  EXPECT_EQ(CViewUpdater::GetDeviceKindCode("tape"), 0x20000);
  EXPECT_EQ(CViewUpdater::GetDeviceKindCode("cdrom"), 0x30000);
  EXPECT_EQ(CViewUpdater::GetDeviceKindCode("Disk"), -1);
}

class StatusRollUpTest : public ViewUpdaterTest {
 protected:
  void SetUp() override {
    // Each pane's icon is set from its index before every test, so no icon left by another test
    // carries in; the default subsystem is loaded after.
    for (int pane = 0; pane < CMainStatusBar::kStatusPaneCount; ++pane) {
      CMainStatusBar::SetStatusIcon(static_cast<CMainStatusBar::StatusPane>(pane), pane);
    }
    Load(DefaultSubsystem());
  }
  void Battery(int controller, const char* charge, const char* warning) {
    // Sets the charge and warning texts of one controller's cache battery.
    model_->Controller(controller)->Value(CControllerRecord::kBatteryCharge) = charge;
    model_->Controller(controller)->Value(CControllerRecord::kBatteryWarning) = warning;
  }
  static int Icon(CMainStatusBar::StatusPane pane) { return CMainStatusBar::GetStatusIcon(pane); }
};

TEST_F(StatusRollUpTest, DigitsSetTheEnvironmentIcons) {
  // With no battery or disk problem the string comes back unchanged and only the icons follow it;
  // in these cases index 2 drives power, 3 the fan and 5 the temperature, with 1 meaning warning.
  EXPECT_EQ(updater_.RollUpStatus(model_, "00100100000"), "00100100000");
  EXPECT_EQ(Icon(CMainStatusBar::kPowerSupply), CMainStatusBar::kPowerWarning);
  EXPECT_EQ(Icon(CMainStatusBar::kFan), CMainStatusBar::kFanGood);
  EXPECT_EQ(Icon(CMainStatusBar::kTemperature), CMainStatusBar::kTemperatureWarning);
  EXPECT_EQ(Icon(CMainStatusBar::kCacheBattery), CMainStatusBar::kBatteryGood);
  // Another character leaves an icon as it was.
  updater_.RollUpStatus(model_, "00x1x0");
  EXPECT_EQ(Icon(CMainStatusBar::kPowerSupply), CMainStatusBar::kPowerWarning);
  EXPECT_EQ(Icon(CMainStatusBar::kFan), CMainStatusBar::kFanWarning);
}

TEST_F(StatusRollUpTest, ShortOrEmptyStringsChangeNoIcon) {
  CMainStatusBar::SetStatusIcon(CMainStatusBar::kPowerSupply, CMainStatusBar::kPowerWarning);
  // Strings of up to two characters come back unchanged and change no icon.
  for (const char* status : {"", "1", "11"}) {
    EXPECT_EQ(updater_.RollUpStatus(model_, status), status);
    EXPECT_EQ(Icon(CMainStatusBar::kPowerSupply), CMainStatusBar::kPowerWarning) << status;
    EXPECT_EQ(Icon(CMainStatusBar::kFan), CMainStatusBar::kFanGood) << status;
    EXPECT_EQ(Icon(CMainStatusBar::kTemperature), CMainStatusBar::kTemperatureGood) << status;
  }
  // Four digits reach the power supply and the fan, not the temperature.
  updater_.RollUpStatus(model_, "0001");
  EXPECT_EQ(Icon(CMainStatusBar::kPowerSupply), CMainStatusBar::kPowerGood);
  EXPECT_EQ(Icon(CMainStatusBar::kFan), CMainStatusBar::kFanWarning);
  EXPECT_EQ(Icon(CMainStatusBar::kTemperature), CMainStatusBar::kTemperatureGood);
}

TEST_F(StatusRollUpTest, BatteryWarningsRaiseTheStringOnce) {
  struct Case {
    const char* charge0;
    const char* warning0;
    const char* charge1;
    const char* warning1;
    const char* agent;
    const char* reported;
    int icon;
  };
  const Case cases[] = {
      {"FULLY CHARGED", "", "fully charged", "", "00000000000", "00000000000", CMainStatusBar::kBatteryGood},
      {"LESS THAN 50%", "", "MORE THAN 90%", "", "00000000000", "10001000000", CMainStatusBar::kBatteryWarning},
      {"", "WARNING low", "FULLY CHARGED", "", "00000000000", "10001000000", CMainStatusBar::kBatteryWarning},
      // Once failed, a warning on the other controller keeps the failed picture.
      {"", "DANGER expired", "LESS THAN", "", "00000000000", "10001000000", CMainStatusBar::kBatteryFailed},
      {"FULLY CHARGED", "", "", "DANGER", "00000000000", "10001000000", CMainStatusBar::kBatteryFailed},
      // Short strings are padded up to the raised position; longer ones keep their tail.
      {"LESS THAN", "", "", "", "00", "10001", CMainStatusBar::kBatteryWarning},
      {"LESS THAN", "", "", "", "0000000000000", "1000100000000", CMainStatusBar::kBatteryWarning},
  };
  for (const Case& c : cases) {
    // The battery icon is reset to good before each case, so a failed icon can only come from that
    // case's own inputs.
    CMainStatusBar::SetStatusIcon(CMainStatusBar::kCacheBattery, CMainStatusBar::kBatteryGood);
    Battery(0, c.charge0, c.warning0);
    Battery(1, c.charge1, c.warning1);
    EXPECT_EQ(updater_.RollUpStatus(model_, c.agent), c.reported) << c.charge0 << c.warning0 << c.agent;
    EXPECT_EQ(Icon(CMainStatusBar::kCacheBattery), c.icon) << c.charge0 << c.warning0 << c.agent;
  }
}

TEST_F(StatusRollUpTest, VirtualDiskNotGoodRaisesPositionsZeroAndTen) {
  Set("R1").Value(CStoragesetRecord::kState) = "REDUCED";
  updater_.FillVirtualDiskList(model_);
  // A not-good disk raises indices 0 and 10; a one-character string is padded to eleven characters
  // so that index 10 exists.
  EXPECT_EQ(updater_.RollUpStatus(model_, "00000000000"), "10000000001");
  EXPECT_EQ(updater_.RollUpStatus(model_, "0"), "10000000001");
}

TEST_F(StatusRollUpTest, NoReportWithoutAnAgentConnection) {
  // Without a connection the report stops before the status bar, so it is never repainted.
  form_.host.connection = nullptr;
  updater_.ReportSubsystemStatus();
  EXPECT_EQ(form_.host.status_bar_repaints, 0);
}

}  // namespace
