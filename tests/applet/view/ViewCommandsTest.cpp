// The view's change commands through the frame's command routing, against the simulated
// controller behind the simulated agent: the exact CLI lines, the boxes, the lock and the
// one re-read after any accepted line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "applet/physical/DefinitionFile.h"
#include "applet/physical/PhysicalView.h"
#include "applet/physical/SlotCodes.h"
#include "applet/resources/Resource.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/AppletView.h"
#include "applet/view/DeleteVirtualDiskDlg.h"
#include "applet/view/MainStatusBar.h"
#include "applet/view/RefreshSchedule.h"
#include "applet/view/ViewUpdater.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestHooks.h"
#include "sim/agent/ServedSubsystems.h"
#include "tests/support/applet/AppletFixture.h"
#include "tests/support/ui/RecordingCmdUI.h"

namespace vrel::test {
namespace {

using namespace vessaview;
using Strings = std::vector<std::string>;

class ViewCommandsTest : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    physical::WriteDefinitionFile(ProgramFolder() + "/Physical.def", physical::DefaultCabinet());
    physical::WriteDefinitionFile(ProgramFolder() + "/Grid.def", physical::DefaultGrid());
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
    view_ = dynamic_cast<CAppletView*>(frame_->GetActiveView());
    ASSERT_NE(view_, nullptr);
  }
  // The start from the command line and the views' first fill.
  void Connect(sim::AgentOptions options = {}) {
    StartAgent(options);
    app_.SetCommandLine("-n 127.0.0.1 SIM1");
    ASSERT_NE(frame_->ConnectSubsystem(-1, "", "", "", "", "0", 0, 0, 0, 0), nullptr);
    app_.SetCabinetView();
    CViewUpdater updater;
    updater.SetDefinitionFile(app_.GetPhysicalDefinitionFile());
    updater.RefreshViews(Model());
    ui_.ExpectPassword("");
    ASSERT_EQ(frame_->GetConnection()->CheckModifyAccess(), 0);
    Mark();
  }
  CSubsystemRecord* Model() { return frame_->GetConnection()->GetSubsystemRecord(); }
  // A device the controller has, that nothing uses (users: its holders).
  void AddSimDevice(int port, int target, Strings users = {}) {
    sim::SimDevice device = controller_.Config().devices[0];
    device.port = port;
    device.target = target;
    device.name = "DISK" + std::to_string(port) + std::to_string(target / 10) + std::to_string(target % 10) + "00";
    device.users = users;
    device.partitions.clear();
    device.transportable = false;
    controller_.Config().devices.push_back(device);
  }
  // A copy of the first device inserted while the subsystem runs: the controller finds it
  // as DISK50000 at its next scan.
  void HotAddDevice() {
    sim::SimDevice device = controller_.Config().devices[0];
    device.port = 5;
    device.target = 0;
    device.name = "DISK50000";
    device.users.clear();
    controller_.Config().hot_added.push_back(device);
  }
  void Mark() { mark_ = controller_.ReceivedLines().size(); }
  // The lines sent since the mark, the full acquisitions' show commands left out.
  Strings Sent() {
    Strings lines;
    const Strings all = controller_.ReceivedLines();
    for (std::size_t i = mark_; i < all.size(); ++i) {
      if (all[i].rfind("sho ", 0) != 0 && all[i].rfind("show", 0) != 0 && all[i] != "clear_errors cli") {
        lines.push_back(all[i]);
      }
      if (all[i].rfind("show D", 0) == 0) lines.push_back(all[i]);
    }
    return lines;
  }
  // Full acquisitions since the mark.
  int ReReads() {
    const Strings all = controller_.ReceivedLines();
    return static_cast<int>(std::count(all.begin() + static_cast<long>(mark_), all.end(), "sho connection full"));
  }
  // The units by their rows, last row first (the order the deletion walks them).
  Strings ByRowFromLast(Strings units) {
    std::sort(units.begin(), units.end(), [&](const std::string& a, const std::string& b) {
      return view_->Panes().FindUnitRow(a.c_str()) > view_->Panes().FindUnitRow(b.c_str());
    });
    return units;
  }
  void Run(UINT id) { frame_->SendMessage(WM_COMMAND, id); }
  void SelectUnits(const Strings& units) {
    view_->VirtualDiskList().SetItemState(-1, 0, LVIS_SELECTED);
    for (const std::string& unit : units) {
      const int row = view_->Panes().FindUnitRow(unit.c_str());
      ASSERT_GE(row, 0) << unit;
      view_->VirtualDiskList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  void Highlight(std::vector<std::pair<int, int>> highlighted) {
    view_->VirtualDiskList().SetItemState(-1, 0, LVIS_SELECTED);
    for (int port = 1; port <= physical::kPorts; ++port) {
      for (int target = 0; target < physical::kTargets; ++target) {
        view_->PhysicalView().SetHighlight(physical::DeviceLocation(port, target), 0);
      }
    }
    for (const auto& [port, target] : highlighted) view_->PhysicalView().SetHighlight(physical::DeviceLocation(port, target), 1);
  }
  bool HasUnit(const char* name) { return FindUnitByName(Model(), name) >= 0; }
  // The popup of the selected virtual disk row: each item's text, "-" for a separator and
  // " (grey)" after a greyed item.
  Strings PopupItems() {
    Strings items;
    vrel::ui::SetPopupMenuHook([&items](CMenu& popup, POINT) {
      for (int position = 0; position < static_cast<int>(popup.GetMenuItemCount()); ++position) {
        const UINT id = popup.GetMenuItemID(position);
        CString text;
        popup.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        std::string item = id == 0 ? "-" : text.Str();
        if (id != 0 && (popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)) item += " (grey)";
        items.push_back(item);
      }
      return 0u;
    });
    NMHDR click{nullptr, static_cast<UINT_PTR>(IDC_VIRTUAL_DISK_LIST), NM_RCLICK};
    view_->SendMessage(WM_NOTIFY, IDC_VIRTUAL_DISK_LIST, reinterpret_cast<LPARAM>(&click));
    vrel::ui::SetPopupMenuHook(nullptr);
    return items;
  }
  bool LockFree() { return agent_->LockHolder(kSubsystem) == 0; }
  // What the command's update handler decides.
  bool Enabled(UINT id) {
    RecordingCmdUI cmd_ui;
    cmd_ui.m_nID = id;
    cmd_ui.DoUpdate(frame_, TRUE);
    return cmd_ui.enabled == TRUE;
  }

  CMainFrame* frame_ = nullptr;
  CAppletView* view_ = nullptr;
  std::size_t mark_ = 0;
};

TEST_F(ViewCommandsTest, CancelAtTheSecondVirtualDiskKeepsTheFirstDeletionAndReadsItBack) {
  Connect();
  // Single-disk units, asked from the last selected row to the first.
  const Strings order = ByRowFromLast({"D9", "D10", "D7"});
  SelectUnits(order);
  ui_.ExpectBox("Deleting Virtual Disk " + order[0] + ", continue?", IDYES, "Delete Virtual Disk");
  ui_.ExpectBox("Deleting Virtual Disk " + order[1] + ", continue?", IDCANCEL, "Delete Virtual Disk");
  Run(ID_DELETE);
  const Strings first_lines = order[0] == "D7" ? Strings{"delete D7", "destroy_partition DISK30300 partition=1",
                                                          "initialize DISK30300"}
                                               : Strings{"show " + order[0], "Delete " + order[0]};
  EXPECT_EQ(Sent(), first_lines);
  EXPECT_EQ(ReReads(), 1);
  EXPECT_FALSE(HasUnit(order[0].c_str()));
  EXPECT_TRUE(HasUnit(order[1].c_str()));
  EXPECT_TRUE(LockFree());
}

TEST_F(ViewCommandsTest, UnitsInUseAreRefusedWhileTheOthersAreAsked) {
  Connect();
  const std::map<std::string, std::string> boxes = {
      {"D2", "Unit D2 is being snapshotted at this time and cannot be deleted"},
      {"D4", "Deleting Virtual Disk D4, continue?"}};
  const Strings order = ByRowFromLast({"D2", "D4"});
  SelectUnits(order);
  for (const std::string& unit : order) ui_.ExpectBox(boxes.at(unit), unit == "D4" ? IDNO : IDOK, "Delete Virtual Disk");
  Run(ID_DELETE);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ReReads(), 0);
  EXPECT_TRUE(LockFree());
}

TEST_F(ViewCommandsTest, InitiatorOfARemoteCopySetDeletesWhatTheDialogSays) {
  Connect();
  const struct {
    int answer;
    bool refuse_set_deletion;
    Strings lines;
    bool unit_left;
  } kCases[] = {
      {CDeleteVirtualDiskDlg::kSkip, false, {}, true},
      {CDeleteVirtualDiskDlg::kDeleteRemoteCopySet, false, {"delete RC1"}, true},
      {CDeleteVirtualDiskDlg::kDeleteBoth, false, {"delete RC1", "show D1", "delete D1", "delete R1"}, false},
      // The disk stays when its remote copy set could not be deleted.
      {CDeleteVirtualDiskDlg::kDeleteBoth, true, {"delete RC1"}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    controller_.Config() = sim::DefaultSubsystem();
    controller_.Config().name = kSubsystem;
    if (c.refuse_set_deletion) {
      controller_.AddCommand({{"delete"}, [](sim::SimController&, const std::vector<std::string>&) {
                                return std::string("Error 9999: remote copy set busy\r\n");
                              }});
      ui_.ExpectBoxContaining("Error 9999", IDOK);
    }
    Run(ID_VIEW_REFRESH);
    SelectUnits({"D1"});
    Mark();
    ModalScript script;
    script.Expect(IDD_DELETE_VIRTUAL_DISK, [&](CDialog& dialog) { Click(dialog, c.answer); });
    Run(ID_DELETE);
    EXPECT_EQ(Sent(), c.lines);
    EXPECT_EQ(HasUnit("D1"), c.unit_left);
    EXPECT_EQ(ReReads(), c.lines.empty() || c.refuse_set_deletion ? 0 : 1);
  }
}

TEST_F(ViewCommandsTest, HighlightedDevicesAreDeletedByWhatUsesThem) {
  AddSimDevice(5, 0);
  AddSimDevice(6, 0, {"FAILEDSET"});
  for (sim::SimStorageset& set : controller_.Config().storagesets) {
    if (set.name == "FAILEDSET") set.members = {"DISK60000"};
  }
  Connect();
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> highlighted;
    Strings boxes;
    Strings lines;
    int rereads;
  } kCases[] = {
      {"unused", {{5, 0}}, {"Deleting device DISK50000, continue?"}, {"Delete DISK50000"}, 1},
      {"failedset",
       {{6, 0}},
       {"Remove device DISK60000 from FAILEDset?", "Delete device DISK60000, continue?"},
       {"Delete failedset DISK60000", "Delete DISK60000"},
       1},
      {"part of a set", {{1, 0}}, {"DISK10000 is part of another configuration."}, {}, 0},
      {"nothing", {}, {"Nothing selected to Delete!"}, {}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Highlight(c.highlighted);
    for (const std::string& box : c.boxes) ui_.ExpectBox(box, IDYES);
    Mark();
    Run(ID_DEVICE_DELETE);
    EXPECT_EQ(Sent(), c.lines);
    EXPECT_EQ(ReReads(), c.rereads);
    EXPECT_TRUE(LockFree());
  }
  EXPECT_LT(FindDeviceByName(Model(), "DISK50000"), 0);
  EXPECT_LT(FindDeviceByName(Model(), "DISK60000"), 0);
}

TEST_F(ViewCommandsTest, LostManagementAccessAtADeviceDeletionEndsTheCommandNotTheProgram) {
  AddSimDevice(5, 0);
  Connect();
  controller_.AddCommand({{"Delete", "DISK50000"}, [](sim::SimController&, const std::vector<std::string>&) {
                            return std::string("WARNING: Management access to the subsystem was lost\r\n");
                          }});
  Highlight({{5, 0}});
  ui_.ExpectBox("Deleting device DISK50000, continue?", IDYES);
  ui_.ExpectBoxContaining("The host management access to this connection has been lost.", IDOK);
  Run(ID_DEVICE_DELETE);
  EXPECT_EQ(ui_.Boxes().back().caption, "Lost Management Access to the Controller");
  EXPECT_EQ(Sent(), (Strings{"Delete DISK50000"}));
  EXPECT_TRUE(LockFree());
  EXPECT_NE(frame_->GetConnection(), nullptr);
}

// A deletion step without a usable reply shows the last error and ends the command: the next
// device is not asked about, the lock goes back, and with no line accepted nothing is read.
TEST_F(ViewCommandsTest, AnEmptyReplyToADeviceDeletionEndsTheCommandWithTheLastError) {
  AddSimDevice(5, 0);
  AddSimDevice(6, 0);
  Connect();
  // The connection says the communication failed and hands on an empty reply.
  controller_.AddCommand({{"Delete", "DISK50000"}, [](sim::SimController&, const std::vector<std::string>&) {
                            return std::string("Error: lost communication with subsystem\r\n");
                          }});
  Highlight({{5, 0}, {6, 0}});
  ui_.ExpectBox("Deleting device DISK50000, continue?", IDYES);
  ui_.ExpectBoxContaining("The connection to the subsystem has been lost.", IDOK);
  ui_.ExpectBox("Command Execution Error: [no usable reply came to \"Delete DISK50000\": the agent reported that the "
                "connection to the subsystem is lost]",
                IDOK, "Delete Device");
  Mark();
  Run(ID_DEVICE_DELETE);
  EXPECT_EQ(Sent(), (Strings{"Delete DISK50000"}));
  EXPECT_EQ(ReReads(), 0);
  EXPECT_TRUE(LockFree());
  EXPECT_NE(frame_->GetConnection(), nullptr);
}

// While the controller still scans, Add Devices reads again a few times, a second apart; when
// no read succeeds it initializes nothing and gives the lock back.
TEST_F(ViewCommandsTest, AddDevicesWithoutAFreshReadInitializesNothing) {
  Connect();
  HotAddDevice();
  controller_.AddCommand({{"sho", "this"}, [](sim::SimController&, const std::vector<std::string>&) {
                            return std::string();
                          }});
  ui_.ExpectBoxContaining("then press OK", IDOK);
  Mark();
  const std::uint64_t slept = ui_.SleptMs();
  Run(ID_DEVICE_ADD);
  const Strings sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "initialize DISK50000"), 0);
  EXPECT_EQ(sent.front(), "run config");
  EXPECT_GE(ui_.SleptMs() - slept, 5000u);
  EXPECT_TRUE(LockFree());
  EXPECT_NE(frame_->GetConnection(), nullptr);
}

