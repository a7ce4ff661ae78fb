/*
 * Runs the applet's main window: its toolbar and status bar, and the connection to a subsystem.
 * Stand-alone, OnCreate connects at once, reading the command line the first time. Embedded, the
 * console's SetupCommunications posts a message whose handler splits the definition files and then
 * connects. ConnectSubsystem hides the window, asks for a way in through dialogs unless a target
 * is known, checks the names, builds a new connection manager, logs an agent in for read access,
 * rescans, sets the caption and shows the window again. A failed rescan ends the process.
 * g_connectionKind keeps the kind last chosen for ConnectionKind().
 */
#include "applet/shell/MainFrm.h"

#include "applet/codeload/CodeLoadDlg.h"

#include "applet/shell/AppletApp.h"
#include "applet/shell/AppletViewHost.h"
#include "applet/shell/CmdLineParam.h"
#include "connect/AppletUi.h"
#include "connect/ConnectNetworkDlg.h"
#include "connect/ConnectSerialDlg.h"
#include "connect/ConnectionSelectionDlg.h"
#include "connect/ScsiSetupDlg.h"
#include "connect/ServerRegistration.h"
#include "connect/SubsystemNames.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "platform/afx/Afx.h"
#include "link/ErrorReport.h"
#include "applet/resources/Resource.h"
#include "platform/ui/CmdUI.h"

using namespace vessaview;

