/*
 * Sends WM_HELP for a window, naming its focused control when focus lies inside it, and binds F1
 * to that request.
 */
#include "platform/ui/HelpRoute.h"

#include <QAction>
#include <QApplication>

namespace vrel::ui {

LRESULT RequestHelp(CWnd& window) {
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  CWnd* focus = CWnd::GetFocus();
  // If focus is outside the window, or either side has no widget, the help is about the window
  // itself.
  const bool inside = focus && focus->GetWidget() && window.GetWidget() &&
                      window.GetWidget()->isAncestorOf(focus->GetWidget());
  CWnd& item = inside ? *focus : window;
  info.iCtrlId = item.GetDlgCtrlID();
  info.hItemHandle = item.GetSafeHwnd();
  return window.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void InstallHelpKey(CWnd& window) {
  QWidget* widget = window.GetWidget();
  if (!widget) return;
  auto* action = new QAction(widget);
  action->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 fires whenever focus is in the widget or any of its children.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The handle is captured so each press finds the window again and does nothing once no window
  // answers it.
  HWND handle = window.GetSafeHwnd();
  QObject::connect(action, &QAction::triggered, [handle] {
    if (CWnd* target = CWnd::FromHandle(handle)) RequestHelp(*target);
  });
  widget->addAction(action);
}

}  // namespace vrel::ui
