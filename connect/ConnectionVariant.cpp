/*
 * Routes F1 in a connection dialog to the console's help or to the installed terminal's help file.
 */
#include "connect/ConnectionVariant.h"

#include "connect/ServerRegistration.h"
#include "model/HelpFiles.h"
#include "platform/win/UiService.h"

void ShowConnectionHelp(ConnectionVariant variant, HWND owner, DWORD context) {
  if (variant == ConnectionVariant::kManager) {
    ShowConsoleHelp(owner, context);
  } else {
    ShowInstalledHelp(kTerminalServerKey, owner, kTerminalHelpFile, HELP_FINDER);
  }
}
