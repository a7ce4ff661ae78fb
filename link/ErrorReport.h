// A report that beeps and, in mode 2, shows a stop box "An Error Occurred".
#pragma once

#include "platform/afx/CString.h"

class CErrorReport {
 public:
  enum Mode { kSilent = 0, kBeep = 1, kBeepAndBox = 2 };
  // The code is kept for callers but not shown.
  CErrorReport(const char* text, int code, int mode);

  const CString& Text() const { return text_; }

 private:
  CString text_;
};

// The text for a Windows Sockets error code, naming the host where the text has "%s";
// empty for a code without a text.
CString GetTcpErrorText(int code, const char* host_name);