TEST_F(ViewCommandsTest, RemoveMemberTwiceOnAMirrorsetRemovesOneAndReadsBackOnce) {
  Connect();
  Highlight({{3, 1}, {4, 1}});
  ui_.ExpectBox("Removing member DISK30100, continue?", IDYES, "Remove Member");
  ui_.ExpectBox("DISK40100 cannot be removed.", IDOK, "Remove Member");
  Run(ID_VIRTUAL_DISK_REMOVE_MEMBER);
  EXPECT_EQ(Sent(), (Strings{"set M1 remove=DISK30100"}));
  EXPECT_EQ(ReReads(), 1);
  EXPECT_TRUE(LockFree());
  // Read back, the set is reduced and refuses the other member.
  Highlight({{4, 1}});
  ui_.ExpectBox("DISK40100 cannot be removed.", IDOK, "Remove Member");
  Mark();
  Run(ID_VIRTUAL_DISK_REMOVE_MEMBER);
  EXPECT_TRUE(Sent().empty());
}

// Remove Member reads the subsystem again wherever it ends, but at a failed line or a
// Cancel after a refused device; Remove Spare in any case.
TEST_F(ViewCommandsTest, RemoveMemberAndRemoveSpareReadBackWhereTheyEnd) {
  AddSimDevice(5, 0);
  Connect();
  const struct {
    const char* label;
    UINT command;
    std::vector<std::pair<int, int>> highlighted;
    std::vector<std::pair<const char*, int>> boxes;  // text and answer
    int rereads;
  } kCases[] = {
      {"member of nothing", ID_VIRTUAL_DISK_REMOVE_MEMBER, {{5, 0}}, {{"DISK50000 is not a member of any virtual disk.", IDOK}}, 1},
      {"no member highlighted", ID_VIRTUAL_DISK_REMOVE_MEMBER, {}, {{"No Devices selected to Remove Member!", IDOK}}, 1},
      {"member cancelled", ID_VIRTUAL_DISK_REMOVE_MEMBER, {{3, 1}}, {{"Removing member DISK30100, continue?", IDCANCEL}}, 1},
      {"member cancelled after a refusal",
       ID_VIRTUAL_DISK_REMOVE_MEMBER,
       {{1, 1}, {3, 1}},
       {{"DISK10100 cannot be removed.", IDOK}, {"Removing member DISK30100, continue?", IDCANCEL}},
       0},
      {"no spare highlighted", ID_DEVICE_REMOVE_SPARE, {}, {{"No Devices selected to Remove Spare!", IDOK}}, 1},
      {"not a spare", ID_DEVICE_REMOVE_SPARE, {{5, 0}}, {{"DISK50000 is not configured as a spare.", IDOK}}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Highlight(c.highlighted);
    for (const auto& [text, answer] : c.boxes) ui_.ExpectBox(text, answer);
    Mark();
    Run(c.command);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ReReads(), c.rereads);
    EXPECT_TRUE(LockFree());
  }
}

