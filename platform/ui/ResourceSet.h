// One program's resources as plain tables: dialog templates, menus, toolbars, accelerator
// tables, strings, bitmaps and icons, each under its numeric id. The window layer builds
// windows from them at run time; a dialog template lists its controls with their ids, so
// the control 1008 of dialog 138 is the row that starts with 1008 in that table.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace vrel::res {

enum class ControlKind {
  Window,  // a plain window (frames, views, dialogs); not used in templates
  Edit,
  Static,
  GroupBox,
  PushButton,
  CheckBox,
  RadioButton,
  ComboBox,
  ListBox,
  ListCtrl,
  SpinButton,
  Custom,  // a window of the program's own class, created in the template's place
};

// One control; position and size in dialog units. Styles as in a resource script
// (WS_GROUP starts a radio group, BS_DEFPUSHBUTTON marks the default button, ...);
// every control is visible unless visible is false.
struct DialogControl {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, w, h;
  DWORD style = 0;
  bool visible = true;
  std::vector<const char*> items = {};  // the initial list of a combo or list box
};

struct DialogTemplate {
  int id;
  const char* caption;
  int w, h;  // dialog units
  std::vector<DialogControl> controls;
  DWORD style = 0;  // WS_VISIBLE: a modeless dialog shows itself when created
};

// A menu item; an item with sub-items is a popup; an item with no text is a separator.
struct MenuItem {
  UINT id = 0;
  const char* text = nullptr;
  std::vector<MenuItem> items = {};
  bool grayed = false;
};

struct MenuTemplate {
  int id;
  std::vector<MenuItem> items;
};

// Toolbar buttons by command id; ID_SEPARATOR (0) leaves a gap. The button images are
// the bitmap of the same id, one button_width wide picture per button, left to right.
struct ToolbarTemplate {
  int id;
  int button_width;
  int button_height;
  std::vector<UINT> buttons;
};

// A key in Qt's portable key text ("Ctrl+R", "F5", "Shift+F1") and its command.
struct Accelerator {
  const char* key;
  UINT id;
};

struct AcceleratorTable {
  int id;
  std::vector<Accelerator> keys;
};

struct StringEntry {
  UINT id;
  const char* text;
};

// An image file: a path into the program's Qt resources (":/...") or on disk.
struct ImageEntry {
  int id;
  const char* path;
};

struct ResourceSet {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<ToolbarTemplate> toolbars;
  std::vector<AcceleratorTable> accelerators;
  std::vector<StringEntry> strings;
  std::vector<ImageEntry> bitmaps;
  std::vector<ImageEntry> icons;

  // The entry of an id, or null.
  const DialogTemplate* FindDialog(int id) const;
  const MenuTemplate* FindMenu(int id) const;
  const ToolbarTemplate* FindToolbar(int id) const;
  const AcceleratorTable* FindAccelerators(int id) const;
  const char* FindString(UINT id) const;
  const char* FindBitmap(int id) const;
  const char* FindIcon(int id) const;
};

// The resources of the running program (installed at start-up, or by a test).
const ResourceSet& Resources();
// Installs a set (null: none); the caller keeps it alive while it is in force.
void SetResources(const ResourceSet* resources);

// The string of an id; false and empty text when the table has none.
bool LoadString(UINT id, std::string& text);

}  // namespace vrel::res
