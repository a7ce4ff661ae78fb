// Update-UI requests: each menu item, toolbar button and status pane asks the command
// route whether it is enabled, checked or what it reads.
#pragma once

#include "platform/ui/MessageMap.h"

class QAction;

class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
  virtual void SetText(LPCTSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks target for the state; when neither an update handler nor a command handler
  // answers and disable_if_no_handler is set, the item is disabled.
  void DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
};

namespace vrel::ui {

// The request for a menu item or toolbar button: both are Qt actions.
class ActionCmdUI : public CCmdUI {
 public:
  explicit ActionCmdUI(QAction* action);
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(LPCTSTR text) override;

 private:
  QAction* action_;
};

// The prompt (shown in the status bar while the item is pointed at) and the tool tip of a
// command, from its string ("prompt\ntip") where the resources have one.
void DescribeCommand(QAction* action, UINT id);

// Puts a check mark on the item or takes it off; an item without one looks like any other
// (no empty check box), as the framework's menus show it.
void SetActionCheck(QAction* action, bool checked);

}  // namespace vrel::ui
