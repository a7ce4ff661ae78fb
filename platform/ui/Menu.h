// Menus: a menu bar or a popup built from a menu template, with items enabled, greyed
// and checked by id or position, and popups tracked for a command.
#pragma once

#include <map>
#include <memory>

#include <QPointer>

#include "platform/ui/Wnd.h"

class QAction;
class QMenu;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject {
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // A fresh menu bar from the menu template id: its top items are the popups.
  BOOL LoadMenu(UINT id);
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();

  // The popup at a position, owned by this menu; null for a plain item.
  CMenu* GetSubMenu(int position);
  UINT GetMenuItemCount() const;
  // The command id at a position: 0 for a separator, -1 for a popup.
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  // Deletes an item (by command, also inside popups; or by position).
  BOOL DeleteMenu(UINT item, UINT flags);
  BOOL RemoveMenu(UINT item, UINT flags) { return DeleteMenu(item, flags); }
  // Previous state (MF_GRAYED, MF_CHECKED), or 0xFFFFFFFF when there is no such item.
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT GetMenuState(UINT item, UINT flags) const;

  // Shows the popup at a screen point; the chosen command is posted to owner as
  // WM_COMMAND, or returned with TPM_RETURNCMD. A frame owner updates the items first.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

  // The Qt menu (a QMenu, or a QMenuBar after LoadMenu).
  QWidget* GetMenuWidget() const { return menu_; }
  // Hands the menu widget to a window (a frame's menu bar); this object keeps using it.
  void AttachTo(QWidget* owner_window);
  // The action of a command id, searching popups too; null when none.
  QAction* FindCommand(UINT id) const;

 private:
  QAction* FindItem(UINT item, UINT flags) const;
  UINT StateOf(const QAction* action) const;

  QPointer<QWidget> menu_;
  bool owns_ = false;
  std::map<QMenu*, std::unique_ptr<CMenu>> sub_menus_;
};

namespace vrel::ui {

// Runs the update-UI of every command item of a menu through target's route.
void UpdateMenuItems(QWidget* menu, CCmdTarget* target);

}  // namespace vrel::ui
