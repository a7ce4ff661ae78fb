// Reports to the management console through its manager object "Pellor.MGR.1": the
// subsystem's status digits, the view definition files and the view mode. Each report
// binds the object, calls it once and lets it go; without the object a stop box is shown
// and the report is dropped. Callers send reports only while the applet runs embedded.
#pragma once

#include "platform/afx/CString.h"
#include "platform/ole/DispatchDriver.h"

// The box shown when a report finds no manager object.
struct ManagerMissingBox {
  const char* text;
  UINT icon;
  HWND owner;
};

class CManagerDriver : public COleDispatchDriver {
 public:
  static constexpr const char* kProgId = "Pellor.MGR.1";
  static constexpr const char* kMissingText = "Error - Could not acquire Pellor.Mgr.1 object";
  static constexpr const char* kMissingTextOfConnect = "Error - Could not acquire Pellor.MGR.1 object";
  // The application's reports; the view updater's status report has the exclamation icon,
  // the connect routine's its own text and the main frame as owner.
  static constexpr ManagerMissingBox kApplicationBox{kMissingText, MB_ICONSTOP, nullptr};
  static constexpr ManagerMissingBox kViewUpdaterBox{kMissingText, MB_ICONEXCLAMATION, nullptr};
  static ManagerMissingBox ConnectRoutineBox(HWND frame) { return {kMissingTextOfConnect, MB_ICONSTOP, frame}; }

  // Binds the console's manager object; FALSE after the box when the console has not
  // registered it.
  BOOL Bind(const ManagerMissingBox& box = kApplicationBox);

  // Dispatch ids 1 to 3.
  void ReportStatus(CString* host, CString* subsystem, CString* status);
  void ReportViewFiles(CString* host, CString* subsystem, CString* files);
  void ReportViewMode(CString* host, CString* subsystem, LONG view_flags);
};

// One report each: bind, call, release. FALSE when the report was dropped.
BOOL ReportStatusToConsole(CString host, CString subsystem, CString status, const ManagerMissingBox& box);
BOOL ReportViewFilesToConsole(CString host, CString subsystem, CString files);
BOOL ReportViewModeToConsole(CString host, CString subsystem, LONG view_flags);
