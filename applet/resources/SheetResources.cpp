#include "applet/resources/SheetResources.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// Every page has the size of the largest of its sheet.
constexpr int kPageWidth = 250;
constexpr int kPageHeight = 160;

// A label and its value static on one row.
void AddRow(std::vector<DialogControl>& controls, const char* label, int id, int x, int y, int label_width,
            int value_width) {
  controls.push_back({IDC_STATIC, ControlKind::Static, label, x, y, label_width, 8});
  controls.push_back({id, ControlKind::Static, "", x + label_width + 4, y, value_width, 8});
}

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
  page.controls.push_back({IDC_STATIC, ControlKind::Static, "Transfer &rate:", 36, y + 7, 60, 8});
  page.controls.push_back({kTransferRate, ControlKind::ComboBox, "", 100, y + 5, 80, 60, kList, true,
                           {"20 MHz", "10 MHz", "5 MHz", "asynchronous"}});
  page.controls.push_back({kTransportable, ControlKind::CheckBox, "&Transportability enabled", 36, y + 25, 140, 10, kCheck});
  return page;
}

DialogTemplate DeviceMembership() {
  using namespace device;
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
  int y = 9;
  for (const auto& row : rows) {
    AddRow(page.controls, row.label, row.id, 7, y, 70, 150);
    y += 14;
  }
  page.controls.push_back({kSupportNote, ControlKind::Static, "", 7, y + 6, 236, 16});
  return page;
}

}  // namespace

void AddSheetResources(ResourceSet& set) {
  for (DialogTemplate page : {DeviceGeneral(), DeviceMembership(), DeviceSupport()}) {
    set.dialogs.push_back(std::move(page));
  }
  if (!set.FindString(kAppletTitleString)) set.strings.push_back({kAppletTitleString, "Applet"});
}

}  // namespace vrel::res
