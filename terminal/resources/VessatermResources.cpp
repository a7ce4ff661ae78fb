/*
 * Builds the terminal's resource tables: dialog templates for the About box, the terminal form and
 * the code load dialog, followed by the shared connection dialogs in their terminal variant; the
 * standalone and embedded menus; toolbars, accelerators, strings, bitmaps and icons. Each builder
 * function returns its piece by value, and Resources() puts them together once into a
 * function-local static ResourceSet and returns the same reference on every later call. Before the
 * set is built, a second static runs the Qt resource initialisation, so the toolbar and icon paths
 * listed in the set point at resources that are linked in. All ids come from Resource.h and the
 * connect library.
 */
#include "terminal/resources/VessatermResources.h"

#include <QtGlobal>

#include "platform/ui/ResourceStyles.h"
#include "platform/ui/WinUi.h"
#include "terminal/resources/Resource.h"

// The toolbar pictures' Qt resources live in this library; naming them here links them in.
static void InitTerminalBitmaps() { Q_INIT_RESOURCE(terminal_bitmaps); }

namespace vessaterm {

namespace {

using namespace vrel::res::style;
using vrel::res::ControlKind;
using vrel::res::DialogTemplate;
using vrel::res::MenuItem;

// Dialog of 230 x 68 dialog units. The icon control's "#128" text names resource 128, which is
// IDR_MAINFRAME, the id under which the icon is registered in Resources().
DialogTemplate AboutBox() {
  return {IDD_ABOUTBOX,
          "About Termpane",
          230,
          68,
          {
              {IDC_STATIC, ControlKind::Static, "#128", 11, 14, 20, 20, SS_ICON},
              {IDC_STATIC, ControlKind::Static, "Vessaterm, Termpane Version 1.0", 40, 10, 180, 8},
              {IDC_STATIC, ControlKind::Static, "A CLI terminal for Vrel controller subsystems.", 40, 24, 180, 8},
              {IDOK, ControlKind::PushButton, "OK", 173, 46, 50, 14, kDefault},
          }};
}

// No caption, because the form sits inside the frame. The coordinates given here are only a
// starting layout; CAppletView::LayoutControls moves both edits to fit the client area on every
// size change and activation.
DialogTemplate TerminalForm() {
  return {IDD_APPLET_FORM,
          "",
          320,
          200,
          {
              {IDC_COMMAND_LINE, ControlKind::Edit, "", 5, 6, 310, 12, kEdit},
              {IDC_OUTPUT, ControlKind::Edit, "", 5, 20, 310, 174,
               ES_MULTILINE | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
          }};
}

// Two group boxes of 98 units each: file choice and Start Update in the upper one, the read-only
// status log in the lower one. Cancel carries kDefault, while Start Update carries only kButton.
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
              {IDC_THIS_SOFTWARE, ControlKind::Static, "", 130, 35, 75, 8},
              {IDC_STATIC, ControlKind::Static, "Firmware file to load:", 15, 51, 110, 8},
              {IDC_SOFTWARE_FILE, ControlKind::Edit, "", 15, 62, 208, 12, kEdit},
              {IDC_BROWSE, ControlKind::PushButton, "&Browse...", 230, 61, 55, 14, kButton},
              {IDC_START_UPDATE, ControlKind::PushButton, "&Start Update", 15, 83, 60, 14, kButton},
              {IDC_STATIC, ControlKind::GroupBox, "Update Status", 7, 110, 286, 98},
              {IDC_CODELOAD_LOG, ControlKind::Edit, "", 15, 123, 270, 78,
               ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 185, 215, 50, 14, kDefault},
              {IDHELP, ControlKind::PushButton, "&Help", 243, 215, 50, 14, kButton},
          }};
}

// Shared by the standalone and the embedded menus, so Help Topics, Glossary and About appear in
// both.
MenuItem HelpMenu() {
  return {0,
          "&Help",
          {{ID_HELP_FINDER, "&Help Topics"}, {ID_HELP_GLOSSARY, "&Glossary"}, {}, {ID_APP_ABOUT, "&About Termpane..."}}};
}

// Menu of the standalone frame; the text after "\t" in New and Print matches the Ctrl+N and Ctrl+P
// accelerators registered in Resources().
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

// Registered under IDR_SRVR_EMBEDDED, the id that CAppletApp passes to SetServerInfo. Compared
// with the standalone menu it has no New, Print Preview or Exit.
std::vector<MenuItem> EmbeddedMenu() {
  return {{0, "&File", {{ID_FILE_PRINT, "&Print...\tCtrl+P"}, {}, {ID_UPDATE_CONTROLLER_SOFTWARE, "&Update Firmware..."}}},
          {0, "&View", {{ID_CLEAR_SCREEN, "&Clear Screen"}}},
          HelpMenu()};
}

// The program's own forms and its variant of the connection dialogs.
std::vector<DialogTemplate> Dialogs() {
  // The program's own three forms come first; the connection dialogs follow and are moved in, not
  // copied.
  std::vector<DialogTemplate> dialogs{AboutBox(), TerminalForm(), CodeLoad()};
  for (auto& form : vrel::connect::ConnectionDialogs(ConnectionVariant::kTerminal)) dialogs.push_back(std::move(form));
  return dialogs;
}

}  // namespace

// Function-local statics are initialised once, on the first call, and the language makes that
// initialisation thread-safe.
const vrel::res::ResourceSet& Resources() {
  // The comma expression makes a static whose initialiser calls InitTerminalBitmaps exactly once
  // and yields true. Because it is declared before the set, it runs first; the (void) only
  // silences the unused-variable warning.
  static const bool initialized = (InitTerminalBitmaps(), true);
  (void)initialized;
  // Menus, toolbars, accelerators, bitmaps and icons are keyed by int, hence the casts of the UINT
  // ids. The main frame toolbar holds New and Clear Screen, the in-place toolbar only Clear
  // Screen. Esc in place maps to ID_CANCEL_EDIT_SRVR, whose handler in the view is empty. The
  // IDR_MAINFRAME string is the "\n"-separated document template string, and its ProgID field
  // equals kServerProgId.
  static const vrel::res::ResourceSet set{
      .dialogs = Dialogs(),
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
      .icons = {{static_cast<int>(IDR_MAINFRAME), ":/terminalbitmaps/icon128.xpm"}},
  };
  // Always the same object, so callers may keep the reference for the life of the program.
  return set;
}

}  // namespace vessaterm
