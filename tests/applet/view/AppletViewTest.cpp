// The applet view on its own form over a model parsed from the simulated controller: the
// layout and splitters, highlighting from each pane, the popup menus, the commands the
// panes start, and the view modes. One test saves a picture of the view.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QPixmap>

#include "applet/view/AppletViewBase.h"
#include "tests/support/ui/DialogLayout.h"
#include "tests/support/view/ViewFixture.h"
#include "applet/view/ViewUpdater.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "applet/physical/DefinitionFile.h"
#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowWidget.h"

namespace {

using vrel::sim::DefaultSubsystem;
using Strings = std::vector<std::string>;

// Slot location of a disk: 0x10000, plus 256 per port after the first, plus the target; ports
// count from 1 and targets from 0, so Device(3, 2) is 0x10000 + 512 + 2 = 0x10202.
long Device(int port, int target) { return 0x10000 + (port - 1) * 256 + target; }

// The view with its commands recorded.
class TestView : public CAppletViewBase {
 public:
  // Each override below replaces a command with an entry appended to calls, so a test can check
  // which commands ran, in what order and with which port, target or name.
  TestView() : CAppletViewBase(vessaview::IDD_APPLET_FORM) {}
  void ShowControllerProperties() override { calls.push_back("controller"); }
  void ShowDeviceProperties(int port, int target) override {
    calls.push_back("device " + std::to_string(port) + " " + std::to_string(target));
  }
  void ShowVirtualDiskProperties(const CString& unit) override { calls.push_back("unit " + unit.Str()); }
  void ShowAssociationProperties(const CString& name) override { calls.push_back("association " + name.Str()); }
  void DeleteSelected() override { calls.push_back("delete"); }
  void DeleteAssociations() override { calls.push_back("delete associations"); }
  // Log of commands, for example "device 2 3" for port 2, target 3, or "unit D1".
  std::vector<std::string> calls;
};

// A popup as the hook saw it: each item's text, "-" for a separator, and "(grey)" after
// a greyed item.
struct SeenPopup {
  // Stays false when the hook never ran, which is how tests detect that no popup appeared.
  bool shown = false;
  Strings items;
  CPoint at;  // on the screen
};

// Fixture holding a TestView in a 640x560 frame over the default simulated subsystem, with popups
// captured instead of shown.
class AppletViewTest : public ::testing::Test {
 protected:
  // Steps follow their dependencies: resources before the form is created, the model parsed before
  // the host points at the connection, the view initialised before the host takes its panes, and
  // the definition file written before the updater fills the panes and the layout runs.
  void SetUp() override {
    // The vessaview resources must be installed before the form and its ids are used; TearDown
    // removes them last.
    vrel::res::SetResources(&vessaview::Resources());
    // Fills the connection's subsystem data from the default simulated subsystem; Model() reads
    // the connection's record.
    vrel::test::ParseInto(DefaultSubsystem(), *connection_.GetSubsystemData());
    host_.connection = &connection_;
    SetViewHost(&host_);
    frame_.GetWidget()->resize(640, 560);
    // Allocated with new and never deleted here, because its window owns it.
    view_ = new TestView;
    ASSERT_TRUE(view_->Create(&frame_, AFX_IDW_PANE_FIRST, nullptr));
    // The view's 620x540 size is the one PanesAreLaidOutAndTheBarsDrag passes to Compute and that
    // bounds the lower bar at 540 - 35.
    view_->GetWidget()->setGeometry(0, 0, 620, 540);
    view_->OnInitialUpdate();
    host_.panes = &view_->Panes();
    definition_file_ = folder_.File("Physical.def");
    // The updater reads the cabinet layout from this file when it draws the physical view.
    vrel::physical::WriteDefinitionFile(definition_file_, vrel::physical::DefaultCabinet());
    CViewUpdater updater;
    updater.SetDefinitionFile(definition_file_.c_str());
    updater.RefreshViews(Model());
    view_->LayoutControls();
    frame_.GetWidget()->show();
    // From here on every popup goes to Record instead of the screen; the hook returns Record's 0.
    vrel::ui::SetPopupMenuHook([this](CMenu& menu, POINT at) { return Record(menu, at); });
  }
  // Clears the three globals in the reverse of the order SetUp set them.
  void TearDown() override {
    vrel::ui::SetPopupMenuHook(nullptr);
    SetViewHost(nullptr);
    vrel::res::SetResources(nullptr);
  }

