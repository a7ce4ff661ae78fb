// The command line of a stand-alone start: "-n hostname subsysname" (agent) or
// "-s devicename" (SCSI pass-through).
#pragma once

#include "platform/afx/CString.h"
#include "platform/ui/Document.h"

class CCmdLineParam : public CDocument {
 public:
  // 0 when parsed (or nothing to parse), -1 after the error box.
  int Parse(const CString& line);

  CString GetSubsystem() const { return m_subsystem; }
  CString GetHost() const { return m_host; }
  CString GetDevice() const { return m_device; }
  // "n" for -n, "d" for -s, empty when no option was given.
  CString GetMode() const { return m_mode; }

 private:
  int ParseDevice(const CString& rest);
  int ParseAgent(const CString& rest);

  CString m_subsystem;
  CString m_host;
  CString m_device;
  CString m_mode;
};
