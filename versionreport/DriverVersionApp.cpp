/*
 * Runs the report tool: it sets the report resources and loads the inspected installation. It
 * refuses to start when the installation's registry store reports a problem, and otherwise shows
 * the dialog modally.
 */
#include "versionreport/DriverVersionApp.h"

#include "platform/afx/Afx.h"
#include "platform/win/Utf16.h"
#include "platform/win/WindowsInstallation.h"
#include "versionreport/SystemConfigDlg.h"
#include "versionreport/resources/ReportResources.h"

CDriverVersionApp::CDriverVersionApp(const ReportBuild& build)
    : CWinApp(vrel::ToUtf8(build.program).c_str()), build_(build) {}

BOOL CDriverVersionApp::InitInstance() {
  vrel::res::SetResources(&versionreport::Resources());
  const vrel::WindowsInstallation system = vrel::WindowsInstallation::FromEnvironment();
  // A registry export that cannot be read would give a report of wrong defaults.
  if (const std::string problem = system.RegistryStore().Problem(); !problem.empty()) {
    AfxMessageBox(problem.c_str(), MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  CSystemConfigDlg dialog(system, build_);
  // The main window points at the stack dialog only while DoModal runs, and it is cleared before
  // the dialog goes out of scope.
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}
