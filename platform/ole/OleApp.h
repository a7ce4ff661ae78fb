// The program's side of automation: the bus connection, the start by a client, and the
// lock that keeps a server program alive while its objects exist.
#pragma once

#include "platform/win/WinTypes.h"

// TRUE when the session bus can be reached.
BOOL AfxOleInit();
// TRUE when the command line carries the embedding or automation switch ("-Embedding",
// "/Embedding", "-Automation", "/Automation", any case); the program then runs for its
// client (AfxOleSetUserCtrl FALSE).
BOOL AfxOleRunEmbedded(const char* command_line);
// Objects lock the program; when the last lock goes while no user controls the program
// and it has no main window, its event loop ends.
void AfxOleLockApp();
void AfxOleUnlockApp();
int AfxOleLockCount();
