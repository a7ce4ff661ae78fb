/*
 * Builds menus as Qt widgets. LoadMenu fills a QMenuBar from a menu template, popups become nested
 * QMenus, and each command item is a QAction whose data holds its command id, while popup actions
 * hold 0xFFFFFFFF. Items are found either by position in a menu's own action list or by id through
 * a recursive search of popups, and their enabled and checked flags map to MF_ state bits.
 * GetSubMenu wraps popups in CMenu objects that are cached per QMenu, owned by the parent and
 * cleared by DestroyMenu. TrackPopupMenu refreshes a frame owner's items through its update-UI
 * route, runs the popup under a NestedLoop, then returns or posts the chosen command.
 */
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/CmdUI.h"
#include "platform/ui/Frame.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/ResourceSet.h"

namespace vrel::ui {

namespace {

UINT CommandOf(const QAction* action) { return action->data().toUInt(); }

// The action is parented to the menu, so Qt deletes it with the menu; a grayed item is added
// disabled.
QAction* AddCommand(QWidget* menu, UINT id, const char* text, bool grayed) {
  auto* action = new QAction(ToQt(text), menu);
  action->setData(id);
  action->setEnabled(!grayed);
  DescribeCommand(action, id);
  menu->addAction(action);
  return action;
}

QAction* AddSeparator(QWidget* menu) {
  auto* action = new QAction(menu);
  action->setSeparator(true);
  menu->addAction(action);
  return action;
}

// Template items without text become separators, items with children become nested QMenus filled
// recursively, and all others become commands.
void AddItems(QWidget* menu, const std::vector<res::MenuItem>& items) {
  for (const res::MenuItem& item : items) {
    if (!item.text) {
      AddSeparator(menu);
    } else if (!item.items.empty()) {
      auto* popup = new QMenu(ToQt(item.text), menu);
      // Gives the popup's own action the id 0xFFFFFFFF so it is never read as a real command id.
      popup->menuAction()->setData(static_cast<uint>(-1));
      popup->menuAction()->setEnabled(!item.grayed);
      AddItems(popup, item.items);
      menu->addAction(popup->menuAction());
    } else {
      AddCommand(menu, item.id, item.text, item.grayed);
    }
  }
}

}  // namespace

void UpdateMenuItems(QWidget* menu, CCmdTarget* target) {
  if (!menu || !target) return;
  for (QAction* action : menu->actions()) {
    // Separators and popup entries are skipped, so items inside nested popups are not updated by
    // this call.
    if (action->isSeparator() || action->menu()) continue;
    ActionCmdUI ui(action);
    ui.DoUpdate(target, TRUE);
  }
}

}  // namespace vrel::ui

using vrel::ui::ToQt;

CMenu::~CMenu() { DestroyMenu(); }

// The cached wrappers go first. The widget is deleted only while this object owns it, and the
// QPointer is already null if Qt destroyed the widget elsewhere.
BOOL CMenu::DestroyMenu() {
  sub_menus_.clear();
  if (owns_ && menu_) delete menu_.data();
  menu_ = nullptr;
  owns_ = false;
  return TRUE;
}

BOOL CMenu::LoadMenu(UINT id) {
  const vrel::res::MenuTemplate* menu = vrel::res::Resources().FindMenu(static_cast<int>(id));
  // A missing template returns FALSE and leaves the current menu as it was.
  if (!menu) return FALSE;
  DestroyMenu();
  menu_ = new QMenuBar;
  owns_ = true;
  vrel::ui::AddItems(menu_, menu->items);
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  menu_ = new QMenu;
  owns_ = true;
  return TRUE;
}

// After reparenting, the owner window's parent deletes the bar. A popup is not reparented, but
// this object also stops deleting it.
void CMenu::AttachTo(QWidget* owner_window) {
  if (auto* bar = qobject_cast<QMenuBar*>(menu_.data())) bar->setParent(owner_window);
  owns_ = false;
}

// Wrappers are created on first request and cached by QMenu pointer, so repeated calls return the
// same CMenu. A wrapper never owns its widget because its owns_ stays false.
CMenu* CMenu::GetSubMenu(int position) {
  if (!menu_ || position < 0 || position >= menu_->actions().size()) return nullptr;
  QMenu* popup = menu_->actions().at(position)->menu();
  if (!popup) return nullptr;
  std::unique_ptr<CMenu>& sub = sub_menus_[popup];
  if (!sub) {
    sub = std::make_unique<CMenu>();
    sub->menu_ = popup;
  }
  return sub.get();
}

// 0xFFFFFFFF means there is no menu widget.
UINT CMenu::GetMenuItemCount() const { return menu_ ? static_cast<UINT>(menu_->actions().size()) : 0xFFFFFFFFu; }