  // Walks the menu by position: an item with id 0 becomes "-", any other takes its text, and "
  // (grey)" is appended when its state, looked up by command id, has MF_GRAYED, so a greyed
  // "&Locate" reads "&Locate (grey)".
  UINT Record(CMenu& menu, POINT at) {
    popup_.shown = true;
    popup_.at = at;
    popup_.items.clear();
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      const UINT id = menu.GetMenuItemID(static_cast<int>(i));
      CString text;
      menu.GetMenuString(i, text, MF_BYPOSITION);
      std::string item = id == 0 ? "-" : text.Str();
      if (id != 0 && (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)) item += " (grey)";
      popup_.items.push_back(item);
    }
    return 0;
  }
  // Returns what was seen and resets to an empty SeenPopup, so the next TakePopup reports shown
  // only if a new popup came.
  SeenPopup TakePopup() { return std::exchange(popup_, SeenPopup{}); }

  CSubsystemRecord* Model() { return connection_.GetSubsystemRecord(); }
  // The height of a line in the captions' font.
  int CaptionHeight() { return QFontMetrics(view_->Panes().VirtualDiskCaption()->GetWidget()->font()).height(); }
  int Row(const char* unit) { return view_->Panes().FindUnitRow(unit); }
  // Index -1 applies the state to every row, so this first clears all selections and then selects
  // only the given row.
  void Select(CListCtrl& list, int row) {
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // An NMLVKEYDOWN serves for every list code: click and double-click handlers read only its
  // header, and LVN_KEYDOWN also reads wVKey; SendMessage returns after handling, so the stack
  // payload stays valid throughout.
  void Notify(int id, UINT code, WORD key = 0) {
    NMLVKEYDOWN payload{};
    payload.hdr = NMHDR{nullptr, static_cast<UINT_PTR>(id), code};
    payload.wVKey = key;
    view_->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&payload));
  }
  // Reports an event on a slot with its current state read back from the view; the 40, 30 fields
  // are the point the popup test expects the popup at.
  void SlotEvent(UINT event, long location) {
    NMPHYSICALVIEW payload{NMHDR{nullptr, vessaview::IDC_PHYSICAL_VIEW, event}, location,
                           view_->PhysicalView().GetSlotState(location), 0, 40, 30, 1};
    view_->SendMessage(WM_NOTIFY, vessaview::IDC_PHYSICAL_VIEW, reinterpret_cast<LPARAM>(&payload));
  }
  // First-column text of every drop-highlighted row, in row order, found by walking GetNextItem
  // from -1.
  Strings DropHighlighted(CListCtrl& list) {
    Strings rows;
    for (int row = list.GetNextItem(-1, LVNI_DROPHILITED); row >= 0; row = list.GetNextItem(row, LVNI_DROPHILITED)) {
      rows.push_back(list.GetItemText(row, 0).Str());
    }
    return rows;
  }
  // Scans ports 1 to 6 and targets 0 to 15, then the bottom and top controller; tests compare
  // whole vectors, so results come port by port and the controllers last.
  std::vector<long> LitSlots() {
    std::vector<long> lit;
    for (int port = 1; port <= 6; ++port) {
      for (int target = 0; target < 16; ++target) {
        if (view_->PhysicalView().IsHighlighted(Device(port, target))) lit.push_back(Device(port, target));
      }
    }
    for (long controller : {vrel::physical::kBottomController, vrel::physical::kTopController}) {
      if (view_->PhysicalView().IsHighlighted(controller)) lit.push_back(controller);
    }
    return lit;
  }
  // A client point of a control on the screen, mapped by Qt itself.
  static CPoint OnScreen(CWnd& control, CPoint point) {
    const QPoint screen = control.GetWidget()->mapToGlobal(QPoint(point.x, point.y));
    return CPoint(screen.x(), screen.y());
  }
  // QRect to CRect with exclusive right and bottom: a rectangle at 10 with width 619 ends at 629.
  CRect Place(CWnd* window) {
    QRect r = window->GetWidget()->geometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  }
  // Press, move and release at x 100 in view client coordinates; a press that is not near a bar
  // moves nothing.
  void Drag(int from_y, int to_y) {
    view_->SendMessage(WM_LBUTTONDOWN, 1, static_cast<LPARAM>(vrel::ui::PointParam(100, from_y)));
    view_->SendMessage(WM_MOUSEMOVE, 1, static_cast<LPARAM>(vrel::ui::PointParam(100, to_y)));
    view_->SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(vrel::ui::PointParam(100, to_y)));
  }

  vrel::test::ScriptedUi ui_;
  vrel::test::TempFolder folder_;
  std::string definition_file_;
  CConnectionManager connection_{CConnectionManager::kSerial, "COM1", "9600"};
  vrel::test::FakeViewHost host_;
  vrel::test::FormWnd frame_;
  TestView* view_ = nullptr;  // owned by its window
  SeenPopup popup_;
};

