/*
 * Builds the dialog templates of the device and controller property sheet pages and adds them to a
 * ResourceSet. Each page function lays out its controls by fixed coordinates and takes its ids
 * from the namespaces of Resource.h. AddRow, AddStatic, AddPairRow and AddHeadings turn a label
 * and one or two value ids into Static controls at computed positions. AddSheetResources is the
 * only entry point: it appends the nine pages in order, hands the set to
 * AddVirtualDiskSheetResources, and then makes sure the caption string the sheets are built with
 * exists.
 */
#include "applet/resources/SheetResources.h"

#include "applet/resources/Resource.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

using namespace style;
using namespace vessaview;

// Every page has the size of the largest of its sheet.
constexpr int kPageWidth = 250;
constexpr int kPageHeight = 160;

// A label and its value static on one row.
void AddRow(std::vector<DialogControl>& controls, const char* label, int id, int x, int y, int label_width,
            int value_width) {
  // The label is label_width wide and the value static starts 4 units after it, both 8 high. On
  // the General page a label at x 36 and 60 wide puts the value at x 100, and at 140 wide it ends
  // at 240, inside the 250-wide page.
  controls.push_back({IDC_STATIC, ControlKind::Static, label, x, y, label_width, 8});
  controls.push_back({id, ControlKind::Static, "", x + label_width + 4, y, value_width, 8});
}

// An icon static at the top left, then six label rows starting at y 9, 13 apart. After the loop y
// is 9 + 6 * 13 = 87, and the transfer rate combo and the transportability checkbox are placed
// relative to it.
DialogTemplate DeviceGeneral() {
  using namespace device;
  DialogTemplate page{kDeviceGeneralPage, "General", kPageWidth, kPageHeight, {}};
  page.controls.push_back({kStateIcon, ControlKind::Static, "", 7, 7, 21, 20, SS_ICON});
  const struct {
    const char* label;
    int id;
  } rows[] = {{"Name:", kName},     {"System:", kSystem},          {"Channel:", kChannel},
              {"Target:", kTarget}, {"Total capacity:", kCapacity}, {"State:", kState}};
  int y = 9;
  for (const auto& row : rows) {
    AddRow(page.controls, row.label, row.id, 36, y, 60, 140);
    y += 13;
  }
  // The label sits 2 units lower than the combo's top (y + 7 against y + 5), so its text lines up
  // with the combo's text.
  page.controls.push_back({IDC_STATIC, ControlKind::Static, "Transfer &rate:", 36, y + 7, 60, 8});
  page.controls.push_back({kTransferRate, ControlKind::ComboBox, "", 100, y + 5, 80, 60, kDropList, true,
                           {"20 MHz", "10 MHz", "5 MHz", "asynchronous"}});
  page.controls.push_back({kTransportable, ControlKind::CheckBox, "Transportability enabled", 36, y + 25, 140, 10, kCheck});
  return page;
}

DialogTemplate DeviceMembership() {
  using namespace device;
  // The caption and the report-style list both start at x 7 and are 236 wide, which leaves 7 on
  // each side of the 250-wide page; the list ends at 19 + 134 = 153, above the page's 160.
  return {kDeviceMembershipPage,
          "Membership",
          kPageWidth,
          kPageHeight,
          {
              {kMemberCaption, ControlKind::Static, "", 7, 7, 236, 8},
              {kMemberList, ControlKind::ListCtrl, "", 7, 19, 236, 134, LVS_REPORT | WS_BORDER | WS_TABSTOP},
          }};
}

DialogTemplate DeviceSupport() {
  using namespace device;
  DialogTemplate page{kDeviceSupportPage, "Support Information", kPageWidth, kPageHeight, {}};
  const struct {
    const char* label;
    int id;
  } rows[] = {{"Vendor ID:", kVendorId},        {"Product ID:", kProductId},
              {"Firmware revision:", kFirmware}, {"Hardware revision:", kHardware},
              {"Serial number:", kSerialNumber}};
  // Five rows 14 apart from y 9 leave y at 79, and the note goes 6 below that, at 85 and two lines
  // high. Values start at x 7 + 70 + 4 = 81.
  int y = 9;
  for (const auto& row : rows) {
    AddRow(page.controls, row.label, row.id, 7, y, 70, 150);
    y += 14;
  }
  page.controls.push_back({kSupportNote, ControlKind::Static, "", 7, y + 6, 236, 16});
  return page;
}

