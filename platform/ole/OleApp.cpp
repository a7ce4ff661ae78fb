/*
 * Program-wide automation state: a lock count that objects raise and lower, with the event loop
 * ended when the last lock goes and nothing else keeps the program running, plus spotting a start
 * by a client.
 */
#include "platform/ole/OleApp.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <string>

#include "platform/afx/CString.h"
#include "platform/ui/WinApp.h"

namespace {
int g_lock_count = 0;

// A switch needs a leading '-' or '/'. For example, "/automation" matches but a bare "Embedding"
// does not.
bool IsSwitch(const CString& word) {
  if (word.GetLength() < 2 || (word[0] != '-' && word[0] != '/')) return false;
  CString name = word.Mid(1);
  return name.CompareNoCase("Embedding") == 0 || name.CompareNoCase("Automation") == 0;
}
}  // namespace

BOOL AfxOleInit() { return QDBusConnection::sessionBus().isConnected() ? TRUE : FALSE; }

BOOL AfxOleRunEmbedded(const char* command_line) {
  CString line(command_line ? command_line : "");
  int start = 0;
  // Words are split at single spaces, and the first matching word ends the search.
  while (start < line.GetLength()) {
    int blank = line.Find(' ', start);
    int end = blank < 0 ? line.GetLength() : blank;
    if (IsSwitch(line.Mid(start, end - start))) {
      AfxOleSetUserCtrl(FALSE);
      return TRUE;
    }
    start = end + 1;
  }
  return FALSE;
}

void AfxOleLockApp() { ++g_lock_count; }

void AfxOleUnlockApp() {
  // Extra unlocks keep the count at zero instead of letting it go negative.
  if (g_lock_count > 0) --g_lock_count;
  if (g_lock_count == 0 && !AfxOleGetUserCtrl() && !AfxGetMainWnd() && QCoreApplication::instance()) {
    QCoreApplication::quit();
  }
}

int AfxOleLockCount() { return g_lock_count; }
