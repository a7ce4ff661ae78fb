// Where the applet's and the console's help files are.
#pragma once

#include "platform/win/WinTypes.h"

// The room a caller gives for a help file path, its terminating zero included.
constexpr int kHelpPathLength = 260;

// Looks for "tessraid.hlp" in the folder named by the setting VREL_HELP_DIR, the program's
// folder, the current folder and the folders of PATH, in that order. Found: the buffer
// (at least kHelpPathLength characters) holds the full path and its length is returned.
// Not found: the buffer holds "../tessraid.hlp" and 0 is returned.
int FindAppletHelpFile(char* buffer);
// The same for "tessole.hlp" (fallback "../tessole.hlp").
int FindConsoleHelpFile(char* buffer);

// The help of a dialog, page or sheet: the applet's help file at the context, for the
// owner window (WinHelp with HELP_CONTEXT). A missing file is reported in a box.
void ShowAppletHelp(HWND owner, DWORD context);
// The console's help file in its ">proc" window at the context (the connection dialogs).
void ShowConsoleHelp(HWND owner, DWORD context);