// Controller pages: labels at the left, THIS and OTHER columns beside them.
constexpr int kControllerWidth = 290;
constexpr int kControllerHeight = 200;
constexpr int kLabelX = 7;
constexpr int kThisX = 104;
constexpr int kOtherX = 196;
constexpr int kColumnWidth = 88;

void AddStatic(std::vector<DialogControl>& c, int id, const char* text, int x, int y, int w, bool visible = true) {
  // A static with style 0 and a height of 8; with visible false it starts hidden.
  c.push_back({id, ControlKind::Static, text, x, y, w, 8, 0, visible});
}

// A label and the THIS and OTHER values of one row.
void AddPairRow(std::vector<DialogControl>& c, const char* label, const int (&ids)[2], int y, int label_id = IDC_STATIC) {
  AddStatic(c, label_id, label, kLabelX, y, kThisX - kLabelX - 4);
  AddStatic(c, ids[0], "", kThisX, y, kColumnWidth);
  AddStatic(c, ids[1], "", kOtherX, y, kColumnWidth);
}

void AddHeadings(std::vector<DialogControl>& c, int this_id, int other_id, const char* this_text, const char* other_text) {
  // Both headings sit on y 7, above the first row at 21 or 22.
  AddStatic(c, this_id, this_text, kThisX, 7, kColumnWidth);
  AddStatic(c, other_id, other_text, kOtherX, 7, kColumnWidth);
}

// Six pair rows 11 apart from y 21 leave y at 87. Configured for and SCSI version follow at 87 and
// 98, in the THIS column only. Each later block then moves y down by its own step (25, 16, 16, 16,
// 14), so the remote copy node edit lands at 174 and ends at 186, above the height of 200.
DialogTemplate ControllerGeneral() {
  using namespace controller;
  DialogTemplate page{kControllerGeneralPage, "General", kControllerWidth, kControllerHeight, {}};
  auto& c = page.controls;
  AddHeadings(c, kThisHeading, kOtherHeading, "Controller 1:", "Controller 2:");
  c.push_back({kOtherSeparator, ControlKind::Static, "", kOtherX, 17, kColumnWidth, 1, SS_ETCHEDHORZ});
  const struct {
    const char* label;
    int ids[2];
  } rows[] = {{"Type:", {kThisType, kOtherType}},
              {"Serial number:", {kThisSerial, kOtherSerial}},
              {"SCSI address:", {kThisScsiAddress, kOtherScsiAddress}},
              {"Firmware revision:", {kThisFirmware, kOtherFirmware}},
              {"Hardware revision:", {kThisHardware, kOtherHardware}},
              {"Node ID:", {kThisNodeId, kOtherNodeId}}};
  int y = 21;
  for (const auto& row : rows) {
    AddPairRow(c, row.label, row.ids, y);
    y += 11;
  }
  AddStatic(c, IDC_STATIC, "Configured for:", kLabelX, y, 90);
  AddStatic(c, kConfiguredFor, "", kThisX, y, kColumnWidth);
  AddStatic(c, IDC_STATIC, "SCSI version:", kLabelX, y + 11, 90);
  AddStatic(c, kScsiVersion, "", kThisX, y + 11, kColumnWidth);
  y += 25;
  // Labels beside a 12-high edit sit 2 units lower, and checkboxes 1 lower, so their text lines up
  // with the edit's.
  AddStatic(c, IDC_STATIC, "Allocation class:", kLabelX, y + 2, 90);
  c.push_back({kAllocationClass, ControlKind::Edit, "", kThisX, y, 70, 12, kEdit});
  c.push_back({kAutospare, ControlKind::CheckBox, "Enable autospare", kOtherX, y + 1, kColumnWidth, 10, kCheck});
  y += 16;
  c.push_back({kLunAliasEnabled, ControlKind::CheckBox, "Enable Tessaly Lun alias:", kLabelX, y + 1, 122, 10, kCheck});
  // The alias edit starts at 7 + 126 = 133, 4 units after the 122-wide checkbox that enables it.
  c.push_back({kLunAlias, ControlKind::Edit, "", kLabelX + 126, y, 40, 12, kEdit});
  y += 16;
  AddStatic(c, IDC_STATIC, "Time:", kLabelX, y + 2, 90);
  c.push_back({kTime, ControlKind::Edit, "", kThisX, y, 50, 12, kEdit});
  AddStatic(c, IDC_STATIC, "Date:", kOtherX - 30, y + 2, 26);
  c.push_back({kDate, ControlKind::Edit, "", kOtherX, y, 60, 12, kEdit});
  y += 16;
  c.push_back({kRemoteCopyEnabled, ControlKind::CheckBox, "Enable remote copy mode", kLabelX, y + 1, 120, 10, kCheck});
  y += 14;
  AddStatic(c, IDC_STATIC, "Remote copy node name:", kLabelX, y + 2, 90);
  c.push_back({kRemoteCopyNode, ControlKind::Edit, "", kThisX, y, 60, 12, kEdit});
  return page;
}