namespace {

// Set from the requested kind and again from the kind chosen while asking; ConnectionKind()
// returns it.
int g_connectionKind = 0;

constexpr int kBarPictureWidth = 17;
constexpr int kStatusBarMinHeight = 32;

// Both definition files beside the registered program, as the console start looks them up;
// false after a box.
bool FindRegisteredDefinitionFiles(CString& physical, CString& grid) {
  CString folder;
  if (!RegisteredProgramFolder(MB_ICONSTOP, folder)) return false;
  struct Wanted {
    const char* name;
    CString& path;
  };
  // Physical.def is looked up first. The first missing file stops the lookup after its box, so the
  // grid path is not set when Physical.def is missing.
  for (const Wanted& wanted : {Wanted{"Physical.def", physical}, Wanted{"Grid.def", grid}}) {
    wanted.path = FirstMatchingFile(folder + "/" + wanted.name);
    if (wanted.path.IsEmpty()) {
      CString text;
      text.Format("Error - No file %s found.", wanted.name);
      MessageBox(nullptr, text, vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  return true;
}

}  // namespace

int ConnectionKind() { return g_connectionKind; }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CMainFrame::CMainFrame() {
  // Both the frame context and the view host are installed at construction, so views and dialogs
  // created later find them.
  SetFrameContext(this);
  InstallFrameViewHost();
}

CMainFrame::~CMainFrame() {
  m_connection.reset();
  m_closedConnection.reset();
  // The context is cleared only when it still points at this frame.
  if (GetFrameContext() == this) SetFrameContext(nullptr);
}

const vrel::ui::MessageMap& CMainFrame::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(
      &CFrameWnd::GetMessageMap(),
      {
          on::Message(kSetupCommunicationsMessage, &CMainFrame::OnSetupCommunications),
          on::Command(ID_FILE_NEW, &CMainFrame::OnFileNew),
          on::Command(ID_APP_EXIT, &CMainFrame::OnFileClose),
          on::Command(ID_ADD_VIRTUAL_DISK, &CMainFrame::OnAddVirtualDisk),
          on::Command(ID_UPDATE_CONTROLLER_SOFTWARE, &CMainFrame::OnUpdateControllerSoftware),
          on::Command(ID_RESTART_CONTROLLER, &CMainFrame::OnRestartController),
          on::Command(ID_RESTART_BOTH, &CMainFrame::OnRestartBoth),
          on::UpdateUi(ID_RESTART_BOTH, &CMainFrame::OnUpdateRestartBoth),
          on::Command(ID_ADD_REMOTE_COPY_SET, &CMainFrame::OnAddRemoteCopySet),
          on::UpdateUi(ID_ADD_REMOTE_COPY_SET, &CMainFrame::OnUpdateAddRemoteCopySet),
          on::Command(ID_ADD_ASSOCIATION, &CMainFrame::OnAddAssociation),
          on::UpdateUi(ID_ADD_ASSOCIATION, &CMainFrame::OnUpdateAddAssociation),
          on::UpdateUi(ID_DELETE_ASSOCIATION, &CMainFrame::OnUpdateDeleteAssociation),
          on::Command(ID_CONFIGURATION_OPEN, &CMainFrame::OnOpenConfigurationForViewing),
          on::Command(ID_CONFIGURATION_SAVE, &CMainFrame::OnSaveConfiguration),
          on::Command(ID_CONFIGURATION_LOAD, &CMainFrame::OnRestoreConfiguration),
          on::Command(ID_CONFIGURATION_SAVE_FILE, &CMainFrame::OnSaveConfiguration),
          on::Command(ID_CONFIGURATION_RESTORE, &CMainFrame::OnRestoreConfiguration),
          on::Message(WM_DESTROY, &CMainFrame::OnDestroy),
          on::Message(WM_QUERYNEWPALETTE, &CMainFrame::OnQueryNewPalette),
          on::Message(WM_PALETTECHANGED, &CMainFrame::OnPaletteChanged),
          on::UpdateUi(ID_VIEW_TOOLBAR, &CMainFrame::OnUpdateToolbar),
          on::UpdateUi(ID_UPDATE_CONTROLLER_SOFTWARE, &CMainFrame::OnUpdateUpdateControllerSoftware),
      });
  return map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create) {
  // The window class comes from WindowClassName, the name later starts look up to bring this
  // window forward.
  create.lpszClass = WindowClassName().GetString();
  // Without FWS_ADDTOTITLE the frame does not add a document name, so the caption set by
  // SetWindowText stays as it is.
  create.style &= ~FWS_ADDTOTITLE;
  return CFrameWnd::PreCreateWindow(create);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT create, CCreateContext* context) {
  Invalidate();
  return CFrameWnd::OnCreateClient(create, context);
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  if (!CreateToolbar() || !CreateStatusBar()) return -1;
  // The window always starts at 150,100 with a size of 640 x 550.
  MoveWindow(150, 100, 640, 550);
  // Embedded, the connection waits for the console's SetupCommunications. Stand-alone, it starts
  // now with kind -1 and the stored target.
  if (AppletApp()->IsEmbedded()) return 0;
  ConnectSubsystem(-1, m_target, "", m_caption, "", "0", 0, 0, 0, 0);
  return 0;
}

bool CMainFrame::CreateToolbar() {
  if (!m_toolBar.Create(this) ||
      !m_toolBar.LoadToolBar(AppletApp()->IsEmbedded() ? IDR_SRVR_INPLACE : IDR_MAINFRAME)) {
    return false;
  }
  m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_toolBar);
  return true;
}

bool CMainFrame::CreateStatusBar() {
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                     ID_INDICATOR_PICTURES};
  // The count 5 must match kIndicators.
  if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kIndicators, 5)) return false;
  m_statusBar.GetStatusBarCtrl().SetMinHeight(kStatusBarMinHeight);
  // Panes 1 to 4 become 17-pixel owner-drawn pictures; pane 0 stays the text pane.
  for (int pane = 1; pane < 5; ++pane) m_statusBar.SetPaneInfo(pane, kIndicators[pane], SBPS_OWNERDRAW, kBarPictureWidth);
  return true;
}

CString CMainFrame::GetStatusPaneText() const { return m_statusBar.GetPaneText(0); }

void CMainFrame::SetStatusPaneText(const CString& text) { m_statusBar.SetPaneText(0, text); }

