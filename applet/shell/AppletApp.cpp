/*
 * Runs the applet's startup and shutdown, and its help and About commands. InitInstance installs
 * the resources and parses the command line. In mode "n" it checks the host and subsystem names,
 * derives a window class name for that pair, and allows only one instance per pair by means of a
 * named mutex. It then confirms that an agent answers. After the document template is registered,
 * an embedded OLE start only registers the server. A start by hand updates the registry and opens
 * a new document in a shown main window. ExitInstance tears down the activation server and the
 * lock before the base shutdown.
 */
#include "applet/shell/AppletApp.h"

#include "applet/shell/AboutDlg.h"
#include "applet/shell/AppletDoc.h"
#include "applet/view/AppletView.h"
#include "applet/shell/CmdLineParam.h"
#include "applet/shell/MainFrm.h"
#include "platform/ui/Screenshot.h"
#include "connect/AppletUi.h"
#include "connect/ServerRegistration.h"
#include "connect/SubsystemNames.h"
#include "platform/win/Registry.h"
#include "platform/win/UiService.h"
#include "platform/afx/Afx.h"
#include "link/ConnectionManager.h"
#include "platform/ole/OleApp.h"
#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"

namespace {

// The mutex name is this prefix followed by the window class name, so each host and subsystem pair
// gets its own lock.
constexpr const char* kInstanceLockPrefix = "vessaview window ";

void ShowStartError(const CString& text) { MessageBox(nullptr, text, vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

// A function-local static shared by InitInstance, ActivatePreviousInstance and its callback. In
// mode "n" it is replaced before the lock is taken, and otherwise this default stays.
CString& WindowClassName() {
  static CString name = "QZTVrelOrielClass";
  return name;
}

CAppletApp* AppletApp() { return static_cast<CAppletApp*>(AfxGetApp()); }

CAppletApp::CAppletApp() : CWinApp("Vessaview") {}

CAppletApp::~CAppletApp() = default;

const vrel::ui::MessageMap& CAppletApp::GetMessageMap() const {
  using namespace vrel::ui;
  // The map is built once, and it falls back to CWinApp's map for commands not listed here.
  static const MessageMap map(&CWinApp::GetMessageMap(), {
                                                             on::Command(ID_APP_ABOUT, &CAppletApp::OnAppAbout),
                                                             on::Command(ID_APP_EXIT, &CAppletApp::OnAppExit),
                                                             on::Command(ID_HELP_FINDER, &CAppletApp::OnHelpFinder),
                                                             on::Command(vessaview::ID_HELP_GLOSSARY,
                                                                         &CAppletApp::OnGlossary),
                                                         });
  return map;
}

CString CAppletApp::GetInstallDirectory() { return InstallFolder(kServerKey); }

// Both arguments are ignored: every help request opens the contents of the same file.
void CAppletApp::WinHelp(DWORD_PTR, UINT) { ShowHelpFile("tessraid.hlp", HELP_FINDER); }

void CAppletApp::OnGlossary() { ShowHelpFile("tessgloss.hlp", HELP_FORCEFILE); }

void CAppletApp::ShowHelpFile(const char* file, UINT command) {
  // With no main window yet, the help opens without an owner.
  ShowInstalledHelp(kServerKey, m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, file, command);
}

BOOL CAppletApp::InitInstance() {
  vrel::res::SetResources(&vessaview::Resources());
  m_ui.InstallInPlaceOfQt();
  const CString line = m_lpCmdLine;
  CCmdLineParam params;
  // A parse result of -1 stops the start.
  if (params.Parse(line) == -1) return FALSE;
  if (params.GetMode() == "n") {
    const CString host = params.GetHost();
    const CString subsystem = params.GetSubsystem();
    if (!CheckConnectionName(host, "host") || !CheckConnectionName(subsystem, "subsystem")) return FALSE;
    // For example, host "srv1" and subsystem "raid0" give "VRELSRV1RAID0ORIELPANE".
    WindowClassName() = ("Vrel" + host + subsystem + "ORIELPANE").MakeUpper();
    // A second start for the same pair brings the first instance forward and then exits.
    if (ActivatePreviousInstance() == 0) return FALSE;
    if (!CheckAgentSubsystem(host, subsystem)) return FALSE;
  }
  auto* doc_template = CSingleDocTemplate::Of<CAppletDoc, CMainFrame, CAppletView>(vessaview::IDR_MAINFRAME);
  doc_template->SetServerInfo(vessaview::IDR_SRVR_EMBEDDED);
  AddDocTemplate(doc_template);
  m_server.ConnectTemplate(kServerProgId, doc_template, TRUE);
  // An OLE embedded start shows no window here. Whether it succeeds depends only on
  // RegisterServer.
  if (AfxOleRunEmbedded(line)) {
    SetEmbedded(1);
    return RegisterServer() ? TRUE : FALSE;
  }
  // A start by hand makes this program the registered server: the embedded start and the
  // view definition files are found through it. Its Detect Subsystems needs the value an
  // installation stores.
  m_server.UpdateRegistry();
  RegisterDetectionValue();
  OnFileNew();
  // OnFileNew creates the document, frame and view. If no frame came out of it, the start fails.
  if (!m_pMainWnd) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  vrel::ui::ScheduleScreenshot(*m_pMainWnd, "VESSAVIEW_SCREENSHOT");
  return TRUE;
}

bool CAppletApp::CheckAgentSubsystem(const CString& host, const CString& subsystem) {
  CConnectionManager check(CConnectionManager::kAgent, host, subsystem);
  std::unique_ptr<vrel::StatusBox> box = vrel::connect::OpenConnectingBox(nullptr, host);
  // The check logs in for read access with an empty password, and only a result of 1 counts as
  // logged in.
  const bool logged_in = check.ValidatePassword("", CConnectionManager::kReadAccess) == 1;
  std::unique_ptr<CString> status(logged_in ? check.GetSubsystemStatus(subsystem) : nullptr);
  // The connecting box is closed before any error message box appears.
  box.reset();
  if (!logged_in) {
    CString text;
    text.Format(
        "ERROR - Can't launch Oriel,  Either host %s is not valid or there is not an agent running on this host",
        host.GetString());
    ShowStartError(text);
    return false;
  }
  // A null or empty status both count as failure, and the connection's last error text is shown.
  if (!status || status->IsEmpty()) {
    CString error_text;
    check.GetLastErrorText(error_text);
    ShowStartError("ERROR - Can't launch Oriel. " + error_text);
    return false;
  }
  check.Disconnect();
  return true;
}

int CAppletApp::ActivatePreviousInstance() {
  auto lock = std::make_unique<vrel::SystemMutex>(kInstanceLockPrefix + std::string(WindowClassName().GetString()));
  // Wait(0) does not block, so a lock held elsewhere is detected at once. If the mutex could not
  // be created, Valid is false, and the start goes on as the first instance.
  if (lock->Valid() && !lock->Wait(0)) {
    // The process that holds it brings its window forward.
    vrel::ui::CallClassWindowServer(WindowClassName());
    return 0;
  }
  // The lock is held until ExitInstance, which keeps later starts for this pair out.
  m_instanceLock = std::move(lock);
  // This callback runs when a later instance calls. It restores a minimized window, then brings
  // its last active popup to the front.
  m_classWindowServer = std::make_unique<vrel::ui::ClassWindowServer>(WindowClassName(), [] {
    CWnd* window = CWnd::FromHandle(::FindWindow(WindowClassName(), nullptr));
    if (!window) return;
    if (window->IsIconic()) window->ShowWindow(SW_RESTORE);
    window->GetLastActivePopup()->SetForegroundWindow();
  });
  return 1;
}

int CAppletApp::ExitInstance() {
  // The activation server is stopped before the lock is released, so no later start can call a
  // server that is being torn down.
  m_classWindowServer.reset();
  m_instanceLock.reset();
  return CWinApp::ExitInstance();
}

void CAppletApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

void CAppletApp::OnAppExit() {
  MessageBox(nullptr, "In Exit code", "OnAppExit", MB_OK);
  vrel::Ui().ExitProcess(0);
}