// Each port takes a caption line of 11 and then five pair rows 11 apart; y moves on by 11 + 60 per
// port. Port 1 starts at 22 with rows 33 to 77, port 2 at 93 with rows 104 to 148, and y ends at
// 164.
DialogTemplate HostPorts() {
  using namespace hostports;
  DialogTemplate page{kHostPortsPage, "Host Ports", kControllerWidth, kControllerHeight, {}};
  auto& c = page.controls;
  AddHeadings(c, kThisHeading, kOtherHeading, "Controller 1", "Controller 2");
  c.push_back({kSeparator, ControlKind::Static, "", kOtherX, 17, kColumnWidth, 1, SS_ETCHEDHORZ});
  int y = 22;
  for (int port = 1; port <= 2; ++port) {
    AddStatic(c, IDC_STATIC, port == 1 ? "Port 1" : "Port 2", kLabelX, y, 60);
    y += 11;
    const bool one = port == 1;
    AddPairRow(c, "Port ID:", one ? kPort1Id : kPort2Id, y);
    AddPairRow(c, "Requested Topology:", one ? kPort1Topology : kPort2Topology, y + 11);
    AddPairRow(c, "Actual Topology:", one ? kPort1TopologyState : kPort2TopologyState, y + 22);
    // Only the two address rows pass a label id; the other rows' labels stay IDC_STATIC.
    AddPairRow(c, "Requested Port Address:", one ? kPort1Address : kPort2Address, y + 33,
               one ? kPort1AddressLabel : kPort2AddressLabel);
    AddPairRow(c, "Actual Port Address:", one ? kPort1AddressState : kPort2AddressState, y + 44,
               one ? kPort1AddressStateLabel : kPort2AddressStateLabel);
    y += 60;
  }
  // Both topology combos are created hidden (false) in the same rectangle at y 164, below the port
  // 2 rows, each with the same four choices.
  for (int id : {kTopologyCombo1, kTopologyCombo2}) {
    c.push_back({id, ControlKind::ComboBox, "", kThisX, y, 80, 60, kDropList, false,
                 {"FABRIC", "LOOP_HARD", "LOOP_SOFT", "OFFLINE"}});
  }
  return page;
}