void CMainFrame::StoreConsoleSetup(long kind, const CString& caption, const CString& target, const CString& subsystem,
                                   const CString& definition_files, const CString& baud, long reserved1,
                                   long reserved2, long reserved3) {
  m_consoleKind = kind;
  m_caption = caption;
  m_target = target;
  m_subsystem = subsystem;
  m_definitionFiles = definition_files;
  m_baudText = baud;
  m_reserved[0] = reserved1;
  m_reserved[1] = reserved2;
  m_reserved[2] = reserved3;
}

CConnectionManager* CMainFrame::ConnectSubsystem(long kind, CString target, CString subsystem, CString caption,
                                                 CString definition_file, CString baud, long, long, long,
                                                 long view_flags) {
  CAppletApp* app = AppletApp();
  ShowWindow(SW_HIDE);
  app->SetViewFlags(view_flags);
  // The command line is read only at the first stand-alone connect; later connects, such as File >
  // New, ask through the dialogs.
  if (!app->IsEmbedded() && !m_commandLineRead) TakeCommandLine(kind, target, subsystem, definition_file);
  g_connectionKind = static_cast<int>(kind);
  // The callback records the kind chosen in the dialog before asking for that kind's details.
  const WayIn way = AskForWayIn(ConnectionVariant::kManager, kind, [&](long chosen) {
    g_connectionKind = static_cast<int>(chosen);
    return AskWayIn(chosen, target, subsystem, baud);
  });
  // When no way in was chosen and no connection exists, the process exits; otherwise the old
  // connection stays in use and the result is null.
  if (way != WayIn::kChosen) return KeepConnection();
  const bool agent = kind == CConnectionManager::kAgent;
  if (!CheckConnectionName(target, agent ? "host" : "device") ||
      (agent && !CheckConnectionName(subsystem, "subsystem"))) {
    // A rejected name leaves the current connection and only shows the window again.
    return ShowWithoutNewConnection();
  }

  // The old manager is destroyed before the new one is built, so a failure below leaves no
  // connection.
  m_connection.reset();
  m_connection = std::make_unique<CConnectionManager>(static_cast<int>(kind), target,
                                                      kind == CConnectionManager::kSerial ? baud : subsystem);
  // Only an agent connection needs a login; other kinds count as logged in.
  bool logged_in = !agent;
  if (agent) {
    // The connecting box lives only for the password check.
    const std::unique_ptr<vrel::StatusBox> box = vrel::connect::OpenConnectingBox(m_hWnd, target);
    // Read access with an empty password; only a result of 1 counts as logged in.
    logged_in = m_connection->ValidatePassword("", CConnectionManager::kReadAccess) == 1;
  }
  if (!logged_in) {
    CString error_text;
    const int code = m_connection->GetLastErrorText(error_text);
    CErrorReport(error_text, code, CErrorReport::kBeepAndBox);
    m_connection.reset();
    return ShowWithoutNewConnection();
  }

  CWaitCursor wait;
  // A failed first scan ends the process inside EndAfterFailedAcquisition.
  if (!m_connection->Rescan()) {
    EndAfterFailedAcquisition();
    return nullptr;
  }
  if (app->IsEmbedded()) {
    // Embedded, the subsystem and host come from the console's caption and the views are refreshed
    // here. Stand-alone, the caption is built from the connection details.
    const ConsoleCaptionNames names = ParseConsoleCaption(caption);
    m_subsystem = names.subsystem;
    m_displayHostName = names.host;
    RefreshViews();
  } else {
    caption = OrielCaption(static_cast<int>(kind), target, subsystem, baud);
  }
  SetWindowText(caption);
  ShowWindow(SW_SHOW);
  return m_connection.get();
}

