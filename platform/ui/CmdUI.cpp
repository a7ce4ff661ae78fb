/*
 * Runs update-UI requests through a command target and shows the answers on Qt actions;
 * ActionCmdUI copies Enable, SetCheck and SetText onto its QAction, taking its id from the
 * action's data.
 */
#include "platform/ui/CmdUI.h"

#include <QAction>

#include "platform/ui/QtText.h"
#include "platform/ui/ResourceSet.h"

// The base records only that Enable was called; DoUpdate reads the flag.
void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetText(LPCTSTR) {}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler) {
  m_bEnableChanged = FALSE;
  target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (disable_if_no_handler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr};
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
}

namespace vrel::ui {

ActionCmdUI::ActionCmdUI(QAction* action) : action_(action) {
  m_nID = action->data().toUInt();
}

void ActionCmdUI::Enable(BOOL on) {
  CCmdUI::Enable(on);
  action_->setEnabled(on != FALSE);
}

void ActionCmdUI::SetCheck(int check) { SetActionCheck(action_, check != 0); }

void ActionCmdUI::SetText(LPCTSTR text) { action_->setText(ToQt(text)); }

void DescribeCommand(QAction* action, UINT id) {
  const char* text = res::Resources().FindString(id);
  if (!text) return;
  QString both = ToQt(text);
  int tip = both.indexOf('\n');
  action->setStatusTip(tip < 0 ? both : both.left(tip));
  // For "Open\nOpen a file" the prompt is "Open" and the tip is "Open a file"; without a newline
  // the whole string is the prompt and the tip is left as it was.
  if (tip >= 0) action->setToolTip(both.mid(tip + 1));
}

void SetActionCheck(QAction* action, bool checked) {
  action->setCheckable(checked);
  action->setChecked(checked);
}

}  // namespace vrel::ui