TEST(ViewLayoutTest, PanesFollowTheSplittersAndNeverGoNegative) {
  // Arguments are width, height, lower bar, upper bar, association pane shown, caption height;
  // each list starts one pixel under its caption (13 + 1 = 14, 103 + 1 = 104) and the physical
  // view at 180 + 4 + 13 + 1 = 198.
  const CViewLayout shown = CViewLayout::Compute(640, 500, 180, 82, true, 13);
  EXPECT_EQ(shown.association_list, CRect(10, 14, 629, 76));
  EXPECT_EQ(shown.association_caption, CRect(10, 0, 624, 13));
  EXPECT_EQ(shown.virtual_disk_list, CRect(10, 104, 629, 177));
  EXPECT_EQ(shown.virtual_disk_caption, CRect(10, 90, 624, 103));
  EXPECT_EQ(shown.physical_view, CRect(10, 198, 629, 494));
  EXPECT_EQ(shown.device_caption, CRect(10, 184, 604, 197));
  const CViewLayout hidden = CViewLayout::Compute(640, 500, 180, 82, false, 13);
  // Hidden, the virtual disk pane takes the association pane's place at the top and reaches down
  // to the lower bar.
  EXPECT_EQ(hidden.virtual_disk_list, CRect(10, 14, 629, 174));
  EXPECT_EQ(hidden.virtual_disk_caption, CRect(10, 0, 624, 13));
  // A taller font's captions push their lists down; the bars stay.
  const CViewLayout tall = CViewLayout::Compute(640, 500, 180, 82, true, 17);
  // With 17-pixel captions every list and the physical view start 4 pixels lower (18, 108, 202)
  // while the bars at 82 and 180 and the bottoms stay put.
  EXPECT_EQ(tall.association_caption, CRect(10, 0, 624, 17));
  EXPECT_EQ(tall.association_list, CRect(10, 18, 629, 76));
  EXPECT_EQ(tall.virtual_disk_caption, CRect(10, 90, 624, 107));
  EXPECT_EQ(tall.virtual_disk_list, CRect(10, 108, 629, 177));
  EXPECT_EQ(tall.device_caption, CRect(10, 184, 604, 201));
  EXPECT_EQ(tall.physical_view, CRect(10, 202, 629, 494));
  // A window smaller than the margins leaves every pane empty, none inside out.
  const CViewLayout tiny = CViewLayout::Compute(8, 30, 180, 82, true, 13);
  for (const CRect& r : {tiny.association_list, tiny.association_caption, tiny.virtual_disk_list,
                         tiny.virtual_disk_caption, tiny.physical_view, tiny.device_caption}) {
    EXPECT_GE(r.Width(), 0);
    EXPECT_GE(r.Height(), 0);
  }
}

TEST(ViewLayoutTest, ReleasedBarsAreClamped) {
  struct Case {
    int y, upper;
    bool shown;
    int height, lower;
  };
  // Fields are the drop y, upper bar, pane shown, view height and expected lower bar; shown, the
  // floor counts from the upper bar (100 gives 82 + 35 = 117, 112 stays), hidden from the top (10
  // and 29 give 35, 30 stays), and 480 in a height of 500 gives 500 - 35 = 465.
  const Case lower_cases[] = {
      {10, 82, false, 500, 35},   {29, 82, false, 500, 35},  {30, 82, false, 500, 30},
      {100, 82, true, 500, 117},  {112, 82, true, 500, 112}, {480, 82, false, 500, 465},
      {300, 82, true, 500, 300},
  };
  for (const Case& c : lower_cases) EXPECT_EQ(CViewLayout::DropLower(c.y, c.upper, c.shown, c.height), c.lower) << c.y;
  // The upper bar is kept 35 from the top and 35 above the lower bar: 170 under a lower bar at 180
  // gives 145.
  EXPECT_EQ(CViewLayout::DropUpper(10, 180), 35);
  EXPECT_EQ(CViewLayout::DropUpper(170, 180), 145);
  EXPECT_EQ(CViewLayout::DropUpper(100, 180), 100);
  // A press grabs a bar up to 3 pixels below it here: 183 counts for the bar at 180, 184 does not.
  EXPECT_TRUE(CViewLayout::NearBar(183, 180));
  EXPECT_FALSE(CViewLayout::NearBar(184, 180));
}

