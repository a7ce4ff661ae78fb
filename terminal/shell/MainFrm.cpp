/*
 * Implements the main frame, which owns the one connection and the mutex used for agent logins. At
 * creation (when not embedded) and on File > New it hides itself and runs the connection choice
 * through AskForWayIn, whose callback calls Connect for the kind chosen. Agent connections log in
 * with read access while holding a mutex named for the host; SCSI and serial connections are only
 * constructed. On success the caption and kind are set and the frame is shown again.
 * ChangeConnection gates the view's commands on modify access, and Update Firmware opens the code
 * load dialog on the current connection.
 */
#include "terminal/shell/MainFrm.h"

#include <optional>

#include "connect/ConnectNetworkDlg.h"
#include "connect/ConnectSerialDlg.h"
#include "connect/ConnectionSelectionDlg.h"
#include "connect/ScsiSetupDlg.h"
#include "connect/SubsystemNames.h"
#include "link/ErrorReport.h"
#include "platform/afx/Afx.h"
#include "platform/win/UiService.h"
#include "terminal/firmware/CodeLoadDlg.h"
#include "terminal/resources/Resource.h"
#include "terminal/shell/AppletApp.h"
#include "terminal/shell/AppletView.h"

namespace vessaterm {

namespace {

constexpr const char* kSerialSubsystem = "Serial Connection";

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

const vrel::ui::MessageMap& CMainFrame::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CFrameWnd::GetMessageMap(), {
                                                                 on::Command(ID_FILE_NEW, &CMainFrame::OnFileNew),
                                                                 on::Command(ID_UPDATE_CONTROLLER_SOFTWARE,
                                                                             &CMainFrame::OnUpdateControllerSoftware),
                                                             });
  return map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create) {
  // Without FWS_ADDTOTITLE the document name is kept out of the title, so the caption set by
  // ConnectSubsystem stands.
  create.style &= ~FWS_ADDTOTITLE;
  return CFrameWnd::PreCreateWindow(create);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT create, CCreateContext* context) {
  Invalidate();
  return CFrameWnd::OnCreateClient(create, context);
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
  // Returning -1 aborts creation when the base class or the bars fail.
  if (CFrameWnd::OnCreate(create) == -1 || !CreateBars()) return -1;
  MoveWindow(150, 100, 640, 480);
  // When embedded, the console connects later through SetupCommunications. Standalone, the
  // connection is asked for now with kind -1 and empty target, subsystem and caption.
  if (AppletApp()->IsEmbedded()) return 0;
  ConnectSubsystem(-1, "", "", "", "0", "", 0, 0, 0, 0);
  return 0;
}

bool CMainFrame::CreateBars() {
  // The embedded frame loads the in-place toolbar, which holds only Clear Screen.
  if (!m_toolBar.Create(this) || !m_toolBar.LoadToolBar(AppletApp()->IsEmbedded() ? IDR_SRVR_INPLACE : IDR_MAINFRAME)) {
    return false;
  }
  m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_toolBar);
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  // 4 is the number of entries in kIndicators.
  return m_statusBar.Create(this) && m_statusBar.SetIndicators(kIndicators, 4);
}

CSubsystemConnection* CMainFrame::ConnectSubsystem(long kind, CString target, CString subsystem, CString caption,
                                                   CString, CString baud, long, long, long, long view_flags) {
  // Hidden while the dialogs run. Every return path shows the frame again, except the ones that
  // end the process.
  ShowWindow(SW_HIDE);
  m_viewFlags = view_flags;
  Outcome outcome = Outcome::kCancelled;
  // The callback maps kNoDevice and kCancelled through to AskForWayIn and reports every other
  // outcome, kFailed included, as chosen. outcome keeps the result of the last attempt.
  const WayIn way = AskForWayIn(ConnectionVariant::kTerminal, kind, [&](long chosen) {
    outcome = Connect(chosen, target, subsystem, baud);
    if (outcome == Outcome::kNoDevice) return WayIn::kNoDevice;
    return outcome == Outcome::kCancelled ? WayIn::kCancelled : WayIn::kChosen;
  });
  // Cancelling keeps any existing connection; with none, KeepConnection ends the process.
  if (way == WayIn::kCancelled) return KeepConnection();
  // A failed name check leaves the previous connection in place; a failed agent login leaves no
  // connection at all. Either way null is returned.
  if (outcome == Outcome::kFailed) return ShowWithoutNewConnection();
  {
    const CWaitCursor wait;
    // Standalone frames get the caption "Termpane for <subsystem>"; embedded frames keep the
    // caption the console passed.
    if (!AppletApp()->IsEmbedded()) caption.Format("Termpane for %s", subsystem.GetString());
    SetWindowText(caption);
    // The kind is stored only after a successful connect.
    m_connectionKind = static_cast<int>(kind);
  }
  ShowWindow(SW_SHOW);
  return m_connection.get();
}

CMainFrame::Outcome CMainFrame::Connect(long kind, CString& target, CString& subsystem, CString& baud) {
  switch (kind) {
    case CSubsystemConnection::kAgent: return ConnectAgent(target, subsystem);
    case CSubsystemConnection::kScsi: return ConnectScsi(target, subsystem);
    case CSubsystemConnection::kSerial: return ConnectSerial(target, subsystem, baud);
    default: return Outcome::kFailed;
  }
}

