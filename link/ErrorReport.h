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

// A socket error code from this value on means that the agent connection is lost.
constexpr int kLostAgentCode = 10000;

// Beeps and shows the stop box "Lost Communication with Agent" for a socket error code:
// its text and that the program for connection / subsystem will now terminate.
void ReportLostAgent(int code, const char* connection_name, const char* subsystem_name);

// The text for a Windows Sockets error code, naming the host where the text has "%s";
// empty for a code without a text.
CString GetTcpErrorText(int code, const char* host_name);