TEST_F(AppletViewTest, PanesAreLaidOutAndTheBarsDrag) {
  ASSERT_TRUE(view_->IsAssociationPaneShown());
  const CViewLayout expected = CViewLayout::Compute(620, 540, 180, 82, true, CaptionHeight());
  EXPECT_EQ(Place(&view_->VirtualDiskList()), expected.virtual_disk_list);
  EXPECT_EQ(Place(&view_->AssociationList()), expected.association_list);
  EXPECT_EQ(Place(&view_->PhysicalView()), expected.physical_view);
  Drag(180, 250);
  EXPECT_EQ(view_->GetLowerSplitter(), 250);
  // Moving the lower bar to 250 places the physical view under it, 4 pixels and a caption line
  // lower.
  EXPECT_EQ(Place(&view_->PhysicalView()).top, 250 + 4 + CaptionHeight() + 1);
  // 90 is only 8 below the upper bar at 82, so the drop lands at its floor of 117.
  Drag(250, 90);  // too close to the upper bar
  EXPECT_EQ(view_->GetLowerSplitter(), 82 + 35);
  Drag(82, 10);
  EXPECT_EQ(view_->GetUpperSplitter(), 35);
  // With the bars now at 35 and 117, y 300 is near neither, so nothing moves.
  Drag(300, 400);  // no bar there
  EXPECT_EQ(view_->GetLowerSplitter(), 117);
}

// Without associations the upper bar no longer moves, the lower bar's floor counts from the top
// (35), and its ceiling is the view's 540 height less 35.
TEST_F(AppletViewTest, WithoutAssociationsTheirPaneIsHiddenAndItsBarStill) {
  Model()->associations.RemoveAll();
  view_->LayoutControls();
  EXPECT_FALSE(view_->IsAssociationPaneShown());
  EXPECT_FALSE(view_->AssociationList().GetWidget()->isVisibleTo(view_->GetWidget()));
  EXPECT_EQ(Place(&view_->VirtualDiskList()).top, CaptionHeight() + 1);
  Drag(82, 150);
  EXPECT_EQ(view_->GetUpperSplitter(), 82);
  Drag(180, 10);
  EXPECT_EQ(view_->GetLowerSplitter(), 35);
  Drag(35, 530);
  EXPECT_EQ(view_->GetLowerSplitter(), 540 - 35);
}

// Every caption is as high as its text's line, and no pane overlaps or leaves the view, with
// the association pane and without it.
TEST_F(AppletViewTest, PanesAreLaidOutClean) {
  // The associations are removed only on the second pass; each layout fault is reported as its own
  // failure so one run lists them all.
  for (bool associations : {true, false}) {
    if (!associations) Model()->associations.RemoveAll();
    view_->LayoutControls();
    ASSERT_EQ(view_->IsAssociationPaneShown(), associations);
    for (const std::string& fault : vrel::test::DialogLayoutFaults(view_->GetWidget())) ADD_FAILURE() << fault;
  }
}