UINT CMenu::GetMenuItemID(int position) const {
  // Out-of-range positions and popups both give 0xFFFFFFFF, while separators give 0.
  if (!menu_ || position < 0 || position >= menu_->actions().size()) return 0xFFFFFFFFu;
  QAction* action = menu_->actions().at(position);
  if (action->isSeparator()) return 0;
  return action->menu() ? 0xFFFFFFFFu : vrel::ui::CommandOf(action);
}

// This is a depth-first search in menu order, and the first match wins. Each popup is searched
// through a temporary wrapper that does not own it, so that wrapper's destructor deletes nothing.
QAction* CMenu::FindCommand(UINT id) const {
  if (!menu_) return nullptr;
  for (QAction* action : menu_->actions()) {
    if (action->menu()) {
      CMenu sub;
      sub.menu_ = action->menu();
      if (QAction* found = sub.FindCommand(id)) return found;
    } else if (!action->isSeparator() && vrel::ui::CommandOf(action) == id) {
      return action;
    }
  }
  return nullptr;
}

QAction* CMenu::FindItem(UINT item, UINT flags) const {
  if (!menu_) return nullptr;
  // By position looks only at this menu's top level, whereas by command also searches nested
  // popups.
  if (flags & MF_BYPOSITION) {
    int position = static_cast<int>(item);
    return position >= 0 && position < menu_->actions().size() ? menu_->actions().at(position) : nullptr;
  }
  return FindCommand(item);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  QAction* action = FindItem(item, flags);
  text = action ? vrel::ui::FromQt(action->text()) : CString();
  return text.GetLength();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
  if (!menu_) return FALSE;
  if (flags & MF_SEPARATOR) {
    vrel::ui::AddSeparator(menu_);
  } else {
    // MF_GRAYED and MF_DISABLED both give a disabled action.
    QAction* action = vrel::ui::AddCommand(menu_, static_cast<UINT>(id), text, (flags & (MF_GRAYED | MF_DISABLED)) != 0);
    if (flags & MF_CHECKED) vrel::ui::SetActionCheck(action, true);
  }
  return TRUE;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
  QAction* action = FindItem(item, flags);
  if (!action) return FALSE;
  // A deleted action leaves every menu that shows it.
  if (QMenu* popup = action->menu()) {
    // Dropping the cached wrapper keeps GetSubMenu from handing out one that points at the deleted
    // popup.
    sub_menus_.erase(popup);
    delete popup;
  } else {
    delete action;
  }
  return TRUE;
}

UINT CMenu::StateOf(const QAction* action) const {
  UINT state = 0;
  if (!action->isEnabled()) state |= MF_GRAYED;
  if (action->isChecked()) state |= MF_CHECKED;
  if (action->isSeparator()) state |= MF_SEPARATOR;
  if (action->menu()) state |= MF_POPUP;
  return state;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
  QAction* action = FindItem(item, flags);
  if (!action) return 0xFFFFFFFFu;
  // StateOf reports a disabled action only as MF_GRAYED, so this returns MF_GRAYED or 0.
  UINT previous = StateOf(action) & (MF_GRAYED | MF_DISABLED);
  action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
  return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags) {
  QAction* action = FindItem(item, flags);
  if (!action) return 0xFFFFFFFFu;
  UINT previous = StateOf(action) & MF_CHECKED;
  vrel::ui::SetActionCheck(action, (flags & MF_CHECKED) != 0);
  return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  QAction* action = FindItem(item, flags);
  return action ? StateOf(action) : 0xFFFFFFFFu;
}

// The rect argument is ignored. With TPM_RETURNCMD the result is the chosen id, or 0 when nothing
// was chosen. Otherwise the result is TRUE, and WM_COMMAND is posted only if a command was chosen
// and owner is non-null.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
  auto* popup = qobject_cast<QMenu*>(menu_.data());
  if (!popup) return FALSE;
  if (auto* frame = dynamic_cast<CFrameWnd*>(owner)) vrel::ui::UpdateMenuItems(popup, frame);
  UINT chosen = 0;
  const vrel::ui::NestedLoop loop;
  // When a popup-menu hook is installed, it supplies the chosen id instead of showing the menu.
  if (vrel::ui::HasPopupMenuHook()) {
    chosen = vrel::ui::RunPopupMenuHook(*this, POINT{x, y});
  } else if (QAction* action = popup->exec(QPoint(x, y))) {
    chosen = vrel::ui::CommandOf(action);
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner) owner->PostMessage(WM_COMMAND, chosen, 0);
  return TRUE;
}
