#include "terminal/resources/VessatermResources.h"

#include <QtGlobal>

#include "platform/ui/WinUi.h"
#include "terminal/resources/Resource.h"

// The toolbar pictures' Qt resources live in this library; naming them here links them in.
static void InitTerminalBitmaps() { Q_INIT_RESOURCE(terminal_bitmaps); }

namespace vessaterm {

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
          "About Termpane",
          230,
          68,
          {
              {IDC_STATIC, ControlKind::Static, "", 11, 14, 20, 20, SS_ICON},
              {IDC_STATIC, ControlKind::Static, "Vessaterm, Termpane Version 1.0", 40, 10, 180, 8},
              {IDC_STATIC, ControlKind::Static, "A CLI terminal for Vrel controller subsystems.", 40, 24, 180, 8},
              {IDOK, ControlKind::PushButton, "OK", 173, 46, 50, 14, kDefault},
          }};
}

DialogTemplate TerminalForm() {
  return {IDD_APPLET_FORM,
          "",
          320,
          200,
          {
              {IDC_COMMAND_LINE, ControlKind::Edit, "", 5, 6, 310, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_OUTPUT, ControlKind::Edit, "", 5, 20, 310, 174,
               ES_MULTILINE | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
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

DialogTemplate ConnectSerial() {
  return {IDD_CONNECT_SERIAL,
          "Connect Serial",
          200,
          64,
          {
              {IDC_STATIC, ControlKind::Static, "COM &port:", 7, 9, 60, 8},
              {IDC_COM_PORT, ControlKind::ComboBox, "", 70, 7, 60, 70, kList, true, {"COM1", "COM2", "COM3", "COM4"}},
              {IDC_STATIC, ControlKind::Static, "&Baud rate:", 7, 27, 60, 8},
              {IDC_BAUD_RATE, ControlKind::ComboBox, "", 70, 25, 60, 70, kList, true, {"2400", "4800", "9600", "19200"}},
              {IDOK, ControlKind::PushButton, "OK", 143, 7, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 143, 25, 50, 14, kButton},
          }};
}

DialogTemplate SubsystemStatus() {
  return {IDD_SUBSYSTEM_STATUS,
          "Subsystem Connection Status",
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
          70,
          {
              {IDC_STATIC, ControlKind::Static, "Host &IP name or address:", 7, 9, 90, 8},
              {IDC_HOST, ControlKind::Edit, "", 100, 7, 95, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_DETECT_SUBSYSTEMS, ControlKind::PushButton, "&Detect Subsystems", 202, 6, 81, 14, kButton},
              {IDC_STATIC, ControlKind::Static, "Subsystem &name:", 7, 27, 90, 8},
              {IDC_SUBSYSTEM_NAME, ControlKind::ComboBox, "", 100, 25, 95, 80, kList},
              {IDOK, ControlKind::PushButton, "&Connect", 175, 49, 50, 14, kDefault | WS_DISABLED},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 233, 49, 50, 14, kButton},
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
          58,
          {
              {IDC_STATIC, ControlKind::Static, "Select Device", 7, 7, 200, 8},
              {IDC_SCSI_DEVICE, ControlKind::ComboBox, "", 7, 17, 256, 80, kList},
              {IDOK, ControlKind::PushButton, "OK", 155, 38, 50, 14, kDefault},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 213, 38, 50, 14, kButton},
          }};
}

DialogTemplate CodeLoad() {
  return {IDD_CODELOAD,
          "Dravelin Firmware Update/Patch",
          300,
          236,
          {
              {IDC_STATIC, ControlKind::GroupBox, "Specify Firmware File", 7, 7, 286, 98},
              {IDC_STATIC, ControlKind::Static, "Load firmware to controllers:", 15, 21, 110, 8},
              {IDC_THIS_NAME, ControlKind::Static, "", 130, 21, 75, 8},
              {IDC_OTHER_NAME, ControlKind::Static, "", 210, 21, 75, 8},
              {IDC_STATIC, ControlKind::Static, "Current firmware revision:", 15, 35, 110, 8},
              {IDC_FIRMWARE, ControlKind::Static, "", 130, 35, 75, 8},
              {IDC_STATIC, ControlKind::Static, "Firmware file to load:", 15, 51, 110, 8},
              {IDC_FIRMWARE_FILE, ControlKind::Edit, "", 15, 62, 208, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
              {IDC_BROWSE, ControlKind::PushButton, "&Browse...", 230, 61, 55, 14, kButton},
              {IDC_START_UPDATE, ControlKind::PushButton, "&Start Update", 15, 83, 60, 14, kButton},
              {IDC_STATIC, ControlKind::GroupBox, "Update Status", 7, 110, 286, 98},
              {IDC_CODELOAD_LOG, ControlKind::Edit, "", 15, 123, 270, 78,
               ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 185, 215, 50, 14, kDefault},
              {IDHELP, ControlKind::PushButton, "&Help", 243, 215, 50, 14, kButton},
          }};
}

MenuItem HelpMenu() {
  return {0,
          "&Help",
          {{ID_HELP_FINDER, "&Help Topics"}, {ID_HELP_GLOSSARY, "&Glossary"}, {}, {ID_APP_ABOUT, "&About Termpane..."}}};
}

std::vector<MenuItem> MainFrameMenu() {
  return {{0,
           "&File",
           {{ID_FILE_NEW, "&New\tCtrl+N"},
            {},
            {ID_FILE_PRINT, "&Print...\tCtrl+P"},
            {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
            {},
            {ID_UPDATE_CONTROLLER_SOFTWARE, "&Update Firmware..."},
            {},
            {ID_APP_EXIT, "E&xit"}}},
          {0, "&View", {{ID_CLEAR_SCREEN, "&Clear Screen"}}},
          HelpMenu()};
}

std::vector<MenuItem> EmbeddedMenu() {
  return {{0, "&File", {{ID_FILE_PRINT, "&Print...\tCtrl+P"}, {}, {ID_UPDATE_CONTROLLER_SOFTWARE, "&Update Firmware..."}}},
          {0, "&View", {{ID_CLEAR_SCREEN, "&Clear Screen"}}},
          HelpMenu()};
}

}  // namespace

const vrel::res::ResourceSet& Resources() {
  static const bool initialized = (InitTerminalBitmaps(), true);
  (void)initialized;
  static const vrel::res::ResourceSet set{
      .dialogs = {AboutBox(), TerminalForm(), ConnectionSelection(), ConnectSerial(), SubsystemStatus(),
                  ConnectNetwork(), SecurityCheck(), ScsiSetup(), CodeLoad()},
      .menus = {{static_cast<int>(IDR_MAINFRAME), MainFrameMenu()}, {static_cast<int>(IDR_SRVR_EMBEDDED), EmbeddedMenu()}},
      .toolbars = {{static_cast<int>(IDR_MAINFRAME), 16, 15, {ID_FILE_NEW, ID_CLEAR_SCREEN}},
                   {static_cast<int>(IDR_SRVR_INPLACE), 16, 15, {ID_CLEAR_SCREEN}}},
      .accelerators = {{static_cast<int>(IDR_MAINFRAME), {{"Ctrl+N", ID_FILE_NEW}, {"Ctrl+P", ID_FILE_PRINT}}},
                       {static_cast<int>(IDR_SRVR_EMBEDDED), {{"Ctrl+P", ID_FILE_PRINT}}},
                       {static_cast<int>(IDR_SRVR_INPLACE), {{"Esc", ID_CANCEL_EDIT_SRVR}}}},
      .strings =
          {
              {IDS_OLE_INIT_FAILED,
               "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
              {IDR_MAINFRAME, "Applet\n\nApplet\n\n\nDravelinWindow.CLI.2\nDravelin  Termpane"},
              {ID_INDICATOR_CAPS, "CAP"},
              {ID_INDICATOR_NUM, "NUM"},
              {ID_INDICATOR_SCRL, "SCRL"},
              {ID_VIEW_REFRESH, "Rescan and refresh view of subsystem"},
              {ID_DEVICE_ADD, "Add Device"},
              {ID_FILE_NEW, "Connect to another subsystem\nConnect"},
              {ID_CLEAR_SCREEN, "Clear the screen\nClear Screen"},
              {ID_UPDATE_CONTROLLER_SOFTWARE, "Load firmware or a patch into the controllers"},
          },
      .bitmaps = {{static_cast<int>(IDR_MAINFRAME), ":/terminalbitmaps/toolbar128.xpm"},
                  {static_cast<int>(IDR_SRVR_INPLACE), ":/terminalbitmaps/toolbar4.xpm"}},
      .icons = {},
  };
  return set;
}

}  // namespace vessaterm
