// Which program's form of the connection dialogs: the manager applet's, with the view
// definition files and the default view, or the terminal's reduced one (its own templates for
// Connect Serial and SCSI Setup, no view choice, every detected subsystem listed, an
// unlimited password field checked on OK).
#pragma once

#include "platform/win/WinTypes.h"

enum class ConnectionVariant { kManager, kTerminal };

// What asking for a way in gave: one to take, Cancel, or nothing to take (SCSI Setup listed
// no device, and a box has said so).
enum class WayIn { kChosen, kCancelled, kNoDevice };

// The registry key whose first value is the path of the registered terminal program, and
// the terminal's help file in its install folder.
constexpr const char* kTerminalServerKey = "HKEY_CLASSES_ROOT\\DravelinWindow.CLI.2\\protocol\\StdFileEditing\\server";
constexpr const char* kTerminalHelpFile = "tesscli.hlp";

// F1 in a connection dialog: the console's help at the dialog's context for the manager,
// the terminal's help file (its contents) for the terminal.
void ShowConnectionHelp(ConnectionVariant variant, HWND owner, DWORD context);