TEST_F(ViewCommandsTest, AddDevicesScansAndInitializesTheNewDevicesOnly) {
  Connect();
  HotAddDevice();
  ui_.ExpectBox("Please insert the new devices into your system,\nthen press OK to have the controller scan for these devices",
                IDOK, "Add Devices");
  Run(ID_DEVICE_ADD);
  EXPECT_EQ(Sent(), (Strings{"run config", "initialize DISK50000"}));
  EXPECT_EQ(ReReads(), 1);
  EXPECT_GE(FindDeviceByName(Model(), "DISK50000"), 0);
  EXPECT_TRUE(LockFree());
}

TEST_F(ViewCommandsTest, PartialMakeSpareIsReadBack) {
  AddSimDevice(5, 0);
  Connect();
  Highlight({{5, 0}, {1, 1}});
  ui_.ExpectBox("DISK10100 is already used in a configuration.", IDOK);
  Run(ID_DEVICE_MAKE_SPARE);
  EXPECT_EQ(Sent(), (Strings{"add spare DISK50000"}));
  EXPECT_EQ(ReReads(), 1);
  EXPECT_TRUE(LockFree());
  Highlight({});
  ui_.ExpectBox("No Devices selected to Remove Spare!", IDOK, "Remove Spare");
  Mark();
  Run(ID_DEVICE_REMOVE_SPARE);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ViewCommandsTest, LocateTakesTheFirstHighlightedDeviceOfEachPortOrTheSelectedDisk) {
  Connect();
  Highlight({{1, 0}, {1, 1}, {2, 0}});
  ui_.ExpectBox("Press OK to stop locating DISK10000.", IDOK);
  ui_.ExpectBox("Press OK to stop locating DISK20000.", IDOK);
  Run(ID_STORAGE_LOCATE);
  EXPECT_EQ(Sent(), (Strings{"locate cancel", "locate DISK10000", "locate cancel", "locate cancel", "locate DISK20000",
                             "locate cancel"}));
  SelectUnits({"D4"});
  ui_.ExpectBox("Press OK to stop locating D4.", IDOK);
  Mark();
  Run(ID_STORAGE_LOCATE);
  EXPECT_EQ(Sent(), (Strings{"locate cancel", "locate D4", "locate cancel"}));
  Highlight({});
  ui_.ExpectBox("No Virtual Disk or Device selected to locate.", IDOK, "Locate");
  Run(ID_STORAGE_LOCATE);
}

// A reply longer than the 1 MiB every transport holds fails its command with its own text
// instead of ending the program; the next command gets its own replies.
TEST_F(ViewCommandsTest, OverlongReplyFailsOnlyItsCommand) {
  Connect();
  SelectUnits({"D4"});
  agent_->QueueFault({sim::AgentFault::Kind::kOversize, {}, "", 1024 * 1024});
  ui_.ExpectBox("The reply is longer than 1048576 bytes and was not used", IDOK, "Locate");
  Run(ID_STORAGE_LOCATE);
  EXPECT_TRUE(Sent() == Strings{"locate cancel"});
  ui_.ExpectBox("Press OK to stop locating D4.", IDOK);
  Mark();
  Run(ID_STORAGE_LOCATE);
  EXPECT_EQ(Sent(), (Strings{"locate cancel", "locate D4", "locate cancel"}));
  EXPECT_NE(frame_->GetConnection(), nullptr);
}

TEST_F(ViewCommandsTest, ChangeCommandsDoNothingWhileAFileIsViewedOrTheLockIsRefused) {
  AddSimDevice(5, 0);
  Connect();
  const UINT kCommands[] = {ID_DELETE, ID_DEVICE_DELETE, ID_DEVICE_ADD, ID_DEVICE_MAKE_SPARE,
                            ID_DEVICE_REMOVE_SPARE, ID_VIRTUAL_DISK_REMOVE_MEMBER};
  auto prepare = [&](UINT id) {
    if (id == ID_DELETE) {
      SelectUnits({"D4"});
    } else {
      Highlight({{5, 0}});
    }
  };
  frame_->SetViewingFile(true);
  for (UINT id : kCommands) {
    prepare(id);
    Run(id);
  }
  frame_->SetViewingFile(false);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(ui_.Boxes().empty());

  CConnectionManager other(CConnectionManager::kAgent, kHost, kSubsystem);
  ASSERT_EQ(other.ValidatePassword("", CConnectionManager::kModifyAccess), 1);
  std::unique_ptr<CString> held(other.ObtainConfigLock());
  for (UINT id : kCommands) {
    SCOPED_TRACE(id);
    prepare(id);
    if (id == ID_DEVICE_ADD) ui_.ExpectBoxContaining("then press OK", IDOK);
    ui_.ExpectBoxContaining("Subsystem currently locked by another client]", IDOK);
    Run(id);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ReReads(), 0);
}

TEST_F(ViewCommandsTest, SecurityModesOfAnAgentConnection) {
  Connect();
  RecordingCmdUI cmd_ui;
  cmd_ui.m_nID = ID_SECURITY_VIEW_ONLY;
  cmd_ui.DoUpdate(frame_, TRUE);
  EXPECT_TRUE(cmd_ui.enabled);
  ui_.ExpectBox("View Only mode enabled.", IDOK, "Security Mode");
  Run(ID_SECURITY_VIEW_ONLY);
  EXPECT_EQ(frame_->GetConnection()->GetAccessLevel(), CConnectionManager::kReadAccess);
  ui_.ExpectPassword("");
  ui_.ExpectBox("Make Changes mode enabled.", IDOK, "Security Mode");
  Run(ID_SECURITY_MAKE_CHANGES);
  EXPECT_EQ(frame_->GetConnection()->GetAccessLevel(), CConnectionManager::kModifyAccess);
  // A read login that fails is said, and the window lets the connection go: the next
  // command and the next refresh tick find none and do nothing.
  agent_->Stop();
  ui_.ExpectBox("Password Validation Error to Agent: 127.0.0.1 : [connect(): Cannot connect to host]\n\nThe window "
                "is no longer connected to the subsystem. Use File > New to connect again.",
                IDOK, "Security Mode");
  Run(ID_SECURITY_VIEW_ONLY);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  const std::size_t boxes = ui_.Boxes().size();
  Highlight({{1, 0}});
  Run(ID_STORAGE_LOCATE);
  ui_.Advance(3600 * 1000);
  EXPECT_TRUE(vrel::ui::FireTimer(*view_, CRefreshSchedule::kTimerId));
  EXPECT_EQ(ui_.Boxes().size(), boxes);
}

// A refused password whose read login after it fails too leaves the window without the
// connection, as View Only does: the next command and refresh tick find none.
TEST_F(ViewCommandsTest, ARefusedPasswordWithAFailedReadLoginLetsTheConnectionGo) {
  StartAgent({.password = "secret"});
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  CConnectionManager* const connection = frame_->ConnectSubsystem(-1, "", "", "", "", "0", 0, 0, 0, 0);
  ASSERT_NE(connection, nullptr);
  // The refused login's greeting, verdict and closing go as they are; the agent then turns
  // the read login away.
  for (int message = 0; message < 3; ++message) agent_->QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
  agent_->QueueFault({sim::AgentFault::Kind::kReplace, {}, std::string("Unauthorized client") + sim::AgentServer::kEnd, 0});
  const std::string refused = "Password Validation Error to Agent: 127.0.0.1 : [Unauthorized client, connection refused]";
  ui_.ExpectPassword("wrong");
  ui_.ExpectBox(refused, IDOK, "An Error Occurred");
  ui_.ExpectBox(refused + "\n\nThe window is no longer connected to the subsystem. Use File > New to connect again.",
                IDOK, "An Error Occurred");
  Run(ID_DEVICE_ADD);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  const std::size_t boxes = ui_.Boxes().size();
  Run(ID_VIEW_REFRESH);
  ui_.Advance(3600 * 1000);
  EXPECT_TRUE(vrel::ui::FireTimer(*view_, CRefreshSchedule::kTimerId));
  EXPECT_EQ(ui_.Boxes().size(), boxes);
  // A sheet open on the connection still holds it, and asks it again at its next change.
  ui_.ExpectPassword(nullptr);
  EXPECT_EQ(connection->CheckModifyAccess(), -1);
}

