// How a window asks for its help: F1 inside it and its Help button (IDHELP or ID_HELP) both
// send WM_HELP to it for the control that has the focus, and its OnHelpInfo opens the help.
// Dialogs take part on their own; property sheets call these for their window.
#pragma once

#include "platform/ui/Wnd.h"

namespace vrel::ui {

// Sends WM_HELP to the window; what its handler answered.
LRESULT RequestHelp(CWnd& window);
// Makes F1 anywhere in the window's widget request its help.
void InstallHelpKey(CWnd& window);

}  // namespace vrel::ui
