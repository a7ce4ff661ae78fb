/*
 * Assembles the applet's complete ResourceSet. First come its own dialogs, menus, toolbars,
 * accelerators and strings, then the view, sheet, wizard and unit resources that their Add
 * functions append. The builders in the anonymous namespace return plain templates. Resources()
 * combines them inside a lambda that runs once and hands out a const reference to the result. The
 * stand-alone and embedded menus share the same submenu helpers and differ only where their items
 * are written inline.
 */
#include "applet/resources/VessaviewResources.h"

#include "applet/resources/Resource.h"
#include "applet/resources/SheetResources.h"
#include "applet/resources/UnitResources.h"
#include "applet/resources/ViewResources.h"
#include "applet/resources/WizardResources.h"
#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"

namespace vessaview {

namespace {

using namespace vrel::res::style;
using vrel::res::ControlKind;
using vrel::res::DialogTemplate;
using vrel::res::MenuItem;

// The icon static takes its image from the text "#128", which names a resource by number rather
// than by string name.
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

// The three sections stack as caption then control. Each control starts 2 units below its 8-high
// caption, and the next caption starts 6 units after the control ends: 10 + 40 = 50 leads to 56,
// and 66 + 80 = 146 leads to 152.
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

// The two controllers get parallel columns at x 130 and 210 for name and software revision. The
// log box is multi-line, read-only and scrolls vertically. Close uses IDCANCEL and is the default
// button, so both Enter and Esc close the dialog.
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
              {IDC_SOFTWARE_FILE, ControlKind::Edit, "", 15, 62, 208, 12, kEdit},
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
  // Throughout this file an item with id 0 and a child list is a submenu, and the bare {} items
  // mark the breaks between groups.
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
  // Only the Delete command varies: the main frame passes ID_DEVICE_DELETE and the embedded frame
  // passes ID_DELETE.
  return {0,
          "&Device",
          {{ID_DEVICE_ADD, "&Add"},
           {delete_id, "&Delete"},
           {ID_DEVICE_MAKE_SPARE, "Make &Spare"},
           {ID_DEVICE_REMOVE_SPARE, "&Remove Spare"},
           {ID_STORAGE_LOCATE, "&Locate"}}};
}

MenuItem AssociationMenu() { return {0, "A&ssociation", {{ID_DELETE_ASSOCIATION, "&Delete"}}}; }

// Security is nested one level deeper, as a submenu of Options.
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

// Unlike EmbeddedMenu, this menu also has File > New, View > Device > Change View... and the two
// volume shadowing items under Storage > Virtual Disk.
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
  // Passing ID_DELETE to DeviceStorageMenu gives Storage > Device > Delete the same command as
  // Storage > Virtual Disk > Delete.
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

// There is one top-level entry; its children form the context menu, and the "Popup" text itself
// carries no command.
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

// The program's own forms and its variant of the connection dialogs.
std::vector<DialogTemplate> Dialogs() {
  // The applet's own forms come first, then the manager variant of the connection dialogs, each
  // moved into the vector rather than copied.
  std::vector<DialogTemplate> dialogs{AboutBox(), AppletForm(), CodeLoad()};
  for (auto& form : vrel::connect::ConnectionDialogs(ConnectionVariant::kManager)) dialogs.push_back(std::move(form));
  return dialogs;
}

}  // namespace

const vrel::res::ResourceSet& Resources() {
  // The lambda runs only on the first call. C++ initializes a function-local static exactly once,
  // even when several threads make that first call together, and every later call returns the same
  // object.
  static const vrel::res::ResourceSet set = [] {
    // The designated initializers must follow ResourceSet's member order. The in-place toolbar is
    // the main one without ID_FILE_NEW and its separator. Both frames map F5 to Refresh. Each
    // command string holds a longer text, a newline, then a shorter form. .bitmaps and .icons
    // start empty; AddViewResources fills them below.
    vrel::res::ResourceSet resources{
      .dialogs = Dialogs(),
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
    // Each Add function appends to the vectors filled above, so the set's own entries stay in
    // front and each group follows in call order.
    vrel::res::AddViewResources(resources);
    vrel::res::AddSheetResources(resources);
    vrel::res::AddWizardResources(resources);
    vrel::res::AddUnitResources(resources);
    return resources;
  }();
  // Because the set is static, the returned reference stays valid for the rest of the program.
  return set;
}

}  // namespace vessaview