void CMainFrame::TakeCommandLine(long& kind, CString& target, CString& subsystem, const CString& definition_file) {
  m_commandLineRead = true;
  CCmdLineParam params;
  // On a parse error, or when no option was given, the arguments are left as passed.
  if (params.Parse(AppletApp()->m_lpCmdLine) != 0 || params.GetMode().IsEmpty()) return;
  if (params.GetMode() == "n") {
    kind = CConnectionManager::kAgent;
    subsystem = m_subsystem = params.GetSubsystem();
    target = m_target = m_displayHostName = params.GetHost();
  } else {
    kind = CConnectionManager::kScsi;
    target = m_target = params.GetDevice();
  }
  CString unused;
  // Only the application's definition file settings matter here. The chosen file is thrown away,
  // and an empty text falls back to the registered folder.
  FindDefinitionFiles(definition_file, unused);
}

bool CMainFrame::AskAgent(CString& target, CString& subsystem) {
  // A target already given, from the command line or the console, skips the network dialog.
  if (!target.IsEmpty()) {
    subsystem = CutSubsystemName(subsystem);
    return true;
  }
  CConnectNetworkDlg network;
  if (network.DoModal() != IDOK) return false;
  target = m_target = m_displayHostName = network.GetHost();
  subsystem = m_subsystem = CutSubsystemName(network.GetSubsystem());
  return true;
}

WayIn CMainFrame::AskWayIn(long kind, CString& target, CString& subsystem, CString& baud) {
  switch (kind) {
    case CConnectionManager::kAgent: return AskAgent(target, subsystem) ? WayIn::kChosen : WayIn::kCancelled;
    case CConnectionManager::kScsi: return AskScsi(target, subsystem);
    case CConnectionManager::kSerial: return AskSerial(target, baud) ? WayIn::kChosen : WayIn::kCancelled;
    // Any other kind is treated as cancelled.
    default: return WayIn::kCancelled;
  }
}

WayIn CMainFrame::AskScsi(CString& target, CString& subsystem) {
  // A known device is taken as chosen without asking.
  if (!target.IsEmpty()) return WayIn::kChosen;
  const WayIn way = ChooseScsiDevice(ConnectionVariant::kManager, target, subsystem);
  if (way == WayIn::kChosen) {
    m_target = target;
    m_subsystem = subsystem;
  }
  // The frame keeps the device and subsystem only when one was chosen.
  return way;
}

bool CMainFrame::AskSerial(CString& target, CString& baud) {
  if (!target.IsEmpty()) return true;
  CConnectSerialDlg serial;
  // Cancelling the serial dialog ends the process.
  if (serial.DoModal() != IDOK) vrel::Ui().ExitProcess(0);
  target = m_target = serial.GetPort();
  baud = m_baudText = serial.GetBaud();
  return true;
}

CConnectionManager* CMainFrame::KeepConnection() {
  // With no connection to fall back to, a cancel ends the process.
  if (!m_connection) vrel::Ui().ExitProcess(0);
  return ShowWithoutNewConnection();
}

CConnectionManager* CMainFrame::ShowWithoutNewConnection() {
  ShowWindow(SW_SHOW);
  return nullptr;
}

