/*
 * Implements the reports to the console's manager object. Each free report function binds a fresh
 * CManagerDriver, makes one dispatch call with the host, the subsystem and its payload, and lets
 * the driver go when it leaves scope, so no binding outlives a report. When binding fails, the
 * caller's box is shown, the report is dropped and FALSE comes back.
 */
#include "applet/shell/ManagerDriver.h"

#include <memory>

#include "platform/win/UiService.h"
#include "applet/resources/Resource.h"

namespace {
constexpr DISPID kReportStatus = 1;
constexpr DISPID kReportViewFiles = 2;
constexpr DISPID kReportViewMode = 3;

// A null text is sent as an empty string rather than dereferenced.
std::string Text(const CString* text) { return text ? text->GetString() : ""; }

// A driver bound for one report, or null after the box.
std::unique_ptr<CManagerDriver> BindDriver(const ManagerMissingBox& box) {
  auto driver = std::make_unique<CManagerDriver>();
  if (!driver->Bind(box)) return nullptr;
  return driver;
}
}  // namespace

BOOL CManagerDriver::Bind(const ManagerMissingBox& box) {
  // Binding succeeds only when an object is available under kProgId; otherwise the caller's box
  // text, icon and owner are used with the program caption and a single OK button.
  if (AttachActiveObject(kProgId)) return TRUE;
  MessageBox(box.owner, box.text, vessaview::kProgramCaption, MB_OK | box.icon);
  return FALSE;
}

void CManagerDriver::ReportStatus(CString* host, CString* subsystem, CString* status) {
  InvokeHelper(kReportStatus, {Text(host), Text(subsystem), Text(status)});
}

void CManagerDriver::ReportViewFiles(CString* host, CString* subsystem, CString* files) {
  InvokeHelper(kReportViewFiles, {Text(host), Text(subsystem), Text(files)});
}

void CManagerDriver::ReportViewMode(CString* host, CString* subsystem, LONG view_flags) {
  InvokeHelper(kReportViewMode, {Text(host), Text(subsystem), view_flags});
}

// The texts are taken by value so that their addresses can be handed to the pointer-taking driver
// methods. The driver is released on return, so the next report binds again.
BOOL ReportStatusToConsole(CString host, CString subsystem, CString status, const ManagerMissingBox& box) {
  std::unique_ptr<CManagerDriver> driver = BindDriver(box);
  if (!driver) return FALSE;
  driver->ReportStatus(&host, &subsystem, &status);
  return TRUE;
}

BOOL ReportViewFilesToConsole(CString host, CString subsystem, CString files) {
  std::unique_ptr<CManagerDriver> driver = BindDriver(CManagerDriver::kApplicationBox);
  if (!driver) return FALSE;
  driver->ReportViewFiles(&host, &subsystem, &files);
  return TRUE;
}

// The view flags go to the object as a number, while host and subsystem go as strings.
BOOL ReportViewModeToConsole(CString host, CString subsystem, LONG view_flags) {
  std::unique_ptr<CManagerDriver> driver = BindDriver(CManagerDriver::kApplicationBox);
  if (!driver) return FALSE;
  driver->ReportViewMode(&host, &subsystem, view_flags);
  return TRUE;
}