// A reply longer than every transport holds stops a refresh's pass: the views keep the model
// they showed, and one box says why, instead of the lost connection the timed refresh would
// name; the connection goes on.
TEST_F(ViewCommandsTest, AnOverlongReplyInARefreshIsShownOnceAndTheViewsKeepTheirModel) {
  Connect();
  controller_.AddCommand({{"sho", "unit", "full"}, [](sim::SimController&, const Strings&) {
                            return std::string(1100 * 1024, 'u');
                          }});
  const int units = Model()->UnitCount();
  const int rows = view_->VirtualDiskList().GetItemCount();
  const std::string reason =
      "The subsystem could not be read again; the views show it as last read.\n\n"
      "The reply is longer than 1048576 bytes and was not used";
  const struct {
    const char* what;
    std::function<void()> refresh;
  } kCases[] = {
      {"Refresh", [this] { Run(ID_VIEW_REFRESH); }},
      {"timed refresh",
       [this] {
         ui_.Advance(3600 * 1000);
         EXPECT_TRUE(vrel::ui::FireTimer(*view_, CRefreshSchedule::kTimerId));
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ui_.ExpectBox(reason, IDOK, "Dravelin Tessaly");
    const std::size_t boxes = ui_.Boxes().size();
    c.refresh();
    EXPECT_EQ(ui_.Boxes().size(), boxes + 1);
    EXPECT_EQ(Model()->UnitCount(), units);
    EXPECT_EQ(view_->VirtualDiskList().GetItemCount(), rows);
  }
  ASSERT_NE(frame_->GetConnection(), nullptr);
  ui_.ExpectBox("Press OK to stop locating D4.", IDOK);
  SelectUnits({"D4"});
  Run(ID_STORAGE_LOCATE);
}

TEST_F(ViewCommandsTest, RestartsTheHighlightedControllerOrBothAfterTheQuestion) {
  Connect();
  const char* kQuestion =
      "WARNING: Controller restart will temporarily take your controller off line.  "
      "Are you sure you wish to restart your controller?";
  ui_.ExpectBox("No controller is selected.  Please highlight the controller you wish to restart.", IDOK,
                "Controller Restart");
  Run(ID_RESTART_CONTROLLER);
  EXPECT_TRUE(Sent().empty());
  view_->PhysicalView().SetHighlight(physical::kBottomController, 1);
  ui_.ExpectBox(kQuestion, IDYES, "Controller Restart");
  Run(ID_RESTART_CONTROLLER);
  const Strings first = Sent();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first[0] == "restart this" || first[0] == "restart other") << first[0];
  EXPECT_EQ(ReReads(), 1);
  ui_.ExpectBoxContaining("your controllers off line", IDYES);
  Mark();
  Run(ID_RESTART_BOTH);
  const Strings both = Sent();
  EXPECT_EQ(std::count(both.begin(), both.end(), "restart other"), 1);
  EXPECT_EQ(std::count(both.begin(), both.end(), "restart this"), 1);
  EXPECT_TRUE(LockFree());
  // A single controller cannot restart both.
  Model()->Controller(CSubsystemRecord::kThis)->Value(CControllerRecord::kRedundancy) = "single";
  RecordingCmdUI cmd_ui;
  cmd_ui.m_nID = ID_RESTART_BOTH;
  cmd_ui.DoUpdate(frame_, TRUE);
  EXPECT_FALSE(cmd_ui.enabled);
}

TEST_F(ViewCommandsTest, SnapshotAndExpandAreOfferedForTheUnitsThatAllowThemAndOpenTheirDialogs) {
  AddSimDevice(5, 0);
  AddSimDevice(6, 0);
  for (sim::SimUnit& unit : controller_.Config().units) {
    if (unit.name == "D9" || unit.name == "D4") unit.preferred = "THIS";
  }
  Connect();
  // The row's popup keeps each command while it may be enabled, between Properties and the
  // volume shadowing entries (which this release greys).
  const Strings both = {"&Locate", "-", "&Properties", "&Create Snapshot", "&Expand",
                        "&Enable Volume Shadowing (grey)", "&Disable Volume Shadowing (grey)"};
  const Strings neither = {"&Locate", "-", "&Properties", "&Enable Volume Shadowing (grey)",
                           "&Disable Volume Shadowing (grey)"};
  Strings snapshot_only = both;
  snapshot_only.erase(std::find(snapshot_only.begin(), snapshot_only.end(), "&Expand"));
  Strings remote_copy = neither;
  remote_copy.insert(remote_copy.begin(), "&Move Initiator");
  const struct {
    const char* unit;
    bool snapshot;
    bool expand;
    Strings popup;
  } kCases[] = {
      {"D9", true, true, both},              // a single disk, with free disks
      {"D4", true, false, snapshot_only},    // a striped mirror set never grows
      {"D2", false, false, neither},         // it has a snapshot
      {"D5", false, false, neither},         // a concatenated set without a preferred path
      {"D1", false, false, remote_copy},     // in a remote copy set
      {"D7", false, false, neither},         // a partition without a preferred path
  };
  for (const auto& c : kCases) {
    SelectUnits({c.unit});
    EXPECT_EQ(Enabled(ID_CREATE_SNAPSHOT), c.snapshot) << c.unit;
    EXPECT_EQ(Enabled(ID_EXPAND), c.expand) << c.unit;
    EXPECT_EQ(PopupItems(), c.popup) << c.unit;
  }
  SelectUnits({"D9"});
  Model()->snapshot_count = 4;
  EXPECT_FALSE(Enabled(ID_CREATE_SNAPSHOT)) << "four snapshots exist";
  Model()->snapshot_count = 1;

  ModalScript script;
  script.Expect(IDD_EXPAND_UNIT, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
  script.Expect(IDD_CREATE_SNAPSHOT, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
  Run(ID_EXPAND);
  Run(ID_CREATE_SNAPSHOT);
  frame_->SetViewingFile(true);
  Run(ID_EXPAND);
  Run(ID_CREATE_SNAPSHOT);
  frame_->SetViewingFile(false);
  EXPECT_TRUE(Sent().empty());
}

// An association without a log (AS2 by default) holding one remote copy set on the unit.
void AddLoglessAssociation(sim::SimSubsystem& config, const std::string& name = "AS2", const std::string& set = "RC2",
                           const std::string& unit_name = "D2") {
  sim::SimRemoteCopy copy;
  copy.name = set;
  copy.unit = unit_name;
  copy.used_by = name;
  copy.initiator = "BLDG1\\" + unit_name;
  copy.targets = {{"BLDG2\\" + unit_name, "NORMAL"}};
  config.remote_copies.push_back(copy);
  config.associations.push_back(sim::SimAssociation{name, {set}, false, false, ""});
  for (sim::SimUnit& unit : config.units) {
    if (unit.name == unit_name) unit.used_by = set;
  }
}

TEST_F(ViewCommandsTest, SelectedAssociationsWithoutALogAreDeletedAfterTheQuestion) {
  // A release with remote copy.
  controller_.Config().release = "V85P";
  AddLoglessAssociation(controller_.Config());
  Connect();
  CListCtrl& list = view_->AssociationList();
  auto select_all = [&] {
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  };
  ASSERT_EQ(list.GetItemCount(), 2);
  list.SetItemState(-1, 0, LVIS_SELECTED);
  ui_.ExpectBox("No Associations selected to Delete!", IDOK, "Delete Associations");
  Run(ID_DELETE_ASSOCIATION);
  // The rows are asked about from the first; AS1 has a log and is refused wherever it is.
  const bool log_first = list.GetItemText(0, 0) == "AS1";
  auto expect_boxes = [&](int answer) {
    if (log_first) ui_.ExpectBox("Association AS1 has a log and cannot be deleted.", IDOK, "Delete Association");
    ui_.ExpectBox("Do you wish to delete Association AS2 ?", answer, "Delete Association Verification");
    if (!log_first && answer != IDCANCEL) {
      ui_.ExpectBox("Association AS1 has a log and cannot be deleted.", IDOK, "Delete Association");
    }
  };
  // Cancel asks nothing more and reads nothing.
  select_all();
  expect_boxes(IDCANCEL);
  Run(ID_DELETE_ASSOCIATION);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ReReads(), 0);
  select_all();
  expect_boxes(IDYES);
  Run(ID_DELETE_ASSOCIATION);
  EXPECT_EQ(Sent(), (Strings{"Delete AS2"}));
  EXPECT_EQ(ReReads(), 1);
  EXPECT_EQ(Model()->associations.Lookup("AS2"), nullptr);
  EXPECT_TRUE(LockFree());
}

// Each "Delete" goes under a lock of its own, so none is held while the user answers; a
// refused one leaves the walk going to the next association, and only Cancel ends it.
TEST_F(ViewCommandsTest, EachAssociationIsDeletedUnderItsOwnLockAndARefusalAsksOnAboutTheNext) {
  controller_.Config().release = "V85P";
  AddLoglessAssociation(controller_.Config());
  AddLoglessAssociation(controller_.Config(), "AS3", "RC3", "D4");
  controller_.AddCommand({{"delete", "as2"}, [](sim::SimController&, const std::vector<std::string>&) {
                            return std::string("Error 9999: association busy\r\n");
                          }});
  Connect();
  CListCtrl& list = view_->AssociationList();
  ASSERT_EQ(list.GetItemCount(), 3);
  Strings deletable;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    const std::string name = list.GetItemText(row, 0).Str();
    if (name == "AS1") {
      ui_.ExpectBox("Association AS1 has a log and cannot be deleted.", IDOK, "Delete Association");
      continue;
    }
    deletable.push_back("Delete " + name);
    ui_.ExpectBox("Do you wish to delete Association " + name + " ?", IDYES, "Delete Association Verification");
    if (name == "AS2") ui_.ExpectBoxContaining("Error 9999", IDOK);
  }
  const std::size_t before = AgentMessages().size();
  Run(ID_DELETE_ASSOCIATION);
  EXPECT_EQ(Sent(), deletable);
  // The lock messages and the lines, in the order the agent got them.
  Strings bracketed;
  const Strings messages = AgentMessages();
  for (std::size_t i = before; i < messages.size(); ++i) {
    const std::string number = messages[i].substr(0, 3);
    if (number == "201" || number == "202") bracketed.push_back(number);
    else if (messages[i].find("|Delete ") != std::string::npos) bracketed.push_back(messages[i].substr(messages[i].rfind('|') + 1));
  }
  EXPECT_EQ(bracketed, (Strings{"201", deletable[0], "202", "201", deletable[1], "202"}));
  EXPECT_EQ(ReReads(), 1);
  EXPECT_NE(Model()->associations.Lookup("AS2"), nullptr);
  EXPECT_EQ(Model()->associations.Lookup("AS3"), nullptr);
  EXPECT_TRUE(LockFree());
}

// Once the connection is lost at an association (the agent drops it at the lock request,
// says that its link to the controller is lost, or the controller takes management access
// away), the walk asks about no further association.
TEST_F(ViewCommandsTest, DeleteAssociationsEndsWhereTheConnectionIsLost) {
  controller_.Config().release = "V85P";
  AddLoglessAssociation(controller_.Config());
  AddLoglessAssociation(controller_.Config(), "AS3", "RC3", "D4");
  std::string delete_reply;
  controller_.AddCommand({{"delete"}, [&delete_reply](sim::SimController&, const Strings&) { return delete_reply; }});
  Connect();
  CListCtrl& list = view_->AssociationList();
  ASSERT_EQ(list.GetItemCount(), 3);
  const struct {
    const char* what;
    const char* reply;  // null: the agent drops the connection at the lock request
    std::function<void(const std::string& line)> expect_boxes;
  } kCases[] = {
      {"agent's link lost", "Error: communication with the controller lost\r\n",
       [this](const std::string& line) {
         ui_.ExpectBoxContaining("The connection to the subsystem has been lost.", IDOK);
         ui_.ExpectBoxContaining("CLI command: " + line, IDOK);
       }},
      {"management access lost", "WARNING: Management access is disabled\r\n",
       [this](const std::string&) { ui_.ExpectBoxContaining("management access", IDOK); }},
      {"connection dropped", nullptr, [](const std::string&) {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Rows are asked about from the first: up to the first association without a log.
    std::string first;
    for (int row = 0; row < list.GetItemCount(); ++row) {
      list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
      const std::string name = list.GetItemText(row, 0).Str();
      if (!first.empty()) continue;
      if (name == "AS1") {
        ui_.ExpectBox("Association AS1 has a log and cannot be deleted.", IDOK, "Delete Association");
        continue;
      }
      first = name;
      ui_.ExpectBox("Do you wish to delete Association " + name + " ?", IDYES, "Delete Association Verification");
      c.expect_boxes("Delete " + name);
    }
    if (c.reply) {
      delete_reply = c.reply;
    } else {
      agent_->QueueFault({sim::AgentFault::Kind::kClose, {}, "", 0});
    }
    Mark();
    Run(ID_DELETE_ASSOCIATION);
    EXPECT_EQ(Sent(), c.reply ? Strings{"Delete " + first} : Strings{});
    EXPECT_EQ(ReReads(), 0);
    EXPECT_NE(Model()->associations.Lookup("AS2"), nullptr);
    EXPECT_NE(Model()->associations.Lookup("AS3"), nullptr);
  }
}

TEST_F(ViewCommandsTest, VolumeShadowingSwitchesTheWriteLogUnderTheLockAndRestartsOtherFirst) {
  for (sim::SimControllerConfig& controller : controller_.Config().controllers) controller.firmware = "V85PW-0";
  for (sim::SimUnit& unit : controller_.Config().units) {
    if (unit.name == "D9") unit.host_logging = "NOT Specified";
    if (unit.name == "D10") unit.host_logging = "NOT Active";
  }
  sim::AgentOptions options;
  options.host_description = "Ostrelos 5.1 host";
  Connect(options);
  SelectUnits({"D9"});
  EXPECT_TRUE(Enabled(ID_STORAGE_ENABLE_VOLUME_SHADOWING));
  EXPECT_FALSE(Enabled(ID_STORAGE_DISABLE_VOLUME_SHADOWING));
  // A refused first line restarts nothing.
  auto refusals = std::make_shared<int>(1);
  controller_.AddCommand({{"set", "d9", "write_log"}, [refusals](sim::SimController& c, const std::vector<std::string>&) {
                            if ((*refusals)-- > 0) return std::string("Error 9999: not now\r\n");
                            c.Config().units[7].host_logging = "NOT Enabled";
                            return std::string();
                          }});
  ui_.ExpectBox("Do you want to Restart Controller", IDYES, "Controller Restart");
  ui_.ExpectBoxContaining("Error 9999", IDOK);
  Run(ID_STORAGE_ENABLE_VOLUME_SHADOWING);
  EXPECT_EQ(Sent(), (Strings{"SET D9 WRITE_LOG"}));
  EXPECT_TRUE(LockFree());
  controller_.Config() = sim::DefaultSubsystem();
  controller_.Config().name = kSubsystem;
  for (sim::SimControllerConfig& controller : controller_.Config().controllers) controller.firmware = "V85PW-0";
  for (sim::SimUnit& unit : controller_.Config().units) {
    if (unit.name == "D9") unit.host_logging = "NOT Specified";
    if (unit.name == "D10") unit.host_logging = "NOT Active";
  }
  Run(ID_VIEW_REFRESH);
  const struct {
    const char* unit;
    UINT command;
    int answer;  // 0: no question
    Strings lines;
    const char* value_after;
  } kCases[] = {
      {"D9", ID_STORAGE_ENABLE_VOLUME_SHADOWING, IDYES,
       {"SET D9 WRITE_LOG", "RESTART OTHER", "RESTART THIS", "SHOW  UNIT FULL"}, "not active"},
      {"D10", ID_STORAGE_DISABLE_VOLUME_SHADOWING, 0, {"SET D10 NOWRITE_LOG", "SHOW  UNIT FULL"}, "not specified"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.unit);
    SelectUnits({c.unit});
    if (c.answer) ui_.ExpectBoxContaining("Restart Controller", c.answer);
    Mark();
    Run(c.command);
    EXPECT_EQ(Sent(), c.lines);
    const CUnitRecord* unit = Model()->Unit(FindUnitByName(Model(), c.unit));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Value(CUnitRecord::kVolumeShadowing), c.value_after);
    EXPECT_EQ(ReReads(), 0) << "only the units are read again";
    EXPECT_TRUE(LockFree());
  }
  // Answered No, enabling sends the switch and the unit read alone.
  controller_.Config().units[7].host_logging = "NOT Specified";
  Run(ID_VIEW_REFRESH);
  SelectUnits({"D9"});
  ui_.ExpectBox("Do you want to Restart Controller", IDNO, "Controller Restart");
  Mark();
  Run(ID_STORAGE_ENABLE_VOLUME_SHADOWING);
  EXPECT_EQ(Sent(), (Strings{"SET D9 WRITE_LOG", "SHOW  UNIT FULL"}));
  frame_->SetViewingFile(true);
  Mark();
  Run(ID_STORAGE_DISABLE_VOLUME_SHADOWING);
  frame_->SetViewingFile(false);
  EXPECT_TRUE(Sent().empty());
}

// A command on the selected virtual disk takes the row the list shows selected now, by its
// unit: with the selection cleared, and after another client's unit moved the rows, each
// command (and the association list's) takes its road for nothing selected. A popup's
// commands act on the unit the popup was opened on, wherever a refill has moved its row.
TEST_F(ViewCommandsTest, CommandsOnTheSelectedDiskTakeTheSelectionTheListShowsNow) {
  AddSimDevice(5, 0);
  AddSimDevice(6, 0);
  for (sim::SimControllerConfig& controller : controller_.Config().controllers) controller.firmware = "V85PW-0";
  // D9 allows every command: switchable, a snapshot and an expansion onto the free disks.
  for (sim::SimUnit& unit : controller_.Config().units) {
    if (unit.name == "D8" || unit.name == "D9") unit.host_logging = "NOT Active";
    if (unit.name == "D9") unit.preferred = "THIS";
  }
  sim::AgentOptions options;
  options.host_description = "Ostrelos 5.1 host";
  Connect(options);
  int popups = 0;
  vrel::ui::SetPopupMenuHook([&popups](CMenu&, POINT) {
    ++popups;
    return 0u;
  });
  auto notify_list = [&](int list, UINT code) {
    NMHDR header{nullptr, static_cast<UINT_PTR>(list), code};
    view_->SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&header));
  };
  auto notify = [&](UINT code) { notify_list(IDC_VIRTUAL_DISK_LIST, code); };
  // The association list's selection, AS1 selected and cleared again.
  auto leave_association = [&] {
    CListCtrl& associations = view_->AssociationList();
    ASSERT_EQ(associations.GetItemText(0, 0), "AS1");
    associations.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    associations.SetItemState(-1, 0, LVIS_SELECTED);
  };
  const char* kNoShadowingRow = "No Virtual Disk or Device selected to Enable or Disable the Volume Shadowing.";
  const struct {
    const char* name;
    std::function<void()> act;
    const char* box;  // null: no box
    const char* caption;
  } kCommands[] = {
      {"enable", [&] { Run(ID_STORAGE_ENABLE_VOLUME_SHADOWING); }, kNoShadowingRow, "Enable or Disable Virtual Disk"},
      {"disable", [&] { Run(ID_STORAGE_DISABLE_VOLUME_SHADOWING); }, kNoShadowingRow, "Enable or Disable Virtual Disk"},
      {"snapshot", [&] { Run(ID_CREATE_SNAPSHOT); }, nullptr, nullptr},
      {"expand", [&] { Run(ID_EXPAND); }, nullptr, nullptr},
      {"locate", [&] { Run(ID_STORAGE_LOCATE); }, "No Virtual Disk or Device selected to locate.", "Locate"},
      {"delete", [&] { Run(ID_DELETE); }, "No Virtual Disks selected to Delete!", "Delete Virtual Disk"},
      {"double click", [&] { notify(NM_DBLCLK); }, nullptr, nullptr},
      {"right click", [&] { notify(NM_RCLICK); }, nullptr, nullptr},
      {"association double click", [&] { notify_list(IDC_ASSOCIATION_LIST, NM_DBLCLK); }, nullptr, nullptr},
      {"association right click", [&] { notify_list(IDC_ASSOCIATION_LIST, NM_RCLICK); }, nullptr, nullptr},
  };
  // The update rules: the switches stay enabled to say that nothing is selected.
  const std::pair<UINT, bool> kRules[] = {{ID_STORAGE_ENABLE_VOLUME_SHADOWING, true},
                                          {ID_STORAGE_DISABLE_VOLUME_SHADOWING, true},
                                          {ID_CREATE_SNAPSHOT, false},
                                          {ID_EXPAND, false}};
  auto expect_nothing_selected = [&](const char* situation) {
    SCOPED_TRACE(situation);
    ModalScript script;  // no dialog or sheet may open
    for (const auto& [id, enabled] : kRules) EXPECT_EQ(Enabled(id), enabled) << id;
    for (const auto& c : kCommands) {
      SCOPED_TRACE(c.name);
      Highlight({});
      if (c.box) ui_.ExpectBox(c.box, IDOK, c.caption);
      Mark();
      c.act();
      EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(popups, 0);
  };

  SelectUnits({"D9"});
  SelectUnits({});
  leave_association();
  expect_nothing_selected("deselected");

  // The popup on D8, then its selection cleared; another client adds D11, whose row comes
  // first: D8's old row is now D9's.
  SelectUnits({"D8"});
  const int row = view_->Panes().FindUnitRow("D8");
  notify(NM_RCLICK);
  ASSERT_EQ(popups, 1);
  popups = 0;
  SelectUnits({});
  sim::SimUnit added = controller_.Config().units[7];
  ASSERT_EQ(added.name, "D9");
  added.name = "D11";
  added.uses = "DISK60100";
  controller_.Config().units.push_back(added);
  AddSimDevice(6, 1, {"D11"});
  Run(ID_VIEW_REFRESH);
  ASSERT_EQ(view_->Panes().RowUnit(row), "D9");
  leave_association();
  expect_nothing_selected("after a refill");

  ModalScript script;
  script.ExpectSheet(kVirtualDiskGeneralPage, [](CPropertySheet& sheet) {
    EXPECT_EQ(sheet.GetWidget()->windowTitle().toStdString(), "Virtual Disk D8 Properties");
    Press(sheet, IDCANCEL);
  });
  Run(ID_PROPERTIES);
  ui_.ExpectBox("Press OK to stop locating D8.", IDOK);
  Mark();
  Run(ID_LOCATE);
  Run(ID_DISABLE_VOLUME_SHADOWING);
  EXPECT_EQ(Sent(), (Strings{"locate cancel", "locate D8", "locate cancel", "SET D8 NOWRITE_LOG", "SHOW  UNIT FULL"}));
  vrel::ui::SetPopupMenuHook(nullptr);
}

// While a saved configuration file is viewed nothing reaches the live controller: every
// path that opens a changing dialog or sends a line (menus, toolbar, popups, double clicks,
// keys), prepared as it would act on the live subsystem, opens nothing, asks nothing and
// sends no lock request and no line; the views go on showing the file. (Refresh and
// File > New are the ways back to a live subsystem.)
TEST_F(ViewCommandsTest, NothingReachesTheControllerWhileAFileIsViewed) {
  controller_.Config().release = "V85P";
  AddLoglessAssociation(controller_.Config());
  // RC3 on D4 belongs to no association: Add Association has a set to offer.
  sim::SimRemoteCopy free_copy = controller_.Config().remote_copies.back();
  free_copy.name = "RC3";
  free_copy.unit = "D4";
  free_copy.used_by.clear();
  free_copy.initiator = "BLDG1\\D4";
  free_copy.targets = {{"BLDG2\\D4", "NORMAL"}};
  controller_.Config().remote_copies.push_back(free_copy);
  AddSimDevice(5, 0);
  for (sim::SimControllerConfig& controller : controller_.Config().controllers) controller.firmware = "V85PW-0";
  for (sim::SimUnit& unit : controller_.Config().units) {
    if (unit.name == "D4") unit.used_by = "RC3";
    if (unit.name == "D9") unit.host_logging = "NOT Active";
    if (unit.name == "D10") unit.host_logging = "NOT Specified";
    if (unit.name == "D9") unit.preferred = "THIS";
  }
  sim::AgentOptions options;
  options.host_description = "Ostrelos 5.1 host";
  Connect(options);
  const std::string path = folder_.File("sim1.cfg");
  {
    ModalScript script;
    ExpectConfigFileDialog(script, true, path);
    ExpectConfigFileDialog(script, false, path);
    Run(ID_CONFIGURATION_SAVE);
    Run(ID_CONFIGURATION_OPEN);
  }
  ASSERT_TRUE(frame_->IsViewingFile());
  CString title;
  frame_->GetWindowText(title);
  ASSERT_EQ(title, ("Oriel for FILE " + path).c_str());
  vrel::ui::SetPopupMenuHook([](CMenu&, POINT) { return 0u; });

  const long kSpareDevice = physical::DeviceLocation(4, 3);
  const long kFreeDevice = physical::DeviceLocation(5, 0);
  const long kController = physical::kBottomController;
  auto notify = [&](int list, UINT code) {
    NMHDR header{nullptr, static_cast<UINT_PTR>(list), code};
    view_->SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&header));
  };
  auto press_delete = [&](int list) {
    NMLVKEYDOWN key{};
    key.hdr = NMHDR{nullptr, static_cast<UINT_PTR>(list), LVN_KEYDOWN};
    key.wVKey = VK_DELETE;
    view_->SendMessage(WM_NOTIFY, list, reinterpret_cast<LPARAM>(&key));
  };
  auto select_association = [&](const char* name) {
    CListCtrl& list = view_->AssociationList();
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (list.GetItemText(row, 0) == name) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
  };
  auto slot = [&](long location) { return view_->PhysicalView().GetSlotState(location); };
  auto right_click_slot = [&](long location) { view_->OnDeviceViewRightClick(location, slot(location), 40, 30); };
  auto right_click_unit = [&](const char* unit) {
    SelectUnits({unit});
    notify(IDC_VIRTUAL_DISK_LIST, NM_RCLICK);
  };
  auto nothing = [] {};
  const struct {
    const char* path;
    std::function<void()> prepare;
    UINT command;  // 0: the preparation is the path
  } kPaths[] = {
      {"add virtual disk", nothing, ID_ADD_VIRTUAL_DISK},
      {"add remote copy set", nothing, ID_ADD_REMOTE_COPY_SET},
      {"add association", nothing, ID_ADD_ASSOCIATION},
      {"update controller software", nothing, ID_UPDATE_CONTROLLER_SOFTWARE},
      {"load", nothing, ID_CONFIGURATION_LOAD},
      {"restore", nothing, ID_CONFIGURATION_RESTORE},
      {"restart", [&] { view_->PhysicalView().SetHighlight(kController, 1); }, ID_RESTART_CONTROLLER},
      {"restart both", nothing, ID_RESTART_BOTH},
      {"delete virtual disk", [&] { SelectUnits({"D9"}); }, ID_DELETE},
      {"delete device", [&] { Highlight({{5, 0}}); }, ID_DEVICE_DELETE},
      {"add devices", nothing, ID_DEVICE_ADD},
      {"make spare", [&] { Highlight({{5, 0}}); }, ID_DEVICE_MAKE_SPARE},
      {"remove spare", [&] { Highlight({{4, 3}}); }, ID_DEVICE_REMOVE_SPARE},
      {"remove member", [&] { Highlight({{3, 1}}); }, ID_VIRTUAL_DISK_REMOVE_MEMBER},
      {"locate", [&] { SelectUnits({"D9"}); }, ID_STORAGE_LOCATE},
      {"locate other", [&] { SelectUnits({"D9"}); }, ID_STORAGE_LOCATE_OTHER},
      {"enable shadowing", [&] { SelectUnits({"D10"}); }, ID_STORAGE_ENABLE_VOLUME_SHADOWING},
      {"disable shadowing", [&] { SelectUnits({"D9"}); }, ID_STORAGE_DISABLE_VOLUME_SHADOWING},
      {"delete association", [&] { select_association("AS2"); }, ID_DELETE_ASSOCIATION},
      {"view only", nothing, ID_SECURITY_VIEW_ONLY},
      {"make changes", nothing, ID_SECURITY_MAKE_CHANGES},
      {"device popup: make spare", [&] { right_click_slot(kFreeDevice); }, ID_POPUP_MAKE_SPARE},
      {"device popup: remove spare", [&] { right_click_slot(kSpareDevice); }, ID_POPUP_REMOVE_SPARE},
      {"device popup: locate", [&] { right_click_slot(kFreeDevice); }, ID_LOCATE},
      {"device popup: properties", [&] { right_click_slot(kFreeDevice); }, ID_PROPERTIES},
      {"controller popup: properties", [&] { right_click_slot(kController); }, ID_PROPERTIES},
      {"disk popup: locate", [&] { right_click_unit("D9"); }, ID_LOCATE},
      {"disk popup: properties", [&] { right_click_unit("D9"); }, ID_PROPERTIES},
      {"disk popup: snapshot", [&] { right_click_unit("D9"); }, ID_CREATE_SNAPSHOT},
      {"disk popup: expand", [&] { right_click_unit("D9"); }, ID_EXPAND},
      {"disk popup: enable shadowing", [&] { right_click_unit("D10"); }, ID_ENABLE_VOLUME_SHADOWING},
      {"disk popup: disable shadowing", [&] { right_click_unit("D9"); }, ID_DISABLE_VOLUME_SHADOWING},
      {"disk popup: move initiator", [&] { right_click_unit("D1"); }, ID_MOVE_INITIATOR},
      {"association popup: properties",
       [&] {
         select_association("AS2");
         notify(IDC_ASSOCIATION_LIST, NM_RCLICK);
       },
       ID_PROPERTIES},
      {"double click on a disk",
       [&] {
         SelectUnits({"D9"});
         notify(IDC_VIRTUAL_DISK_LIST, NM_DBLCLK);
       },
       0},
      {"double click on an association",
       [&] {
         select_association("AS2");
         notify(IDC_ASSOCIATION_LIST, NM_DBLCLK);
       },
       0},
      {"double click on a device", [&] { view_->OnDeviceViewDblClick(kFreeDevice, slot(kFreeDevice)); }, 0},
      {"double click on a controller", [&] { view_->OnDeviceViewDblClick(kController, slot(kController)); }, 0},
      {"delete key on a disk",
       [&] {
         SelectUnits({"D9"});
         press_delete(IDC_VIRTUAL_DISK_LIST);
       },
       0},
      {"delete key on an association",
       [&] {
         select_association("AS2");
         press_delete(IDC_ASSOCIATION_LIST);
       },
       0},
      {"delete key on a device",
       [&] {
         Highlight({{5, 0}});
         short key = VK_DELETE;
         view_->OnDeviceViewKeyUp(key, 0);
       },
       0},
  };
  ModalScript script;  // no dialog or sheet may open
  for (const auto& p : kPaths) {
    SCOPED_TRACE(p.path);
    const std::size_t messages = AgentMessages().size();
    const std::size_t boxes = ui_.Boxes().size();
    const int prompts = ui_.PasswordPrompts();
    Mark();
    p.prepare();
    if (p.command) Run(p.command);
    EXPECT_EQ(AgentMessages().size(), messages) << "no lock request, no line";
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ui_.Boxes().size(), boxes);
    EXPECT_EQ(ui_.PasswordPrompts(), prompts);
    EXPECT_TRUE(frame_->IsViewingFile());
  }
  frame_->GetWindowText(title);
  EXPECT_EQ(title, ("Oriel for FILE " + path).c_str());
  vrel::ui::SetPopupMenuHook(nullptr);
}