// D1 lies on ports 1 to 3 at target 0 and belongs to AS1; the click highlights the association row
// but no row of its own list.
TEST_F(AppletViewTest, ClickInTheVirtualDiskListHighlightsDevicesAndAssociation) {
  Select(view_->VirtualDiskList(), Row("D1"));
  EXPECT_EQ(view_->GetSelectedVirtualDisk(), Row("D1"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_CLICK);
  EXPECT_EQ(LitSlots(), (std::vector<long>{Device(1, 0), Device(2, 0), Device(3, 0)}));
  EXPECT_EQ(DropHighlighted(view_->AssociationList()), Strings{"AS1"});
  EXPECT_TRUE(DropHighlighted(view_->VirtualDiskList()).empty());
  // A unit of no remote copy set clears the association's highlight.
  Select(view_->VirtualDiskList(), Row("D9"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_CLICK);
  EXPECT_EQ(LitSlots(), (std::vector<long>{Device(5, 3)}));
  EXPECT_TRUE(DropHighlighted(view_->AssociationList()).empty());
}

TEST_F(AppletViewTest, ClickInThePhysicalViewHighlightsTheRowsOfTheDevice) {
  struct Case {
    long location;
    Strings rows;
  };
  const Case cases[] = {
      {Device(1, 0), {"RcD1"}},      // a raidset member
      {Device(1, 2), {"D4"}},        // a mirrorset under a striped set: the unit above it
      {Device(3, 3), {"D8", "D7"}},  // a partitioned disk: each unit on it
      {Device(4, 3), {}},            // the spare
      {Device(6, 15), {}},           // an empty slot
  };
  for (const Case& c : cases) {
    SlotEvent(PVN_CLICK, c.location);
    EXPECT_EQ(DropHighlighted(view_->VirtualDiskList()), c.rows) << std::hex << c.location;
  }
  // Clicking a member of a remote copy set also highlights its association and lights only the
  // clicked slot.
  SlotEvent(PVN_CLICK, Device(1, 0));
  EXPECT_EQ(DropHighlighted(view_->AssociationList()), Strings{"AS1"});
  EXPECT_EQ(LitSlots(), std::vector<long>{Device(1, 0)});
  // A controller: lit alone, every row unselected.
  Select(view_->VirtualDiskList(), 0);
  SlotEvent(PVN_CLICK, vrel::physical::kBottomController);
  EXPECT_EQ(LitSlots(), std::vector<long>{vrel::physical::kBottomController});
  EXPECT_EQ(view_->VirtualDiskList().GetSelectedCount(), 0u);
  EXPECT_TRUE(DropHighlighted(view_->VirtualDiskList()).empty());
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(AppletViewTest, DeviceOfASetWithoutUnitsIsExplained) {
  int type = 0, state = 0;
  // Setting R1's used-by count to "0" leaves its member at port 1, target 0 without units, so the
  // click explains this in the scripted box instead of highlighting rows.
  Model()->Storageset(GetStoragesetType(Model(), "R1", type, state))->Value(CStoragesetRecord::kUsedByNum) = "0";
  ui_.ExpectBox("No Virtual Disks associated with this device.\nHowever DISK10000 it is part of device group R1.", IDOK,
                "Oriel");
  SlotEvent(PVN_CLICK, Device(1, 0));
  EXPECT_TRUE(DropHighlighted(view_->VirtualDiskList()).empty());
}

// Row 0 is AS1, which highlights RcD1 and lights the same three slots as clicking D1.
TEST_F(AppletViewTest, ClickInTheAssociationListHighlightsItsUnitsAndDevices) {
  Select(view_->AssociationList(), 0);
  Notify(vessaview::IDC_ASSOCIATION_LIST, NM_CLICK);
  EXPECT_EQ(DropHighlighted(view_->VirtualDiskList()), Strings{"RcD1"});
  EXPECT_EQ(LitSlots(), (std::vector<long>{Device(1, 0), Device(2, 0), Device(3, 0)}));
}

TEST_F(AppletViewTest, PopupsHoldTheItemsOfTheirSelection) {
  // Device popup items in order, with "-" for separators.
  const Strings device = {"Make &Spare", "&Remove Spare", "-", "&Locate", "-", "&Properties"};
  SlotEvent(PVN_RCLICK, Device(1, 0));
  SeenPopup seen = TakePopup();
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.items, device);
  EXPECT_EQ(view_->GetPopupSelection().kind, CAppletViewBase::kDevicePopup);
  // Checks that a right click runs the click behaviour first.
  EXPECT_EQ(LitSlots(), std::vector<long>{Device(1, 0)}) << "the click behaviour ran first";
  EXPECT_EQ(seen.at, OnScreen(view_->PhysicalView(), CPoint(40, 30))) << "the popup opens at the pointer";

  // An empty slot shows the device popup without selecting anything.
  SlotEvent(PVN_RCLICK, Device(6, 15));
  // The slot lit by the earlier right click stays lit, since an empty slot selects nothing.
  EXPECT_EQ(TakePopup().items, device);
  EXPECT_EQ(LitSlots(), std::vector<long>{Device(1, 0)});

  SlotEvent(PVN_RCLICK, vrel::physical::kTopController);
  seen = TakePopup();
  EXPECT_EQ(seen.items, Strings{"&Properties"});
  EXPECT_EQ(seen.at, OnScreen(view_->PhysicalView(), CPoint(40, 30)));
  EXPECT_EQ(view_->GetPopupSelection().kind, CAppletViewBase::kControllerPopup);
  // A controller slot with another code shows nothing.
  view_->PhysicalView().SetSlotState(vrel::physical::kTopController, 0x50001, 0);
  SlotEvent(PVN_RCLICK, vrel::physical::kTopController);
  EXPECT_FALSE(TakePopup().shown);

  // A unit of a remote copy set may move its initiator; without the release the
  // shadowing entries are grey.
  Select(view_->VirtualDiskList(), Row("D1"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_RCLICK);
  EXPECT_EQ(TakePopup().items, (Strings{"&Move Initiator", "&Locate", "-", "&Properties",
                                         "&Enable Volume Shadowing (grey)", "&Disable Volume Shadowing (grey)"}));
  EXPECT_EQ(view_->GetPopupSelection().kind, CAppletViewBase::kVirtualDiskPopup);
  Select(view_->VirtualDiskList(), Row("D2"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_RCLICK);
  seen = TakePopup();
  EXPECT_EQ(seen.items, (Strings{"&Locate", "-", "&Properties", "&Enable Volume Shadowing (grey)",
                                 "&Disable Volume Shadowing (grey)"}));
  POINT row{};
  view_->VirtualDiskList().GetItemPosition(Row("D2"), &row);
  EXPECT_EQ(seen.at, OnScreen(view_->VirtualDiskList(), CPoint(row))) << "the popup opens at the row";
  // Unselects every row before the right click.
  view_->VirtualDiskList().SetItemState(-1, 0, LVIS_SELECTED);
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_RCLICK);
  EXPECT_FALSE(TakePopup().shown) << "no popup without a selected row";

  Select(view_->AssociationList(), 0);
  Notify(vessaview::IDC_ASSOCIATION_LIST, NM_RCLICK);
  seen = TakePopup();
  EXPECT_EQ(seen.items, Strings{"&Properties"});
  view_->AssociationList().GetItemPosition(0, &row);
  EXPECT_EQ(seen.at, OnScreen(view_->AssociationList(), CPoint(row)));
  EXPECT_EQ(view_->GetPopupSelection().kind, CAppletViewBase::kAssociationPopup);
}

// The expected log traces each event: the double-clicked device and controller, the double-clicked
// unit and association, then ID_PROPERTIES acting on whatever the last right click selected
// (device 3 1, then unit D9); Delete on each list and a Delete key-up in the physical view; the
// empty slot and Insert add nothing.
TEST_F(AppletViewTest, PropertiesDoubleClicksAndDeleteReachTheCommands) {
  SlotEvent(PVN_DBLCLICK, Device(2, 3));
  SlotEvent(PVN_DBLCLICK, Device(6, 15));  // empty: nothing
  SlotEvent(PVN_DBLCLICK, vrel::physical::kBottomController);
  Select(view_->VirtualDiskList(), Row("D1"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_DBLCLK);
  Select(view_->AssociationList(), 0);
  Notify(vessaview::IDC_ASSOCIATION_LIST, NM_DBLCLK);
  SlotEvent(PVN_RCLICK, Device(3, 1));
  view_->SendMessage(WM_COMMAND, vessaview::ID_PROPERTIES);
  Select(view_->VirtualDiskList(), Row("D9"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_RCLICK);
  view_->SendMessage(WM_COMMAND, vessaview::ID_PROPERTIES);
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, LVN_KEYDOWN, VK_DELETE);
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, LVN_KEYDOWN, VK_INSERT);
  Notify(vessaview::IDC_ASSOCIATION_LIST, LVN_KEYDOWN, VK_DELETE);
  short key = VK_DELETE;
  // The notification carries a pointer to key, which stays valid because SendMessage returns only
  // after the handler.
  NMPHYSICALVIEWKEY up{NMHDR{nullptr, vessaview::IDC_PHYSICAL_VIEW, PVN_KEYUP}, &key, 0};
  view_->SendMessage(WM_NOTIFY, vessaview::IDC_PHYSICAL_VIEW, reinterpret_cast<LPARAM>(&up));
  EXPECT_EQ(view_->calls, (Strings{"device 2 3", "controller", "unit D1", "association AS1", "device 3 1", "unit D9",
                                   "delete", "delete associations", "delete"}));
}

TEST_F(AppletViewTest, ViewModesChangeOnlyTheVirtualDiskList) {
  // Captures SetCheck from the update pass; -1 means the handler never set a check.
  struct CheckRecorder : CCmdUI {
    void SetCheck(int check) override { checked = check; }
    int checked = -1;
  };
  auto checked = [&](UINT id) {
    CheckRecorder ui;
    ui.m_nID = id;
    // CN_UPDATE_COMMAND_UI makes the view run the command's update handler on the recorder instead
    // of the command itself.
    view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.checked;
  };
  EXPECT_EQ(view_->GetViewMode(), CAppletViewBase::kLargeIcons);
  EXPECT_EQ(checked(vessaview::ID_VIEW_LARGE_ICONS), 1);
  struct Case {
    UINT command;
    DWORD style;
  };
  const Case cases[] = {{vessaview::ID_VIEW_DETAILS, LVS_REPORT},
                        {vessaview::ID_VIEW_SMALL_ICONS, LVS_SMALLICON},
                        {vessaview::ID_VIEW_LIST, LVS_LIST},
                        {vessaview::ID_VIEW_LARGE_ICONS, LVS_ICON}};
  for (const Case& c : cases) {
    view_->SendMessage(WM_COMMAND, c.command);
    EXPECT_EQ(view_->VirtualDiskList().GetStyle() & LVS_TYPEMASK, c.style);
    EXPECT_EQ(view_->AssociationList().GetStyle() & LVS_TYPEMASK, LVS_ICON);
    // After each command exactly that command is checked and every other is unchecked.
    for (const Case& other : cases) EXPECT_EQ(checked(other.command), other.command == c.command ? 1 : 0);
  }
}

TEST_F(AppletViewTest, DetailsShowEveryColumnWhole) {
  view_->SendMessage(WM_COMMAND, vessaview::ID_VIEW_DETAILS);
  // Lets queued Qt events run so the details columns are sized before they are checked and
  // grabbed.
  vrel::ui::PumpMessages();
  EXPECT_EQ(vrel::test::ListColumnFaults(view_->VirtualDiskList().GetWidget()), std::vector<std::string>{});
  const QString path = QDir(VREL_VIEWS_PICTURE_DIR).filePath("applet_view_details.png");
  EXPECT_TRUE(frame_.GetWidget()->grab().save(path)) << path.toStdString();
}

TEST_F(AppletViewTest, PictureOfTheFilledView) {
  Select(view_->VirtualDiskList(), Row("D1"));
  Notify(vessaview::IDC_VIRTUAL_DISK_LIST, NM_CLICK);
  vrel::ui::PumpMessages();
  const QPixmap picture = frame_.GetWidget()->grab();
  ASSERT_FALSE(picture.isNull());
  const QString path = QDir(VREL_VIEWS_PICTURE_DIR).filePath("applet_view.png");
  EXPECT_TRUE(picture.save(path)) << path.toStdString();
  // The picture shows D1's devices outlined in the highlight colour, an unused device and an
  // empty slot in the fills of their states.
  using namespace vrel::physical;
  const QImage image = picture.toImage();
  const PhysicalViewControl* control = view_->PhysicalView().Control();
  // Index into the definition's colour table; at throws when the index is out of range.
  const auto colour = [&](int index) {
    const Rgb& c = control->Definition().colours.at(static_cast<std::size_t>(index));
    return QColor(c.red, c.green, c.blue);
  };
  // Slot-relative points are mapped through the control into frame coordinates, because the image
  // is a grab of the whole frame.
  const auto pixel = [&](long location, QPoint inside) {
    const QRect slot = control->SlotRect(location);
    return image.pixelColor(control->mapTo(frame_.GetWidget(), slot.topLeft() + inside));
  };
  // Offsets within a slot's rectangle: one on its outline, one in its fill.
  const QPoint outline(1, 8);
  const QPoint fill(5, 5);
  EXPECT_EQ(pixel(Device(1, 0), outline), colour(kHighlight));
  EXPECT_EQ(pixel(Device(2, 0), outline), colour(kHighlight));
  // Device(5, 3) carries D9, not D1, so it keeps its ordinary outline and its good fill.
  EXPECT_NE(pixel(Device(5, 3), outline), colour(kHighlight));
  EXPECT_EQ(pixel(Device(5, 3), fill), colour(kDeviceGood));
  EXPECT_EQ(pixel(Device(6, 15), fill), colour(kDeviceEmpty));
}

}  // namespace
