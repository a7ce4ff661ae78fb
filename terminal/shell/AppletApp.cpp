/*
 * Starts the program. It installs the resource tables and the UI service, then registers one
 * single-document template made of CAppletDoc, CMainFrame and CAppletView. When started embedded
 * it registers as an OLE server and shows no window. Otherwise it calls OnFileNew, which creates
 * the frame, and the frame's creation asks for a connection. The message map routes About, Help
 * Topics and Glossary; both help commands open a file through ShowInstalledHelp, located by the
 * terminal's server key.
 */
#include "terminal/shell/AppletApp.h"

#include <string>

#include "connect/ServerRegistration.h"
#include "platform/afx/Afx.h"
#include "platform/ole/OleApp.h"
#include "terminal/resources/Resource.h"
#include "terminal/resources/VessatermResources.h"
#include "terminal/shell/AboutDlg.h"
#include "terminal/shell/AppletDoc.h"
#include "terminal/shell/AppletView.h"
#include "terminal/shell/MainFrm.h"

namespace vessaterm {

// Null when the running application object is not a CAppletApp.
CAppletApp* AppletApp() { return dynamic_cast<CAppletApp*>(AfxGetApp()); }

CAppletApp::CAppletApp() : CWinApp("Vessaterm") {}

const vrel::ui::MessageMap& CAppletApp::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CWinApp::GetMessageMap(), {
                                                             on::Command(ID_APP_ABOUT, &CAppletApp::OnAppAbout),
                                                             on::Command(ID_HELP_FINDER, &CAppletApp::OnHelpFinder),
                                                             on::Command(ID_HELP_GLOSSARY, &CAppletApp::OnGlossary),
                                                         });
  return map;
}

BOOL CAppletApp::InitInstance() {
  // Must come before the template and frame are created, since those load menus, toolbars and
  // strings from these tables.
  vrel::res::SetResources(&Resources());
  m_ui.InstallInPlaceOfQt();
  auto* doc_template = CSingleDocTemplate::Of<CAppletDoc, CMainFrame, CAppletView>(IDR_MAINFRAME);
  doc_template->SetServerInfo(IDR_SRVR_EMBEDDED);
  AddDocTemplate(doc_template);
  // Embedded start: no frame is made here, and the result is whether OLE initialisation and server
  // registration succeeded.
  if (AfxOleRunEmbedded(m_lpCmdLine)) {
    SetEmbedded(1);
    return RegisterServer(doc_template) ? TRUE : FALSE;
  }
  // Creates the frame, whose OnCreate runs the connection dialogs. When no main window results,
  // start-up fails with FALSE.
  OnFileNew();
  if (!m_pMainWnd) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

bool CAppletApp::RegisterServer(CDocTemplate* doc_template) {
  // The message text comes from the string table; returning false makes InitInstance return FALSE.
  if (!AfxOleInit()) {
    std::string text;
    vrel::res::LoadString(IDS_OLE_INIT_FAILED, text);
    AfxMessageBox(text.c_str());
    return false;
  }
  m_server.ConnectTemplate(kServerProgId, doc_template, TRUE);
  return m_server.RegisterAll() != FALSE;
}

// Both arguments are ignored: every call opens the terminal help file at its contents.
void CAppletApp::WinHelp(DWORD_PTR, UINT) { ShowHelpFile(kTerminalHelpFile, HELP_FINDER); }

void CAppletApp::OnGlossary() { ShowHelpFile("tessgloss.hlp", HELP_FORCEFILE); }

void CAppletApp::ShowHelpFile(const char* file, UINT command) {
  // Passes a null owner window when no main window exists yet.
  ShowInstalledHelp(kTerminalServerKey, m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, file, command);
}

void CAppletApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

}  // namespace vessaterm