// On what vrelsim serves (its agent describes an Ostrelos host, its software logs) a unit
// of the dual pair is shadowed with both restarts and unshadowed again.
TEST_F(ViewCommandsTest, VrelsimsUnitsAreVolumeShadowedAndUnshadowed) {
  controller_.Config() = VrelsimSubsystem();
  sim::AgentOptions options;
  options.host_description = sim::kDemoHostDescription;
  Connect(options);
  const auto shadowing = [&] {
    const CUnitRecord* unit = Model()->Unit(FindUnitByName(Model(), "D1"));
    return unit ? std::string(unit->Value(CUnitRecord::kVolumeShadowing).GetString()) : "no unit";
  };
  SelectUnits({"D1"});
  EXPECT_EQ(shadowing(), "not specified");
  EXPECT_TRUE(Enabled(ID_STORAGE_ENABLE_VOLUME_SHADOWING));
  EXPECT_FALSE(Enabled(ID_STORAGE_DISABLE_VOLUME_SHADOWING));
  ui_.ExpectBox("Do you want to Restart Controller", IDYES, "Controller Restart");
  Run(ID_STORAGE_ENABLE_VOLUME_SHADOWING);
  EXPECT_EQ(Sent(), (Strings{"SET D1 WRITE_LOG", "RESTART OTHER", "RESTART THIS", "SHOW  UNIT FULL"}));
  EXPECT_EQ(shadowing(), "not active");
  EXPECT_FALSE(Enabled(ID_STORAGE_ENABLE_VOLUME_SHADOWING));
  EXPECT_TRUE(Enabled(ID_STORAGE_DISABLE_VOLUME_SHADOWING));
  Mark();
  Run(ID_STORAGE_DISABLE_VOLUME_SHADOWING);
  EXPECT_EQ(Sent(), (Strings{"SET D1 NOWRITE_LOG", "SHOW  UNIT FULL"}));
  EXPECT_EQ(shadowing(), "not specified");
  EXPECT_TRUE(LockFree());
}