CMainFrame::Outcome CMainFrame::ConnectAgent(CString& target, CString& subsystem) {
  // An empty target means asking through the network dialog; the chosen host is also remembered in
  // m_hostName.
  if (target.IsEmpty()) {
    CConnectNetworkDlg network(nullptr, ConnectionVariant::kTerminal);
    if (network.DoModal() != IDOK) return Outcome::kCancelled;
    target = m_hostName = network.GetHost();
    subsystem = network.GetSubsystem();
  }
  subsystem = CutSubsystemName(subsystem);
  // A bad host or subsystem name fails before any connection is replaced.
  if (!CheckConnectionName(target, "host") || !CheckConnectionName(subsystem, "subsystem")) return Outcome::kFailed;
  return LogInToAgent(target, subsystem) ? Outcome::kConnected : Outcome::kFailed;
}

bool CMainFrame::LogInToAgent(const CString& host, const CString& subsystem) {
  int logged_in;
  {
    // Named for the host now chosen, and held for the login only: never across a dialog.
    m_frameMutex.reset(CreateControllerMutex(host));
    // The hold is scoped, so the mutex is released before any error box appears.
    const CMutexHold hold(m_frameMutex.get());
    ReplaceConnection(CSubsystemConnection::kAgent, host, subsystem);
    logged_in = m_connection->Login("", CSubsystemConnection::kReadAccess);
  }
  // Login returns 1 on success; any other value reports the connection's error and drops the
  // connection.
  if (logged_in == 1) return true;
  CString error_text;
  const int code = m_connection->GetError(error_text);
  CErrorReport(error_text, code, CErrorReport::kBeepAndBox);
  // Dropping the connection means ChangeConnection and Update Firmware afterwards see none.
  m_connection.reset();
  return false;
}

CMainFrame::Outcome CMainFrame::ConnectScsi(CString& target, CString& subsystem) {
  if (target.IsEmpty()) {
    // The whole device name of the chosen entry, so PhysicalDrive10 stays PhysicalDrive10.
    const WayIn way = ChooseScsiDevice(ConnectionVariant::kTerminal, target, subsystem);
    if (way == WayIn::kCancelled) return Outcome::kCancelled;
    if (way == WayIn::kNoDevice) return Outcome::kNoDevice;
  }
  if (!CheckConnectionName(target, "device")) return Outcome::kFailed;
  // A SCSI connection is constructed without a login, with the subsystem as its second text; the
  // serial case passes the baud rate in that place instead.
  ReplaceConnection(CSubsystemConnection::kScsi, target, subsystem);
  return Outcome::kConnected;
}

CMainFrame::Outcome CMainFrame::ConnectSerial(CString& target, CString& subsystem, CString& baud) {
  if (target.IsEmpty()) {
    CConnectSerialDlg serial(nullptr, ConnectionVariant::kTerminal);
    // Cancelling the serial dialog ends the whole process.
    if (serial.DoModal() != IDOK) vrel::Ui().ExitProcess(0);
    target = serial.GetPort();
    baud = serial.GetBaud();
    subsystem = kSerialSubsystem;
  }
  if (!CheckConnectionName(target, "port")) return Outcome::kFailed;
  ReplaceConnection(CSubsystemConnection::kSerial, target, baud);
  return Outcome::kConnected;
}

void CMainFrame::ReplaceConnection(int kind, const CString& target, const CString& second_text) {
  // The old connection is destroyed first, so the old and new connections never exist at the same
  // time.
  m_connection.reset();
  m_connection = std::make_unique<CSubsystemConnection>(kind, target, second_text);
}

CSubsystemConnection* CMainFrame::ChangeConnection() {
  if (!m_connection) return nullptr;
  // A result of 0 from CheckModifyAccess grants access. Otherwise null is returned, and a
  // connection that is not logged in is dropped as well.
  if (m_connection->CheckModifyAccess() == 0) return m_connection.get();
  if (!m_connection->IsLoggedIn()) m_connection.reset();
  return nullptr;
}

CSubsystemConnection* CMainFrame::KeepConnection() {
  // The process ends when the user cancelled and no connection exists.
  if (!m_connection) vrel::Ui().ExitProcess(0);
  return ShowWithoutNewConnection();
}

CSubsystemConnection* CMainFrame::ShowWithoutNewConnection() {
  ShowWindow(SW_SHOW);
  return nullptr;
}

void CMainFrame::OnFileNew() {
  // A null result (cancel or failure) leaves the screen as it was; only a new connection empties
  // the command line and the scroll-back.
  if (!ConnectSubsystem(-1, "", "", "", "0", "", 0, 0, 0, 0)) return;
  if (auto* view = dynamic_cast<CAppletView*>(GetActiveView())) {
    view->ClearCommandLine();
    view->OnClearScreen();
  }
}

void CMainFrame::OnUpdateControllerSoftware() {
  // Does nothing without a connection.
  if (!m_connection) return;
  codeload dialog(*m_connection, this);
  dialog.DoModal();
}

}  // namespace vessaterm
