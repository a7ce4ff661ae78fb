// The applet's side of the console: the automation server of the embedded start, and the
// reports of status, view definition files and view mode while embedded.
#include "applet/shell/AppletApp.h"

#include <string>

#include "applet/shell/MainFrm.h"
#include "applet/shell/ManagerDriver.h"
#include "connect/ServerRegistration.h"
#include "applet/view/ViewHost.h"
#include "platform/afx/Afx.h"
#include "platform/ole/OleApp.h"
#include "platform/ui/ResourceSet.h"
#include "applet/resources/Resource.h"

namespace {

// The view updater's status reports go to the console's manager object.
class CManagerStatusReport : public CConsoleStatusReport {
 public:
  void ReportStatus(const CString& host, const CString& subsystem, const CString& status) override {
    ReportStatusToConsole(host, subsystem, status, CManagerDriver::kViewUpdaterBox);
  }
};

CString FrameTarget() { return MainFrame() ? MainFrame()->GetTarget() : CString(); }

CString FrameSubsystem() { return MainFrame() ? MainFrame()->GetSubsystem() : CString(); }

}  // namespace

bool CAppletApp::RegisterServer() {
  if (!AfxOleInit()) {
    std::string text;
    vrel::res::LoadString(vessaview::IDS_OLE_INIT_FAILED, text);
    AfxMessageBox(text.c_str());
    return false;
  }
  if (!m_server.RegisterAll()) return false;
  static CManagerStatusReport report;
  SetConsoleStatusReport(&report);
  return true;
}

void CAppletApp::ReportStatus(const CString& host, const CString& subsystem, const CString& status) {
  CWnd* frame = AfxGetMainWnd();
  ReportStatusToConsole(host, subsystem, status, CManagerDriver::ConnectRoutineBox(frame ? frame->GetSafeHwnd() : nullptr));
}

void CAppletApp::ReportViewFiles() {
  if (IsEmbedded()) ReportViewFilesToConsole(FrameTarget(), FrameSubsystem(), GetPhysicalDefinitionFile() + "," + GetGridDefinitionFile());
}

void CAppletApp::ReportViewMode() {
  if (IsEmbedded()) ReportViewModeToConsole(FrameTarget(), FrameSubsystem(), static_cast<LONG>(GetViewFlags()));
}