TEST_F(ViewCommandsTest, MoveInitiatorActsOnThePopupRowsRemoteCopySet) {
  Connect();
  vrel::ui::SetPopupMenuHook([](CMenu&, POINT) { return 0u; });
  SelectUnits({"D1"});
  NMHDR click{nullptr, static_cast<UINT_PTR>(IDC_VIRTUAL_DISK_LIST), NM_RCLICK};
  view_->SendMessage(WM_NOTIFY, IDC_VIRTUAL_DISK_LIST, reinterpret_cast<LPARAM>(&click));
  vrel::ui::SetPopupMenuHook(nullptr);
  ModalScript script;
  script.Expect(IDD_MOVE_INITIATOR, [&](CDialog& dialog) {
    ui_.ExpectBoxContaining("move the initiator", IDYES);
    Click(dialog, IDOK);
  });
  Run(ID_MOVE_INITIATOR);
  EXPECT_EQ(Sent(), (Strings{"set RC1 INITIATOR = BLDG2\\D1"}));
  EXPECT_EQ(ReReads(), 1);
}

TEST_F(ViewCommandsTest, RemoteCopyCommandsOfTheFrameAreOfferedByReleaseNodeAndCandidates) {
  controller_.Config().release = "V85P";
  Connect();
  // RC1 belongs to AS1: no set may join another association yet.
  EXPECT_TRUE(Enabled(ID_ADD_REMOTE_COPY_SET));
  EXPECT_FALSE(Enabled(ID_ADD_ASSOCIATION));
  EXPECT_TRUE(Enabled(ID_DELETE_ASSOCIATION));
  Model()->RemoteCopySet(0)->Value(CRemoteCopySetRecord::kUsedBy) = "disable";
  EXPECT_TRUE(Enabled(ID_ADD_ASSOCIATION));
  Model()->Controller(CSubsystemRecord::kThis)->Value(CControllerRecord::kRemoteCopyNode) = "none";
  EXPECT_FALSE(Enabled(ID_ADD_REMOTE_COPY_SET));
  // Another release has no remote copy.
  Model()->Controller(CSubsystemRecord::kThis)->Value(CControllerRecord::kReleaseVersion) = "V85S";
  EXPECT_FALSE(Enabled(ID_ADD_ASSOCIATION));
  EXPECT_FALSE(Enabled(ID_DELETE_ASSOCIATION));

  // Add Association asks for modify access first and stops when it is refused.
  Model()->Controller(CSubsystemRecord::kThis)->Value(CControllerRecord::kReleaseVersion) = "V85P";
  ASSERT_TRUE(Enabled(ID_ADD_ASSOCIATION));
  ui_.ExpectBox("View Only mode enabled.", IDOK, "Security Mode");
  Run(ID_SECURITY_VIEW_ONLY);
  Mark();
  ui_.ExpectPassword(nullptr);
  Run(ID_ADD_ASSOCIATION);
  EXPECT_TRUE(Sent().empty());
}

