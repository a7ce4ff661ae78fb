/*
 * Builds the resource set that the window layer's tests load, holding dialog templates, menus, a
 * toolbar, an accelerator table and a string table, all keyed by the ids in the header. Tests hand
 * the returned set to SetResources before they create any window, and clear it afterwards. The
 * frame id kFrame keys four tables at once (its menu, toolbar, accelerator table and caption
 * string), so one template id is enough to build a whole frame.
 */
#include "tests/platform/ui/ExampleResources.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinUi.h"

namespace example {

using vrel::res::ControlKind;

// The set is a function-local static, built on the first call and kept until the program ends, so
// the pointer that SetResources keeps stays valid between tests.
const vrel::res::ResourceSet& Resources() {
  // Designated initializers must follow ResourceSet's field order. A dialog entry is id, caption,
  // width and height, then its controls. A control entry is id, kind, text, x, y, width and
  // height, then an optional style and further fields. WS_GROUP starts a new radio group, so 1011
  // to 1013 and 1165 to 1166 form two groups. In kFaultyLayout, edit 1009 spans x 120 to 150 and y
  // 30 to 42, overlapping 1008 at x 85 to 145 and y 24 to 36. OK reaches x 170 in a dialog 160
  // wide. An empty {} menu entry is a separator, as the popup's position 2 shows.
  static const vrel::res::ResourceSet set{
      .dialogs =
          {
              {kDialog,
               "Example Settings",
               220,
               150,
               {
                   {IDC_STATIC, ControlKind::Static, "Host &name:", 7, 9, 50, 8},
                   {1008, ControlKind::Edit, "", 60, 7, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
                   {1004, ControlKind::PushButton, "&Detect", 165, 6, 48, 14, WS_TABSTOP},
                   {1009, ControlKind::Edit, "", 60, 23, 40, 12, WS_TABSTOP},
                   {1254, ControlKind::Edit, "", 110, 23, 50, 12, ES_PASSWORD | WS_TABSTOP},
                   {IDC_STATIC, ControlKind::GroupBox, "Communication type", 7, 40, 100, 50},
                   {1011, ControlKind::RadioButton, "S&erial", 12, 52, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP},
                   {1012, ControlKind::RadioButton, "&SCSI", 12, 64, 80, 10, BS_AUTORADIOBUTTON},
                   {1013, ControlKind::RadioButton, "&Network (TCP/IP)", 12, 76, 80, 10, BS_AUTORADIOBUTTON},
                   {1165, ControlKind::RadioButton, "Cabinet", 115, 52, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
                   {1166, ControlKind::RadioButton, "Grid", 115, 64, 50, 10, BS_AUTORADIOBUTTON},
                   {1020, ControlKind::CheckBox, "Enable autospare", 115, 78, 90, 10, BS_AUTOCHECKBOX | WS_GROUP},
                   {1003, ControlKind::ComboBox, "", 7, 96, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL, true,
                    {"2400", "4800", "9600", "19200"}},
                   {1284, ControlKind::ListBox, "", 75, 96, 80, 30, LBS_SORT | WS_VSCROLL},
                   {1256, ControlKind::Static, "", 7, 124, 206, 1, SS_ETCHEDHORZ, false},
                   {IDOK, ControlKind::PushButton, "OK", 107, 130, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
                   {IDCANCEL, ControlKind::PushButton, "Cancel", 163, 130, 50, 14},
               }},
              {kFaultyLayout,
               "Faulty Layout",
               160,
               90,
               {
                   {IDC_STATIC, ControlKind::GroupBox, "Kind", 7, 4, 70, 36},
                   {1011, ControlKind::RadioButton, "&One", 12, 14, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
                   {1003, ControlKind::ComboBox, "", 85, 7, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
                   {1008, ControlKind::Edit, "", 85, 24, 60, 12, WS_TABSTOP},
                   {1009, ControlKind::Edit, "", 120, 30, 30, 12, WS_TABSTOP},
                   {1004, ControlKind::PushButton, "&Detect Subsystems", 7, 50, 40, 14, WS_TABSTOP},
                   {IDC_STATIC, ControlKind::Static, "Hidden", 30, 52, 40, 8, 0, false},
                   {IDOK, ControlKind::PushButton, "OK", 120, 70, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
               }},
              {kTextLines,
               "Text Lines",
               160,
               110,
               {
                   {1090, ControlKind::Static, "Value", 7, 10, 146, 6},
                   {1091, ControlKind::Edit, "", 7, 35, 146, 8, WS_TABSTOP},
                   {1092, ControlKind::CheckBox, "Check", 7, 60, 146, 6, BS_AUTOCHECKBOX},
                   {IDOK, ControlKind::PushButton, "OK", 7, 85, 60, 8, BS_DEFPUSHBUTTON},
               }},
              {kForm,
               "",
               200,
               100,
               {
                   {1088, ControlKind::Static, "Virtual disks", 7, 0, 100, 8},
                   {1000, ControlKind::ListBox, "", 7, 12, 150, 60},
               }},
          },
      .menus =
          {
              {kFrame,
               {
                   {0, "&File", {{ID_FILE_NEW, "&New"}, {}, {ID_APP_EXIT, "E&xit"}}},
                   {0,
                    "&View",
                    {{kRefresh, "&Refresh\tF5"},
                     {0, "&Virtual Disk", {{kLargeIcons, "&Large Icons"}, {kSmallIcons, "&Small Icons"}}},
                     {kNoHandler, "&Nothing"}}},
                   {0, "&Help", {{ID_APP_ABOUT, "&About..."}}},
               }},
              {kPopupMenu,
               {
                   {0,
                    "Popup",
                    {{32834, "Make &Spare"}, {32838, "&Remove Spare"}, {}, {32785, "&Locate"}, {}, {kProperties, "&Properties"}}},
               }},
          },
      .toolbars = {{kFrame, 16, 15, {kLargeIcons, kSmallIcons, ID_SEPARATOR, kRefresh}}},
      .accelerators = {{kFrame, {{"F5", kRefresh}}}},
      .strings =
          {
              {kFrame, "Example\n\nExample"},
              {ID_INDICATOR_CAPS, "CAP"},
              {ID_INDICATOR_NUM, "NUM"},
              {ID_INDICATOR_SCRL, "SCRL"},
              {kRefresh, "Reads the subsystem again\nRefresh"},
          },
  };
  // The same object is returned on every call. It is never rebuilt, so tests must not expect edits
  // to it to reset.
  return set;
}

}  // namespace example
