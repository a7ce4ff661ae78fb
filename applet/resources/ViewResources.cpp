/*
 * Builds the view dialogs (Legend, Change View Selection, Load Configuration and Delete Virtual
 * Disk) and adds them to a set through AddViewResources. That call also copies in the bitmaps and
 * icons listed by ViewBitmaps.h. Some dialog and control ids are named constants; others appear as
 * bare numbers in the templates.
 */
#include "applet/resources/ViewResources.h"

#include "applet/resources/Resource.h"
#include "applet/resources/ViewBitmaps.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

using namespace style;
// A short alias for SS_ICON, the static style that shows an icon instead of text; every icon slot
// in the legend uses it.
constexpr DWORD kIcon = SS_ICON;

// The icon statics have their own ids while the labels use IDC_STATIC, so only the icons can be
// reached by id. Rows are 21 units apart (19, 40, 61, 82, 103), and each 8-high label sits 6 units
// below its 20-high icon so that it is centred: 19 + (20 - 8) / 2 = 25. In the monitoring group
// the centred headers line up with the 14-wide icons: 60 + 50 / 2 = 85 and 78 + 14 / 2 = 85.
DialogTemplate LegendDialog() {
  // Two icon columns per group: the icon, then its label.
  std::vector<DialogControl> c = {
      {IDC_STATIC, ControlKind::GroupBox, "Virtual disks", 7, 7, 110, 118},
      {1194, ControlKind::Static, "", 14, 19, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Good", 40, 25, 70, 8},
      {1202, ControlKind::Static, "", 14, 40, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Failed", 40, 46, 70, 8},
      {1203, ControlKind::Static, "", 14, 61, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Reconstructing", 40, 67, 70, 8},
      {1204, ControlKind::Static, "", 14, 82, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Reduced", 40, 88, 70, 8},
      {1205, ControlKind::Static, "", 14, 103, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Initializing", 40, 109, 70, 8},
      {IDC_STATIC, ControlKind::GroupBox, "Devices", 124, 7, 110, 118},
      {1206, ControlKind::Static, "", 131, 19, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Good", 157, 25, 70, 8},
      {1207, ControlKind::Static, "", 131, 40, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Failed", 157, 46, 70, 8},
      {1208, ControlKind::Static, "", 131, 61, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Reconstructing", 157, 67, 70, 8},
      {1209, ControlKind::Static, "", 131, 82, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Available", 157, 88, 70, 8},
      {1210, ControlKind::Static, "", 131, 103, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Spare", 157, 109, 70, 8},
      {IDC_STATIC, ControlKind::GroupBox, "Controllers", 241, 7, 110, 60},
      {1211, ControlKind::Static, "", 248, 19, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Good", 274, 25, 70, 8},
      {1212, ControlKind::Static, "", 248, 40, 20, 20, kIcon},
      {IDC_STATIC, ControlKind::Static, "Failed", 274, 46, 70, 8},
      {IDC_STATIC, ControlKind::GroupBox, "Environment Monitoring Unit", 7, 130, 227, 60},
      {IDC_STATIC, ControlKind::Static, "Power Supply", 60, 141, 50, 8, SS_CENTER},
      {IDC_STATIC, ControlKind::Static, "Fan", 115, 141, 50, 8, SS_CENTER},
      {IDC_STATIC, ControlKind::Static, "Temperature", 170, 141, 50, 8, SS_CENTER},
      {IDC_STATIC, ControlKind::Static, "Good", 14, 156, 40, 8},
      {1198, ControlKind::Static, "", 78, 153, 14, 12, kIcon},
      {1213, ControlKind::Static, "", 133, 153, 14, 12, kIcon},
      {1214, ControlKind::Static, "", 188, 153, 14, 12, kIcon},
      {IDC_STATIC, ControlKind::Static, "Warning", 14, 173, 40, 8},
      {1215, ControlKind::Static, "", 78, 170, 14, 12, kIcon},
      {1216, ControlKind::Static, "", 133, 170, 14, 12, kIcon},
      {1217, ControlKind::Static, "", 188, 170, 14, 12, kIcon},
      {IDC_STATIC, ControlKind::GroupBox, "Cache Battery", 241, 72, 110, 118},
      {1218, ControlKind::Static, "", 248, 86, 14, 12, kIcon},
      {IDC_STATIC, ControlKind::Static, "Good", 274, 88, 70, 8},
      {1219, ControlKind::Static, "", 248, 106, 14, 12, kIcon},
      {IDC_STATIC, ControlKind::Static, "Warning", 274, 108, 70, 8},
      {1220, ControlKind::Static, "", 248, 126, 14, 12, kIcon},
      {IDC_STATIC, ControlKind::Static, "Failed", 274, 128, 70, 8},
      {IDOK, ControlKind::PushButton, "OK", 245, 198, 50, 14, kDefault},
      {IDHELP, ControlKind::PushButton, "&Help", 301, 198, 50, 14, kButton},
  };
  // The control list is moved into the template rather than copied.
  return {kLegendDialog, "Legend", 358, 219, std::move(c)};
}

// Each view row has a drop list and a radio button in the Default column. View Default opens the
// radio set. The grid row's radio has no text, and its 12-unit width leaves room for just the
// button.
DialogTemplate ChangeViewSelectionDialog() {
  return {kChangeViewSelectionDialog,
          "Change View Selection",
          280,
          92,
          {
              {IDC_STATIC, ControlKind::Static, "Default", 208, 7, 40, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical view:", 7, 22, 90, 8},
              {1144, ControlKind::ComboBox, "", 100, 20, 100, 80, kDropList},
              {1147, ControlKind::RadioButton, "View Default", 208, 21, 64, 10, kFirstRadio},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid view", 7, 42, 90, 8},
              {1145, ControlKind::ComboBox, "", 100, 40, 100, 80, kDropList},
              {1146, ControlKind::RadioButton, "", 208, 41, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "OK", 111, 70, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 167, 70, 50, 14, kButton},
              {IDHELP, ControlKind::PushButton, "&Help", 223, 70, 50, 14, kButton},
          }};
}

// The two radios choose between loading only and loading with initialization of the virtual disks;
// the first opens the set with kFirstRadio.
DialogTemplate LoadConfigurationDialog() {
  return {kLoadConfigurationDialog,
          "Load Configuration",
          280,
          130,
          {
              {IDC_STATIC, ControlKind::Static,
               "WARNING: Loading a configuration results in a virtual disk/device map being written to the controller.",
               7, 7, 266, 18},
              {IDC_STATIC, ControlKind::Static,
               "If restoring an existing configuration, select the option to load the configuration only.", 7, 29, 266, 18},
              {IDC_STATIC, ControlKind::Static,
               "If loading a configuration to a new subsystem, select the option to initialize the virtual disks. "
               "Initializing the virtual disks will result in a loss of data.",
               7, 51, 266, 26},
              {1151, ControlKind::RadioButton, "Load configuration &only", 14, 81, 200, 10, kFirstRadio},
              {1152, ControlKind::RadioButton, "Load configuration and &initialize virtual disks", 14, 94, 200, 10, kRadio},
              {IDOK, ControlKind::PushButton, "OK", 111, 109, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 167, 109, 50, 14, kButton},
              {IDHELP, ControlKind::PushButton, "&Help", 223, 109, 50, 14, kButton},
          }};
}

// Same geometry as the dialog in ViewCommandResources.cpp, but with ids from vessaview and the
// kDefault and kButton styles.
DialogTemplate DeleteVirtualDiskDialog() {
  using namespace vessaview;
  return {IDD_DELETE_VIRTUAL_DISK,
          "Delete Virtual Disk",
          262,
          74,
          {
              {IDC_DELETE_VIRTUAL_DISK_TEXT, ControlKind::Static,
               "This virtual disk is an initiator of a remote copy set.", 7, 7, 248, 40},
              {IDC_DELETE_REMOTE_COPY_SET, ControlKind::PushButton, "Delete Remote Copy Set", 7, 53, 92, 14,
               kDefault},
              {IDC_DELETE_BOTH, ControlKind::PushButton, "Delete both", 105, 53, 50, 14, kButton},
              {IDC_SKIP, ControlKind::PushButton, "Skip", 161, 53, 44, 14, kButton},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 211, 53, 44, 14, kButton},
          }};
}

}  // namespace

// The dialogs go to the end of set.dialogs. The bitmap and icon entries are copied from the
// vectors that ViewBitmaps and ViewIcons return, with no duplicate check, so a second call on the
// same set adds every entry again.
void AddViewResources(ResourceSet& set) {
  set.dialogs.push_back(LegendDialog());
  set.dialogs.push_back(ChangeViewSelectionDialog());
  set.dialogs.push_back(LoadConfigurationDialog());
  set.dialogs.push_back(DeleteVirtualDiskDialog());
  const std::vector<ImageEntry>& bitmaps = ViewBitmaps();
  set.bitmaps.insert(set.bitmaps.end(), bitmaps.begin(), bitmaps.end());
  const std::vector<ImageEntry>& icons = ViewIcons();
  set.icons.insert(set.icons.end(), icons.begin(), icons.end());
}

}  // namespace vrel::res