// What vrelsim serves for one choice: the frame's and popup's commands that are never
// enabled there, the fan and battery pictures of the status bar and the state of D1.
struct ServedCase {
  const char* choice;
  std::set<UINT> never_enabled;
  int fan;
  int battery;
  const char* d1_state;
};

void PrintTo(const ServedCase& c, std::ostream* out) { *out << c.choice; }

class ServedCommandsTest : public ViewCommandsTest, public ::testing::WithParamInterface<ServedCase> {
 protected:
  // The commands of a menu and its sub-menus.
  static void CollectCommands(CMenu& menu, std::set<UINT>& ids) {
    for (int position = 0; position < static_cast<int>(menu.GetMenuItemCount()); ++position) {
      if (CMenu* sub = menu.GetSubMenu(position)) {
        CollectCommands(*sub, ids);
      } else if (const UINT id = menu.GetMenuItemID(position); id != 0) {
        ids.insert(id);
      }
    }
  }
  static std::set<UINT> CommandsOf(UINT menu_id) {
    CMenu menu;
    std::set<UINT> ids;
    if (menu.LoadMenu(menu_id)) CollectCommands(menu, ids);
    return ids;
  }
  // Each menu command whose update handler enables it now.
  void NoteEnabled(const std::set<UINT>& menu) {
    for (UINT id : menu) {
      if (Enabled(id)) reached_.insert(id);
    }
  }
  void RightClick(int list_id) {
    NMHDR click{nullptr, static_cast<UINT_PTR>(list_id), NM_RCLICK};
    view_->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list_id), reinterpret_cast<LPARAM>(&click));
  }
  void RightClickSlot(long location) {
    NMPHYSICALVIEW event{NMHDR{nullptr, IDC_PHYSICAL_VIEW, PVN_RCLICK}, location,
                         view_->PhysicalView().GetSlotState(location), 0, 40, 30, 1};
    view_->SendMessage(WM_NOTIFY, IDC_PHYSICAL_VIEW, reinterpret_cast<LPARAM>(&event));
  }
  // The popup items shown and not grey.
  UINT NotePopup(CMenu& popup) {
    for (int position = 0; position < static_cast<int>(popup.GetMenuItemCount()); ++position) {
      const UINT id = popup.GetMenuItemID(position);
      if (id != 0 && !(popup.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)) reached_.insert(id);
    }
    return 0;
  }

  std::set<UINT> reached_;
};