DialogTemplate Cache() {
  using namespace cache;
  DialogTemplate page{kCachePage, "Cache", kControllerWidth, kControllerHeight, {}};
  auto& c = page.controls;
  AddHeadings(c, kThisHeading, kOtherHeading, "Controller 1:", "Controller 2:");
  // Unlike the other pages, these rows use fixed y values 11 apart, 21 to 65; the battery row
  // passes its own label id.
  AddPairRow(c, "Write cache size:", kSize, 21);
  AddPairRow(c, "Version:", kVersion, 32);
  AddPairRow(c, "Cache status:", kState, 43);
  AddPairRow(c, "Battery status:", kBattery, 54, kBatteryLabel);
  AddPairRow(c, "Unflushed data in cache:", kUnflushed, 65);
  // The label is 95 wide and so ends at 102, just before the THIS column's timer edit at 104.
  AddStatic(c, IDC_STATIC, "Cache flush &timer (seconds):", kLabelX, 82, 95);
  c.push_back({kTimer[0], ControlKind::Edit, "", kThisX, 80, 40, 12, kEdit});
  c.push_back({kTimer[1], ControlKind::Edit, "", kOtherX, 80, 40, 12, kEdit});
  c.push_back({kMirroredCache, ControlKind::CheckBox, "Enable &mirrored cache ", kLabelX, 99, 120, 10, kCheck});
  AddStatic(c, IDC_STATIC, "Cache UPS settings", kLabelX, 117, 95);
  c.push_back({kUps, ControlKind::ComboBox, "", kThisX, 115, 90, 60, kDropList, true, {"NOUPS", "NODE_ONLY", "DATACENTER_WIDE"}});
  // The policy label and its two-choice combo both start hidden.
  c.push_back({kPolicyLabel, ControlKind::Static, "Cache &policy:", kLabelX, 135, 60, 8, 0, false});
  c.push_back({kPolicy, ControlKind::ComboBox, "", kThisX, 133, 40, 40, kDropList, false, {"A", "B"}});
  // The caution icon and its text sit at the foot of the page; 154 + 20 ends at 174, and the text
  // at 158 + 16.
  c.push_back({kCautionIcon, ControlKind::Static, "", kLabelX, 154, 21, 20, SS_ICON});
  c.push_back({kCaution, ControlKind::Static, "Caution:  Changing these settings automatically restarts both controllers",
               34, 158, 240, 16});
  return page;
}

DialogTemplate CommunicationsLun() {
  using namespace commlun;
  // The Address group box carries WS_GROUP, so the radio group that starts at Floating ends before
  // it, and Fixed is the only other radio in it. Target and LUN labels have ids of their own.
  return {kCommunicationsLunPage,
          "Communications LUN",
          kControllerWidth,
          kControllerHeight,
          {
              {kStatus, ControlKind::Static, "", 7, 9, 270, 8},
              {IDC_STATIC, ControlKind::GroupBox, "Mode", 7, 26, 120, 48},
              {kFloating, ControlKind::RadioButton, "Floating", 16, 40, 100, 10, kFirstRadio},
              {kFixed, ControlKind::RadioButton, "Fixed", 16, 55, 100, 10, kRadio},
              {IDC_STATIC, ControlKind::GroupBox, "Address", 140, 26, 120, 48, WS_GROUP},
              {kTargetLabel, ControlKind::Static, "Target:", 150, 40, 40, 8},
              {kTarget, ControlKind::Static, "", 195, 40, 55, 8},
              {kLunLabel, ControlKind::Static, "LUN:", 150, 55, 40, 8},
              {kLun, ControlKind::Static, "", 195, 55, 55, 8},
          }};
}

DialogTemplate Battery() {
  using namespace battery;
  DialogTemplate page{kBatteryPage, "Battery", kControllerWidth, kControllerHeight, {}};
  auto& c = page.controls;
  // Side 0 uses the THIS ids under "Top Controller:", side 1 the OTHER ids under "Bottom
  // Controller:". The blocks start 60 apart, at y 9 and 69, and each has three rows 12 apart from
  // 13 below its heading: 22, 34, 46 and 82, 94, 106.
  for (int side = 0; side < 2; ++side) {
    const int y = 9 + side * 60;
    AddStatic(c, side == 0 ? kThisHeading : kOtherHeading, side == 0 ? "Top Controller:" : "Bottom Controller:", kLabelX,
              y, 120);
    const struct {
      int label_id;
      const char* label;
      int id;
    } rows[] = {{kChargeLabel[side], "Battery Charge:", kCharge[side]},
                {kExpirationLabel[side], "Expiration Date:", kExpiration[side]},
                {kWarningLabel[side], "Warning:", kWarning[side]}};
    int row_y = y + 13;
    for (const auto& row : rows) {
      // Each label gets the id of its side's label array rather than IDC_STATIC; the value runs
      // from x 95 and, at 185 wide, ends at 280.
      AddStatic(c, row.label_id, row.label, 20, row_y, 70);
      AddStatic(c, row.id, "", 95, row_y, 185);
      row_y += 12;
    }
  }
  return page;
}

