#include "applet/resources/VessaviewResources.h"

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/resources/UnitResources.h"
#include "applet/resources/ViewResources.h"
#include "applet/resources/WizardResources.h"
#include "platform/ui/WinUi.h"

namespace vessaview {

namespace {

using vrel::res::ControlKind;
using vrel::res::DialogTemplate;
using vrel::res::MenuItem;

constexpr DWORD kRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = WS_TABSTOP;

DialogTemplate AboutBox() {
  return {IDD_ABOUTBOX,
          "About Vrel Oriel",
          230,
          80,
          {
              {IDC_STATIC, ControlKind::Static, "#128", 11, 14, 20, 20, SS_ICON},
              {IDC_STATIC, ControlKind::Static, "Vessaview, Vrel Oriel Version 1.0", 40, 10, 180, 8},
              {IDC_STATIC, ControlKind::Static, "Manages Vrel RAID array controller subsystems.", 40, 24, 180, 8},
              {IDC_STATIC, ControlKind::Static, "For use with the Tessaly management console.", 40, 36, 180, 8},
              {IDOK, ControlKind::PushButton, "OK", 173, 58, 50, 14, kDefault},
          }};
}

DialogTemplate AppletForm() {
  return {IDD_APPLET_FORM,
          "",
          320,
          280,
          {
              {IDC_ASSOCIATION_CAPTION, ControlKind::Static, "Associations", 7, 0, 300, 8},
              {IDC_ASSOCIATION_LIST, ControlKind::ListCtrl, "", 7, 10, 300, 40, WS_BORDER | WS_TABSTOP},
              {IDC_VIRTUAL_DISK_CAPTION, ControlKind::Static, "Virtual Disks", 7, 56, 300, 8},
              {IDC_VIRTUAL_DISK_LIST, ControlKind::ListCtrl, "", 7, 66, 300, 80, WS_BORDER | WS_TABSTOP},
              {IDC_DEVICE_CAPTION, ControlKind::Static, "Physical Devices", 7, 152, 300, 8},
              {IDC_PHYSICAL_VIEW, ControlKind::Custom, "", 7, 162, 300, 110, WS_TABSTOP},
          }};
}

DialogTemplate ConnectionSelection() {
  return {IDD_CONNECTION_SELECTION,
          "Connection Selection",
          160,
          78,
          {
              {IDC_STATIC, ControlKind::GroupBox, "Communication type", 7, 7, 90, 62},
              {IDC_SERIAL, ControlKind::RadioButton, "S&erial", 15, 21, 75, 10, kRadioFirst},
              {IDC_SCSI, ControlKind::RadioButton, "&SCSI", 15, 35, 75, 10, kRadio},
              {IDC_NETWORK, ControlKind::RadioButton, "&Network (TCP/IP)", 15, 49, 75, 10, kRadio},
              {IDOK, ControlKind::PushButton, "OK", 103, 7, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 103, 25, 50, 14, kButton},
          }};
}

DialogTemplate SubsystemStatus() {
  return {IDD_SUBSYSTEM_STATUS,
          "Subsystem Status",
          194,
          82,
          {
              {IDC_STATUS_TITLE, ControlKind::Static, "", 7, 7, 180, 10},
              {IDC_STATUS_PROGRESS, ControlKind::Static, "", 7, 22, 180, 50},
          },
          WS_VISIBLE};
}

DialogTemplate ConnectNetwork() {
  return {IDD_CONNECT_NETWORK,
          "Connect Network (TCP/IP)",
          290,
          122,
          {
              {IDC_STATIC, ControlKind::Static, "Host &IP name or address:", 7, 9, 90, 8},
              {IDC_HOST, ControlKind::Edit, "", 100, 7, 100, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_DETECT_SUBSYSTEMS, ControlKind::PushButton, "&Detect Subsystems", 206, 6, 77, 14, kButton},
              {IDC_STATIC, ControlKind::Static, "Subsystem &name:", 7, 27, 90, 8},
              {IDC_SUBSYSTEM_NAME, ControlKind::ComboBox, "", 100, 25, 100, 80, kList},
              {IDC_STATIC, ControlKind::Static, "Default", 218, 44, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical view:", 7, 46, 200, 8},
              {IDC_NETWORK_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 56, 200, 80, kList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid view", 7, 74, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 84, 200, 80, kList},
              {IDC_NETWORK_CABINET_DEFAULT, ControlKind::RadioButton, "View Default", 218, 58, 64, 10, kRadioFirst},
              {IDC_NETWORK_GRID_DEFAULT, ControlKind::RadioButton, "", 218, 86, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "&Connect", 175, 102, 50, 14, kDefault | WS_DISABLED},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 233, 102, 50, 14, kButton},
          }};
}

DialogTemplate SecurityCheck() {
  return {IDD_SECURITY_CHECK,
          "Security Check",
          220,
          82,
          {
              {IDC_STATIC, ControlKind::Static,
               "Please enter an authorization password below.  If verified, Tessaly will use the  password "
               "for the current configuration.",
               7, 7, 206, 26},
              {IDC_STATIC, ControlKind::Static, "&Enter password: ", 7, 40, 60, 8},
              {IDC_PASSWORD, ControlKind::Edit, "", 70, 38, 90, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDOK, ControlKind::PushButton, "OK", 105, 61, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 163, 61, 50, 14, kButton},
          }};
}

DialogTemplate ScsiSetup() {
  return {IDD_SCSI_SETUP,
          "SCSI Setup",
          270,
          118,
          {
              {IDC_STATIC, ControlKind::Static, "Select Device", 7, 7, 200, 8},
              {IDC_SCSI_DEVICE, ControlKind::ComboBox, "", 7, 17, 256, 80, kList},
              {IDC_STATIC, ControlKind::Static, "Default", 218, 36, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical View", 7, 38, 200, 8},
              {IDC_SCSI_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 48, 200, 80, kList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid View", 7, 66, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 76, 200, 80, kList},
              {IDC_SCSI_CABINET_DEFAULT, ControlKind::RadioButton, "", 225, 50, 12, 10, kRadioFirst},
              {IDC_SCSI_GRID_DEFAULT, ControlKind::RadioButton, "", 225, 78, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "Connect", 155, 98, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 213, 98, 50, 14, kButton},
          }};
}

DialogTemplate ConnectSerial() {
  return {IDD_CONNECT_SERIAL,
          "Connect Serial",
          260,
          120,
          {
              {IDC_STATIC, ControlKind::Static, "COM &port:", 7, 9, 60, 8},
              {IDC_COM_PORT, ControlKind::ComboBox, "", 70, 7, 60, 70, kList, true, {"COM1", "COM2", "COM3", "COM4"}},
              {IDC_STATIC, ControlKind::Static, "&Baud rate:", 7, 27, 60, 8},
              {IDC_BAUD_RATE, ControlKind::ComboBox, "", 70, 25, 60, 70, kList, true, {"2400", "4800", "9600", "19200"}},
              {IDC_STATIC, ControlKind::Static, "Default", 212, 44, 45, 8},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Physical view:", 7, 46, 200, 8},
              {IDC_SERIAL_PHYSICAL_FILE, ControlKind::ComboBox, "", 7, 56, 200, 80, kList},
              {IDC_STATIC, ControlKind::Static, "Subsystem &Grid view:", 7, 74, 200, 8},
              {IDC_GRID_FILE, ControlKind::ComboBox, "", 7, 84, 200, 80, kList},
              {IDC_SERIAL_CABINET_DEFAULT, ControlKind::RadioButton, "", 220, 58, 12, 10, kRadioFirst},
              {IDC_SERIAL_GRID_DEFAULT, ControlKind::RadioButton, "", 220, 86, 12, 10, kRadio},
              {IDOK, ControlKind::PushButton, "&Connect", 145, 100, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 203, 100, 50, 14, kButton},
          }};
}

DialogTemplate CodeLoad() {
  return {IDD_CODELOAD,
          "Controller Software Code Load",
          300,
          236,
          {
              {IDC_STATIC, ControlKind::GroupBox, "Specify Software Code Load ", 7, 7, 286, 98},
              {IDC_STATIC, ControlKind::Static, "Load software to controllers:", 15, 21, 110, 8},
              {IDC_THIS_NAME, ControlKind::Static, "", 130, 21, 75, 8},
              {IDC_OTHER_NAME, ControlKind::Static, "", 210, 21, 75, 8},
              {IDC_STATIC, ControlKind::Static, "Current software revision:", 15, 35, 110, 8},
              {IDC_THIS_SOFTWARE, ControlKind::Static, "", 130, 35, 75, 8},
              {IDC_OTHER_SOFTWARE, ControlKind::Static, "", 210, 35, 75, 8},
              {IDC_STATIC, ControlKind::Static, "Software file to load:", 15, 51, 110, 8},
              {IDC_SOFTWARE_FILE, ControlKind::Edit, "", 15, 62, 208, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_BROWSE, ControlKind::PushButton, "&Browse...", 230, 61, 55, 14, kButton},
              {IDC_START_UPDATE, ControlKind::PushButton, "&Start Update", 15, 83, 60, 14, kButton},
              {IDC_STATIC, ControlKind::GroupBox, "Code Load", 7, 110, 286, 98},
              {IDC_CODELOAD_LOG, ControlKind::Edit, "", 15, 123, 270, 78,
               ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER},
              {IDCANCEL, ControlKind::PushButton, "&Close", 243, 215, 50, 14, kDefault},
          }};
}

// The menus that the stand-alone frame (menu 128) and the frame of an embedded start (menu 5)
// share.
MenuItem VirtualDiskViewMenu() {
  return {0,
          "&Virtual Disk",
          {{ID_VIEW_LARGE_ICONS, "&Large Icons"},
           {ID_VIEW_SMALL_ICONS, "&Small Icons"},
           {ID_VIEW_LIST, "L&ist"},
           {ID_VIEW_DETAILS, "&Details"}}};
}

MenuItem ControllerConfigurationMenu() {
  return {0,
          "&Controller Configuration",
          {{ID_CONFIGURATION_OPEN, "&Open"},
           {ID_CONFIGURATION_SAVE, "&Save"},
           {ID_CONFIGURATION_LOAD, "&Load"},
           {},
           {ID_RESTART_CONTROLLER, "&Restart"},
           {ID_RESTART_BOTH, "Restart &Both"}}};
}

// Storage > Device; delete_id is the command of its Delete.
MenuItem DeviceStorageMenu(UINT delete_id) {
  return {0,
          "&Device",
          {{ID_DEVICE_ADD, "&Add"},
           {delete_id, "&Delete"},
           {ID_DEVICE_MAKE_SPARE, "Make &Spare"},
           {ID_DEVICE_REMOVE_SPARE, "&Remove Spare"},
           {ID_STORAGE_LOCATE, "&Locate"}}};
}

MenuItem AssociationMenu() { return {0, "A&ssociation", {{ID_DELETE_ASSOCIATION, "&Delete"}}}; }

MenuItem OptionsMenu() {
  return {0,
          "&Options",
          {{0, "&Security", {{ID_SECURITY_VIEW_ONLY, "&View Only"}, {ID_SECURITY_MAKE_CHANGES, "&Make Changes"}}}}};
}

MenuItem HelpMenu() {
  return {0,
          "&Help",
          {{ID_HELP_FINDER, "&Help Topics"},
           {ID_HELP_GLOSSARY, "&Glossary"},
           {},
           {ID_APP_ABOUT, "&About Quarl-Series Controller Oriel..."}}};
}

std::vector<MenuItem> MainFrameMenu() {
  return {
      {0, "&File", {{ID_FILE_NEW, "&New"}, {}, {ID_APP_EXIT, "&Close"}}},
      {0,
       "&View",
       {{ID_VIEW_REFRESH, "&Refresh "},
        {ID_VIEW_TOOLBAR, "&Toolbar"},
        {ID_VIEW_LEGEND, "&Legend"},
        VirtualDiskViewMenu(),
        {0, "&Device", {{ID_VIEW_GRID, "&Grid"}, {ID_VIEW_CABINET, "&Cabinet"}, {ID_VIEW_CHANGE_VIEW, "Change View..."}}}}},
      {0,
       "S&torage",
       {{ID_ADD_VIRTUAL_DISK, "&Add Virtual Disk..."},
        {ID_ADD_REMOTE_COPY_SET, "Add Remote Copy Set"},
        {ID_ADD_ASSOCIATION, "Add Associatio&n..."},
        {ID_UPDATE_CONTROLLER_SOFTWARE, "&Update Controller Software..."},
        {},
        ControllerConfigurationMenu(),
        {0,
         "&Virtual Disk",
         {{ID_DELETE, "&Delete"},
          {ID_VIRTUAL_DISK_REMOVE_MEMBER, "&Remove Member"},
          {ID_STORAGE_LOCATE, "&Locate"},
          {ID_STORAGE_ENABLE_VOLUME_SHADOWING, "&Enable Volume Shadowing"},
          {ID_STORAGE_DISABLE_VOLUME_SHADOWING, "&Disable Volume Shadowing"}}},
        DeviceStorageMenu(ID_DEVICE_DELETE),
        AssociationMenu()}},
      OptionsMenu(),
      HelpMenu(),
  };
}

// The frame of an embedded start: the console connects it, so there is no File > New; Storage >
// Device > Delete is the virtual disks' Delete.
std::vector<MenuItem> EmbeddedMenu() {
  return {
      {0, "&File", {{ID_APP_EXIT, "&Close"}}},
      {0,
       "&View",
       {{ID_VIEW_REFRESH, "&Refresh"},
        {ID_VIEW_TOOLBAR, "&Toolbar"},
        {ID_VIEW_LEGEND, "&Legend"},
        VirtualDiskViewMenu(),
        {0, "&Device", {{ID_VIEW_GRID, "&Grid"}, {ID_VIEW_CABINET, "&Cabinet"}}}}},
      {0,
       "S&torage",
       {{ID_ADD_VIRTUAL_DISK, "&Add Virtual Disk..."},
        {ID_ADD_REMOTE_COPY_SET, "Add Remote Copy Se&t"},
        {ID_ADD_ASSOCIATION, "Add Associatio&n"},
        {ID_UPDATE_CONTROLLER_SOFTWARE, "&Update Controller Software..."},
        {},
        ControllerConfigurationMenu(),
        {0,
         "&Virtual Disk",
         {{ID_DELETE, "&Delete"}, {ID_VIRTUAL_DISK_REMOVE_MEMBER, "&Remove Member"}, {ID_STORAGE_LOCATE, "&Locate"}}},
        DeviceStorageMenu(ID_DELETE),
        AssociationMenu()}},
      OptionsMenu(),
      HelpMenu(),
  };
}

std::vector<MenuItem> PopupMenu() {
  return {{0,
           "Popup",
           {{ID_POPUP_MAKE_SPARE, "Make &Spare"},
            {ID_POPUP_REMOVE_SPARE, "&Remove Spare"},
            {},
            {ID_MOVE_INITIATOR, "&Move Initiator"},
            {ID_LOCATE, "&Locate"},
            {},
            {ID_PROPERTIES, "&Properties"},
            {ID_CREATE_SNAPSHOT, "&Create Snapshot"},
            {ID_EXPAND, "&Expand"},
            {ID_ENABLE_VOLUME_SHADOWING, "&Enable Volume Shadowing"},
            {ID_DISABLE_VOLUME_SHADOWING, "&Disable Volume Shadowing"}}}};
}

}  // namespace

const vrel::res::ResourceSet& Resources() {
  static const vrel::res::ResourceSet set = [] {
    vrel::res::ResourceSet resources{
      .dialogs = {AboutBox(), AppletForm(), ConnectionSelection(), SubsystemStatus(), ConnectNetwork(), SecurityCheck(),
                  ScsiSetup(), ConnectSerial(), CodeLoad()},
      .menus = {{static_cast<int>(IDR_MAINFRAME), MainFrameMenu()},
                {static_cast<int>(IDR_SRVR_EMBEDDED), EmbeddedMenu()},
                {static_cast<int>(IDR_POPUP_MENU), PopupMenu()}},
      .toolbars =
          {
              {static_cast<int>(IDR_MAINFRAME),
               16,
               15,
               {ID_FILE_NEW, ID_SEPARATOR, ID_ADD_VIRTUAL_DISK, ID_VIEW_CABINET, ID_VIEW_GRID, ID_SEPARATOR,
                ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST, ID_VIEW_DETAILS}},
              {static_cast<int>(IDR_SRVR_INPLACE),
               16,
               15,
               {ID_ADD_VIRTUAL_DISK, ID_VIEW_CABINET, ID_VIEW_GRID, ID_SEPARATOR, ID_VIEW_LARGE_ICONS,
                ID_VIEW_SMALL_ICONS, ID_VIEW_LIST, ID_VIEW_DETAILS}},
          },
      .accelerators = {{static_cast<int>(IDR_MAINFRAME), {{"F5", ID_VIEW_REFRESH}}},
                       {static_cast<int>(IDR_SRVR_EMBEDDED), {{"F5", ID_VIEW_REFRESH}}}},
      .strings =
          {
              {IDS_OLE_INIT_FAILED, "/"},
              {IDR_MAINFRAME, "Applet\n\nApplet\n\n\nDravelinWindow.VrelmontV85.1\nDravelin Vrel Window"},
              {ID_INDICATOR_CAPS, "CAP"},
              {ID_INDICATOR_NUM, "NUM"},
              {ID_INDICATOR_SCRL, "SCRL"},
              {ID_INDICATOR_PICTURES, "MMMM"},
              {IDS_CONNECTION_LOST,
               "The connection to the subsystem has been lost.  Please close this Oriel.  You need to restart "
               "this application in order to reestablish connection."},
              {IDS_CONSOLE_NAME, "Dravelin Tessaly"},
              {IDS_CONTROLLER_PROBLEM,
               "There is a problem communicating with the controller/subsystem.  Please consult the User Guide "
               "for corrective action."},
              {ID_FILE_NEW, "Connect to another subsystem\nConnect"},
              {ID_ADD_VIRTUAL_DISK, "Add a virtual disk\nAdd Virtual Disk"},
              {ID_VIEW_CABINET, "Show the devices in their cabinet\nCabinet View"},
              {ID_VIEW_GRID, "Show the devices in a grid\nGrid View"},
              {ID_VIEW_LARGE_ICONS, "Show the virtual disks as large icons\nLarge Icons"},
              {ID_VIEW_SMALL_ICONS, "Show the virtual disks as small icons\nSmall Icons"},
              {ID_VIEW_LIST, "Show the virtual disks as a list\nList"},
              {ID_VIEW_DETAILS, "Show the details of the virtual disks\nDetails"},
              {ID_CONFIGURATION_OPEN, "Open controller configuration file for viewing"},
              {ID_CONFIGURATION_SAVE, "Save current controller configuration to file"},
              {ID_CONFIGURATION_SAVE_FILE, "Save current controller configuration to file"},
              {ID_CONFIGURATION_LOAD, "Restore controller configuration from file"},
              {ID_CONFIGURATION_RESTORE, "Restore controller configuration from file"},
          },
      .bitmaps = {},
      .icons = {},
    };
    vrel::res::AddViewResources(resources);
    vrel::res::AddSheetResources(resources);
    vrel::res::AddWizardResources(resources);
    vrel::res::AddUnitResources(resources);
    return resources;
  }();
  return set;
}

}  // namespace vessaview