// Every row of both lists is selected and right-clicked in turn, a device slot and both
// controllers are right-clicked; what stays disabled through all of it is never usable there.
TEST_P(ServedCommandsTest, FrameAndPopupCommandsAreEnabledSomewhere) {
  sim::SimSubsystem subsystem;
  sim::AgentOptions options;
  ASSERT_TRUE(sim::ServedSubsystem(GetParam().choice, subsystem, options));
  subsystem.name = kSubsystem;
  controller_.Config() = subsystem;
  Connect(options);
  vrel::ui::SetPopupMenuHook([this](CMenu& popup, POINT) { return NotePopup(popup); });
  const std::set<UINT> menu = CommandsOf(IDR_MAINFRAME);
  std::set<UINT> all = CommandsOf(IDR_POPUP_MENU);
  all.insert(menu.begin(), menu.end());

  SelectUnits({});
  NoteEnabled(menu);
  CListCtrl& disks = view_->VirtualDiskList();
  for (int row = 0; row < disks.GetItemCount(); ++row) {
    SelectUnits({view_->Panes().RowUnit(row).Str()});
    NoteEnabled(menu);
    RightClick(IDC_VIRTUAL_DISK_LIST);
  }
  SelectUnits({});
  CListCtrl& associations = view_->AssociationList();
  for (int row = 0; row < associations.GetItemCount(); ++row) {
    associations.SetItemState(-1, 0, LVIS_SELECTED);
    associations.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    NoteEnabled(menu);
    RightClick(IDC_ASSOCIATION_LIST);
  }
  for (long slot : {physical::DeviceLocation(1, 0), physical::kBottomController, physical::kTopController}) {
    RightClickSlot(slot);
  }
  vrel::ui::SetPopupMenuHook(nullptr);

  std::set<UINT> never;
  for (UINT id : all) {
    if (!reached_.count(id)) never.insert(id);
  }
  EXPECT_EQ(never, GetParam().never_enabled);
  EXPECT_EQ(CMainStatusBar::GetStatusIcon(CMainStatusBar::kFan), GetParam().fan);
  EXPECT_EQ(CMainStatusBar::GetStatusIcon(CMainStatusBar::kCacheBattery), GetParam().battery);
  EXPECT_EQ(disks.GetItemText(view_->Panes().FindUnitRow("D1"), 1).Str(), GetParam().d1_state);
}

// The default subsystem serves every command (View > Toolbar has no command of the frame);
// the large one has no association, no unit with a preferred path and no software with host
// based logging; the one with faults is the plain default subsystem with its warnings.
INSTANTIATE_TEST_SUITE_P(
    Vrelsim, ServedCommandsTest,
    ::testing::Values(
        ServedCase{"default", {}, CMainStatusBar::kFanGood, CMainStatusBar::kBatteryGood, "Good"},
        ServedCase{"large",
                   {ID_DELETE_ASSOCIATION, ID_CREATE_SNAPSHOT, ID_ENABLE_VOLUME_SHADOWING, ID_DISABLE_VOLUME_SHADOWING},
                   CMainStatusBar::kFanGood, CMainStatusBar::kBatteryGood, "Good"},
        ServedCase{"faults",
                   {ID_ADD_ASSOCIATION, ID_DELETE_ASSOCIATION, ID_CREATE_SNAPSHOT, ID_EXPAND, ID_ENABLE_VOLUME_SHADOWING,
                    ID_DISABLE_VOLUME_SHADOWING},
                   CMainStatusBar::kFanWarning, CMainStatusBar::kBatteryWarning, "Reduced"}),
    [](const auto& served) { return std::string(served.param.choice); });

}  // namespace
}  // namespace vrel::test
