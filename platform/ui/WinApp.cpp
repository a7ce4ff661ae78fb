/*
 * Keeps one program object, reachable through a global set by the last constructed CWinApp, and
 * runs it. AfxWinMain creates the Qt application, installs a Qt UI service for the run and passes
 * the joined command line. It then calls InitInstance, followed by Run or ExitInstance. Run drives
 * Qt's loop, with a 100 ms timer calling OnIdle, which updates the main frame's control bars. The
 * message map sends File New to the first document template and App Exit to the main window's
 * close.
 */
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/Wnd.h"

namespace {
CWinApp* g_app = nullptr;
BOOL g_user_control = TRUE;
constexpr int kIdlePeriodMs = 100;

// The command line as the system gives it: arguments joined by blanks, quoted when they hold one.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i] ? argv[i] : "";
    if (!line.empty()) line += ' ';
    // For example, the arguments one and two words give: one "two words"; a null argv entry
    // becomes an empty argument.
    line += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
  }
  return line;
}
}  // namespace

CWinApp::CWinApp(LPCTSTR app_name) : app_name_(app_name ? app_name : "") {
  // m_pszAppName points into app_name_, so it is valid only while this object lives.
  m_pszAppName = app_name_.c_str();
  std::error_code error;
  // On failure the error code is set and the module path is empty; nothing is thrown.
  module_path_ = std::filesystem::read_symlink("/proc/self/exe", error).string();
  g_app = this;
}

CWinApp::~CWinApp() {
  // The global is cleared only if it still points here, so a later program object stays in force.
  if (g_app == this) g_app = nullptr;
}

const vrel::ui::MessageMap& CWinApp::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CCmdTarget::GetMessageMap(), {
                                                                on::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
                                                                on::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
                                                            });
  return map;
}

void CWinApp::SetCommandLine(const std::string& line) {
  command_line_ = line;
  // m_lpCmdLine points into command_line_ and changes with each call.
  m_lpCmdLine = command_line_.c_str();
}

int CWinApp::Run() {
  // Without Qt there is no loop. Under user control with no main window, nothing would end the
  // loop, so the program exits at once; under automation the loop runs windowless.
  if (!QCoreApplication::instance() || (!m_pMainWnd && AfxOleGetUserCtrl())) return ExitInstance();
  QTimer idle;
  QObject::connect(&idle, &QTimer::timeout, [this] { OnIdle(0); });
  // OnIdle is polled every 100 ms rather than when the event queue empties.
  idle.start(kIdlePeriodMs);
  QCoreApplication::exec();
  return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->UpdateControlBars();
  return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* doc_template) { templates_.emplace_back(doc_template); }

CDocTemplate* CWinApp::GetFirstDocTemplate() const { return templates_.empty() ? nullptr : templates_.front().get(); }

void CWinApp::OnFileNew() {
  if (CDocTemplate* doc_template = GetFirstDocTemplate()) doc_template->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) {
    m_pMainWnd->SendMessage(WM_CLOSE);
  } else if (QCoreApplication::instance()) {
    QCoreApplication::instance()->quit();
  }
}

void AfxOleSetUserCtrl(BOOL user_control) { g_user_control = user_control; }

BOOL AfxOleGetUserCtrl() { return g_user_control; }

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

int AfxWinMain(int argc, char** argv) {
  vrel::ui::Application application(argc, argv);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  vrel::QtUi ui;
  // The service is cleared before return, because ui is a local that dies with this function.
  vrel::SetUi(&ui);
  if (app->m_pszAppName && *app->m_pszAppName) ui.SetAppName(app->m_pszAppName);
  app->SetCommandLine(JoinArguments(argc, argv));
  // A failed InitInstance skips the loop, and ExitInstance's value becomes the exit code.
  int code = app->InitInstance() ? app->Run() : app->ExitInstance();
  vrel::SetUi(nullptr);
  return code;
}
