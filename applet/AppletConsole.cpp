// The applet's side of the console: the automation server of the embedded start, and the
// reports of status, view definition files and view mode while embedded.
#include "AppletApp.h"

#include <string>

#include "MainFrm.h"
#include "ManagerDriver.h"
#include "ServerRegistration.h"
#include "ViewHost.h"
#include "afx/Afx.h"
#include "ole/OleApp.h"
#include "resources/ResourceSet.h"
#include "resources/vessaview/Resource.h"

namespace {

// The view updater's status reports go to the console's manager object.
class CManagerStatusReport : public CConsoleStatusReport {
 public:
  // Unlike the program object's own ReportStatus, these reports always go to the manager driver's
  // fixed view updater box and not to a box chosen from the main window.
  void ReportStatus(const CString& host, const CString& subsystem, const CString& status) override {
    ReportStatusToConsole(host, subsystem, status, CManagerDriver::kViewUpdaterBox);
  }
};

// Null when there is no main window or it is not a CMainFrame; the two helpers below then give
// empty strings.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CString FrameTarget() { return MainFrame() ? MainFrame()->GetTarget() : CString(); }

CString FrameSubsystem() { return MainFrame() ? MainFrame()->GetSubsystem() : CString(); }

}  // namespace

// OLE must start before the template can be connected and registered. The console status report is
// installed only after registration succeeds.
bool CAppletApp::RegisterServer(CDocTemplate* doc_template) {
  if (!AfxOleInit()) {
    std::string text;
    vrel::res::LoadString(vessaview::IDS_OLE_INIT_FAILED, text);
    AfxMessageBox(text.c_str());
    return false;
  }
  m_server.ConnectTemplate(kServerProgId, doc_template, TRUE);
  // A failed registration returns false here without a box of its own.
  if (!m_server.RegisterAll()) return false;
  // Static so that the address handed to SetConsoleStatusReport stays valid for the rest of the
  // program.
  static CManagerStatusReport report;
  SetConsoleStatusReport(&report);
  return true;
}

void CAppletApp::ReportStatus(const CString& host, const CString& subsystem, const CString& status) {
  CWnd* frame = AfxGetMainWnd();
  // The box is chosen from the main window's handle, or from null while no main window exists.
  ReportStatusToConsole(host, subsystem, status, CManagerDriver::ConnectRoutineBox(frame ? frame->GetSafeHwnd() : nullptr));
}

void CAppletApp::SetCabinetView() {
  m_viewFlags |= kCabinetViewFlag;
  ReportViewMode();
}

void CAppletApp::SetGridView() {
  // Only the cabinet bit is cleared, so any other view flag bits are kept.
  m_viewFlags &= ~kCabinetViewFlag;
  ReportViewMode();
}

void CAppletApp::SetPhysicalDefinitionFile(const CString& path) {
  m_physicalDefinitionFile = path;
  ReportViewFiles();
}

void CAppletApp::SetGridDefinitionFile(const CString& path) {
  m_gridDefinitionFile = path;
  ReportViewFiles();
}

void CAppletApp::ReportViewFiles() {
  // Nothing is sent outside the embedded start. Both paths go as one string, for example
  // "a.def,b.def", or just "," when both are empty.
  if (m_embedded) ReportViewFilesToConsole(FrameTarget(), FrameSubsystem(), m_physicalDefinitionFile + "," + m_gridDefinitionFile);
}

void CAppletApp::ReportViewMode() {
  if (m_embedded) ReportViewModeToConsole(FrameTarget(), FrameSubsystem(), static_cast<LONG>(m_viewFlags));
}
