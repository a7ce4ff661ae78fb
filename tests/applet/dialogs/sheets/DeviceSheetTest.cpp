/*
 * Tests the physical device property sheet against the simulated controller. Each test first
 * queues a callback with script_.ExpectSheet and then opens the sheet with ShowDeviceProperties.
 * The sheet runs modally inside that call, so the callback reads or edits the pages and closes the
 * sheet with Cancel, OK or Apply. Once the sheet is closed, the test compares the lines the
 * controller received, and sometimes the re-read model or the simulated devices, with what it
 * expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/dialogs/sheets/DeviceSheet.h"
#include "model/Lookups.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"

namespace vrel::test {
namespace {

namespace id = vessaview::device;
using D = CDeviceRecord;

class DeviceSheetTest : public SheetFixture {
 protected:
  // Looks up a device of the re-read model by name. A missing name fails the test but returns a
  // default-constructed static record, so the caller's Value checks still run on an empty record
  // instead of dereferencing null.
  const CDeviceRecord& ModelDevice(const char* name) {
    const CDeviceRecord* device = Model().Device(FindDeviceByName(&Model(), name));
    EXPECT_TRUE(device) << name;
    static const CDeviceRecord none;
    return device ? *device : none;
  }
  // Collects one column's text from every row in row order. An empty list gives an empty vector,
  // which is what the "not a member" case expects.
  static std::vector<std::string> Column(CListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.emplace_back(list.GetItemText(row, column).GetString());
    return texts;
  }
};

TEST_F(DeviceSheetTest, ShowsTheDeviceOnItsThreePages) {
  script_.ExpectSheet(vessaview::kDeviceGeneralPage, [&](CPropertySheet& s) {
    EXPECT_EQ(s.GetWidget()->windowTitle().toStdString(), "Physical Device DISK10500 Properties");
    CPropertyPage& general = *s.GetPage(0);
    EXPECT_EQ(Text(general, id::kName), "DISK10500");
    EXPECT_EQ(Text(general, id::kSystem), Sim().name.c_str());
    EXPECT_EQ(Text(general, id::kChannel), "1");
    EXPECT_EQ(Text(general, id::kTarget), "5");
    EXPECT_EQ(Text(general, id::kState), "Available");
    EXPECT_EQ(Text(general, id::kCapacity), "9.10 GB");
    EXPECT_TRUE(Item<CButton>(general, id::kTransportable).IsWindowEnabled());
    // The General page hides the sheet's Help button.
    EXPECT_FALSE(s.GetDlgItem(IDHELP)->IsWindowVisible());
    SavePicture(s, "device_general.png");
    SelectTab(s, 1);
    EXPECT_EQ(Text(*s.GetPage(1), id::kMemberCaption), "Not a member of any Virtual Disk:");
    EXPECT_EQ(Item<CListCtrl>(*s.GetPage(1), id::kMemberList).GetItemCount(), 0);
    SelectTab(s, 2);
    CPropertyPage& support = *s.GetPage(2);
    EXPECT_EQ(Text(support, id::kVendorId), "VREL");
    EXPECT_EQ(Text(support, id::kProductId), "BD009122C6");
    EXPECT_EQ(Text(support, id::kFirmware), "3B05");
    EXPECT_EQ(Text(support, id::kSerialNumber), "");
    SavePicture(s, "device_support.png");
    Press(s, IDCANCEL);
  });
  // Port 1, target 5. The callback is queued before this call because the sheet opens and closes
  // inside it.
  ShowDeviceProperties(1, 5, 0);
  // Cancel on a sheet that was only viewed sends nothing to the controller.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DeviceSheetTest, MembershipNamesTheVirtualDisksAboveTheDevice) {
  const struct {
    int port, target;
    const char* caption;
    std::vector<std::string> names;
    std::vector<std::string> levels;
    bool transportability_enabled;
  } kCases[] = {
      // A mirrorset member inside a RAID 0+1 set: the outer set's unit and type.
      {1, 2, "Member of (1) Virtual Disks:", {"D4"}, {"RAID0+1"}, false},
      {1, 0, "Member of (1) Virtual Disks:", {"D1"}, {"RAID3/5"}, false},
      // Single-disk virtual disks on partitions of the device; its free space counts no disk.
      {3, 3, "Member of (2) Virtual Disks:", {"D7", "D8", "free"}, {"jbod", "jbod", "jbod"}, false},
      {4, 3, "Not a member of any Virtual Disk:", {}, {}, false},
  };
  // The callback captures the case by reference. This works only because the sheet runs and closes
  // before ShowDeviceProperties returns, within the same loop pass.
  for (const auto& c : kCases) {
    script_.ExpectSheet(vessaview::kDeviceGeneralPage, [&](CPropertySheet& s) {
      EXPECT_EQ(Item<CButton>(*s.GetPage(0), id::kTransportable).IsWindowEnabled(), c.transportability_enabled);
      SelectTab(s, 1);
      CListCtrl& list = Item<CListCtrl>(*s.GetPage(1), id::kMemberList);
      EXPECT_EQ(Text(*s.GetPage(1), id::kMemberCaption), c.caption) << c.port << c.target;
      // Column 0 holds the virtual disk names and column 2 their levels. In the port 3, target 3
      // case the list has three rows while the caption counts two, because the "free" row stands
      // for no disk.
      EXPECT_EQ(Column(list, 0), c.names) << c.port << c.target;
      EXPECT_EQ(Column(list, 2), c.levels) << c.port << c.target;
      // Only the mirrorset member case saves a picture, so the membership page is captured once.
      if (c.port == 1 && c.target == 2) SavePicture(s, "device_membership.png");
      Press(s, IDCANCEL);
    });
    ShowDeviceProperties(c.port, c.target, 0);
  }
}

TEST_F(DeviceSheetTest, OkSendsOnlyTheChangedSettingsAndShowsTheRereadDevice) {
  const struct {
    const char* name;
    int port, target;
    const char* rate;  // null: left alone
    bool toggle_transportable;
    std::vector<std::string> lines;
  } kCases[] = {
      {"rate", 1, 5, "10 MHz", false, {"Set DISK10500 transfer_rate_requested=10MHZ"}},
      {"same rate", 1, 5, "10 MHz", false, {}},
      {"asynchronous", 1, 5, "asynchronous", false, {"Set DISK10500 transfer_rate_requested=asynchronous"}},
      {"transportable", 2, 5, nullptr, true, {"Set DISK20500 transportable"}},
      {"nothing", 3, 5, nullptr, false, {}},
  };
  GrantModifyAccess();
  // The cases share one simulator and run in order. "same rate" sends nothing because the first
  // case already set 10 MHz and the sheet shows the re-read device. ClearLines after each case
  // limits ChangeLines to that case's lines.
  for (const auto& c : kCases) {
    script_.ExpectSheet(vessaview::kDeviceGeneralPage, [&](CPropertySheet& s) {
      CPropertyPage& general = *s.GetPage(0);
      if (c.rate) {
        auto& combo = Item<CComboBox>(general, id::kTransferRate);
        // FindStringExact with -1 searches the whole list. SetCurSel does not notify the page, so
        // CBN_SELCHANGE is sent by hand, the way a user's selection would arrive.
        combo.SetCurSel(combo.FindStringExact(-1, c.rate));
        general.SendMessage(WM_COMMAND, MAKEWPARAM(id::kTransferRate, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(combo.m_hWnd));
      }
      if (c.toggle_transportable) Click(general, id::kTransportable);
      Press(s, IDOK);
    });
    ShowDeviceProperties(c.port, c.target, 0);
    EXPECT_EQ(ChangeLines(), c.lines) << c.name;
    endpoint_.ClearLines();
  }
  // These checks take simulated device index 17 as DISK10500 and index 18 as DISK20500. The
  // "asynchronous" case left the rate at 0 MHz.
  EXPECT_EQ(Sim().devices[17].transfer_mhz, 0);
  EXPECT_TRUE(Sim().devices[18].transportable);
  // The re-read model shows the changes.
  EXPECT_EQ(ModelDevice("DISK10500").Value(D::kTransfer), "asynchronous");
  // The model reports the transportable setting as the text "enable".
  EXPECT_EQ(ModelDevice("DISK20500").Value(D::kTransportable), "enable");
}

TEST_F(DeviceSheetTest, WithoutModifyAccessNothingIsMarkedOrSent) {
  // Both password prompts are answered with null, which refuses modify access. The click on
  // Transportable therefore leaves Apply disabled and OK sends nothing.
  ui_.ExpectPassword(nullptr);
  ui_.ExpectPassword(nullptr);
  script_.ExpectSheet(vessaview::kDeviceGeneralPage, [&](CPropertySheet& s) {
    Click(*s.GetPage(0), id::kTransportable);
    EXPECT_FALSE(s.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    Press(s, IDOK);
  });
  ShowDeviceProperties(1, 5, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Sim().devices[17].transportable);
}

TEST_F(DeviceSheetTest, AnEmptyPositionOpensNothing) {
  ui_.ExpectBox("Unknown device.", IDOK, "Physical Device Properties");
  // Nothing is queued on the script. Port 6, target 15 holds no device, so only the exclamation
  // message box appears and no sheet opens.
  ShowDeviceProperties(6, 15, 0);
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(DeviceSheetTest, ADeviceGoneAfterOkClosesTheSheetWithABox) {
  GrantModifyAccess();
  script_.ExpectSheet(vessaview::kDeviceGeneralPage, [&](CPropertySheet& s) {
    Click(*s.GetPage(0), id::kTransportable);
    // The controller accepts the change, and the device is gone by the re-read.
    endpoint_.Inject("Set DISK10500", "", 1);
    // Erasing index 17 removes DISK10500 before Apply, so the re-read that follows the accepted
    // Set line finds no device.
    Sim().devices.erase(Sim().devices.begin() + 17);
    ui_.ExpectBox("Unknown device.", IDOK, "Physical Device Properties");
    Press(s, ID_APPLY_NOW);
    // The sheet closes after the box even though Apply, not OK, was pressed.
    EXPECT_FALSE(s.GetWidget()->isVisible());
  });
  ShowDeviceProperties(1, 5, 0);
}

}  // namespace
}  // namespace vrel::test