void CMainFrame::EndAfterFailedAcquisition() {
  CString error_text;
  m_connection->GetLastErrorText(error_text);
  if (AppletApp()->IsEmbedded()) {
    const CString& host = m_connection->GetConnectionName();
    const CString& subsystem = m_connection->GetSubsystemName();
    // Embedded, the failure status goes to the console only when both host and subsystem names are
    // known, and the process exits with 0. Stand-alone, a box is shown and the exit code is 1.
    if (!host.IsEmpty() && !subsystem.IsEmpty()) AppletApp()->ReportStatus(host, subsystem, kFailureStatus);
    vrel::Ui().ExitProcess(0);
  }
  m_connection.reset();
  // A fallback text is used when the connection gave no error text.
  if (error_text.IsEmpty()) error_text = "The subsystem could not be read.";
  ::MessageBox(nullptr, "ERROR - Can't launch Oriel. " + error_text, vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
  vrel::Ui().ExitProcess(1);
}

CViewUpdater CMainFrame::ViewUpdater() {
  CAppletApp* app = AppletApp();
  CViewUpdater updater;
  // The cabinet view draws from the physical definition file, the other view from the grid file.
  updater.SetDefinitionFile(app->IsCabinetView() ? app->GetPhysicalDefinitionFile() : app->GetGridDefinitionFile());
  return updater;
}

void CMainFrame::RefreshViews() {
  if (m_connection) RefreshViews(m_connection->GetSubsystemRecord());
}

void CMainFrame::RefreshViews(CSubsystemRecord* model) { ViewUpdater().RefreshViews(model); }

LRESULT CMainFrame::OnSetupCommunications(WPARAM, LPARAM) {
  CAppletApp* app = AppletApp();
  CString physical;
  CString grid;
  // "a.def,b.def" gives physical "a.def" and grid "b.def". Without a comma both files come from
  // the registered folder, and a failed lookup ends the setup without connecting.
  const int comma = m_definitionFiles.Find(',');
  if (comma >= 0) {
    physical = m_definitionFiles.Left(comma);
    grid = m_definitionFiles.Mid(comma + 1);
  } else if (!FindRegisteredDefinitionFiles(physical, grid)) {
    return 0;
  }
  app->SetPhysicalDefinitionFile(physical);
  app->SetGridDefinitionFile(grid);
  const CString definition_file = app->IsCabinetView() ? physical : grid;
  ConnectSubsystem(m_consoleKind, m_target, m_subsystem, m_caption, definition_file, m_baudText, m_reserved[0],
                   m_reserved[1], m_reserved[2], app->GetViewFlags());
  return 0;
}

void CMainFrame::FindDefinitionFiles(const CString& text, CString& result) {
  CAppletApp* app = AppletApp();
  const int comma = text.Find(',');
  // When there is no comma these values are replaced by the lookup below.
  CString physical = text.Left(comma);
  CString grid = text.Mid(comma + 1);
  if (comma < 0) {
    CString folder;
    if (!RegisteredProgramFolder(MB_ICONSTOP, folder)) return;
    physical = FirstMatchingFile(folder + "/Physical.def");
    grid = FirstMatchingFile(folder + "/Grid.def");
    // Only the first missing file is reported, and the settings stay as they were.
    for (const char* missing : {physical.IsEmpty() ? "Physical.def" : "", grid.IsEmpty() ? "Grid.def" : ""}) {
      if (*missing == '\0') continue;
      CString message;
      message.Format("Error - Cannot find file %s.", missing);
      ::MessageBox(nullptr, message, vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  app->SetPhysicalDefinitionFile(physical);
  app->SetGridDefinitionFile(grid);
  result = app->IsCabinetView() ? physical : grid;
}

void CMainFrame::OnFileNew() {
  // Kind -1 and an empty target make the dialogs ask for everything. The views are refreshed only
  // when a new connection was made.
  if (ConnectSubsystem(-1, "", "", m_caption, "", "0", 0, 0, 0, 0)) RefreshViews();
}

void CMainFrame::OnAddVirtualDisk() { RunAddVirtualDiskWizard(m_newVirtualDisk); }

void CMainFrame::OnUpdateControllerSoftware() {
  // Nothing while a file is viewed, not even the read: the load would reach the live controller.
  CConnectionManager* connection = CommandConnection(this);
  if (!connection || IsViewingFile()) return;
  // This read checks that the controller answers before the load dialog opens.
  if (!connection->Rescan()) {
    MessageBox("Controller restart not complete.", "Controller Not Ready", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  codeload dialog(*connection, this);
  // A cancelled load skips the rescans.
  if (dialog.DoModal() == IDCANCEL) return;
  // The load restarted controllers: the second pass catches one that was still coming back.
  if (connection->Rescan() || connection->Rescan()) RefreshViews();
}

void CMainFrame::OnUpdateUpdateControllerSoftware(CCmdUI* cmd_ui) {
  const CConnectionManager* connection = CommandConnection(this);
  // Disabled without a connection and on serial connections.
  cmd_ui->Enable(connection && connection->GetConnectionKind() != CConnectionManager::kSerial);
}