DialogTemplate Connections() {
  using namespace connections;
  DialogTemplate page{kConnectionsPage, "Connections", 330, 262, {}};
  auto& c = page.controls;
  // The header labels use the same x positions as the row controls below them: Name 20, Operating
  // system 76 (the profile combo), Port 154, Address 174, Status 216, Offset 286.
  AddStatic(c, IDC_STATIC, "Name", 20, 7, 50);
  AddStatic(c, IDC_STATIC, "Operating system", 76, 7, 74);
  AddStatic(c, IDC_STATIC, "Port", 154, 7, 18);
  AddStatic(c, IDC_STATIC, "Address", 174, 7, 40);
  AddStatic(c, IDC_STATIC, "Status", 216, 7, 60);
  AddStatic(c, IDC_STATIC, "Offset", 286, 7, 34);
  for (int r = 0; r < kRows; ++r) {
    // Each row is 28 high and has two lines, at y and at y + 15, and every id is a base plus r.
    // For row 2, y is 75, its name edit has id 1402, its delete checkbox 1096 and its host ID
    // value 1422.
    const int y = 19 + r * 28;
    c.push_back({kDeleteCheck + r, ControlKind::CheckBox, "", 7, y + 2, 10, 10, kCheck});
    c.push_back({kName + r, ControlKind::Edit, "", 20, y, 52, 12, kEdit});
    c.push_back({kProfile + r, ControlKind::ComboBox, "", 76, y, 74, 80, kDropList});
    AddStatic(c, kPort + r, "", 154, y + 2, 18);
    AddStatic(c, kAddress + r, "", 174, y + 2, 40);
    AddStatic(c, kStatus + r, "", 216, y + 2, 66);
    c.push_back({kOffset + r, ControlKind::Edit, "", 286, y, 34, 12, kEdit});
    AddStatic(c, kHostIdLabel + r, "Host ID:", 20, y + 15, 32);
    AddStatic(c, kHostId + r, "", 54, y + 15, 96);
    AddStatic(c, kAdapterIdLabel + r, "Adapter ID:", 154, y + 15, 42);
    AddStatic(c, kAdapterId + r, "", 198, y + 15, 96);
  }
  // The buttons go at y 243, below the last row, whose second line is at 19 + 7 * 28 + 15 = 230.
  // Delete starts disabled.
  c.push_back({kPrevious, ControlKind::PushButton, "Previous", 156, 243, 50, 14, kButton});
  c.push_back({kNext, ControlKind::PushButton, "Next", 212, 243, 50, 14, kButton});
  c.push_back({kDelete, ControlKind::PushButton, "&Delete", 270, 243, 50, 14, kButton | WS_DISABLED});
  return page;
}

}  // namespace

void AddSheetResources(ResourceSet& set) {
  // The elements of a braced initializer list are const, so each template is copied into page by
  // value and that copy is moved into set.dialogs. The pages are appended in the listed order.
  for (DialogTemplate page : {DeviceGeneral(), DeviceMembership(), DeviceSupport(), ControllerGeneral(), HostPorts(),
                              Cache(), CommunicationsLun(), Battery(), Connections()}) {
    set.dialogs.push_back(std::move(page));
  }
  AddVirtualDiskSheetResources(set);
  // The caption string is added only when the set does not hold it yet, so it is not added twice
  // when the set already has it.
  if (!set.FindString(kAppletTitleString)) set.strings.push_back({kAppletTitleString, "Applet"});
}

}  // namespace vrel::res
