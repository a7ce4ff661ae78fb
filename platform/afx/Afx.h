// The framework's global helpers over the UI service.
#pragma once

#include "platform/afx/CString.h"
#include "platform/win/UiService.h"

// A box captioned with the program's name, as the framework shows it.
int AfxMessageBox(const char* text, UINT type = MB_OK);

// Shows the wait cursor for the object's lifetime.
class CWaitCursor {
 public:
  CWaitCursor() { vrel::Ui().BeginWaitCursor(); }
  ~CWaitCursor() { vrel::Ui().EndWaitCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};
