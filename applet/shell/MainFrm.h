// The main window: toolbar, status bar and the one connection to the managed subsystem,
// made by the connect routine at start-up, on the console's hand-over and on File > New.
#pragma once

#include <memory>

#include "link/ConnectionManager.h"
#include "model/VirtualDiskRecord.h"
#include "applet/view/MainStatusBar.h"
#include "applet/view/ViewUpdater.h"
#include "commands/ConfigFileCommands.h"
#include "connect/ConnectionVariant.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Palette.h"

// The connection kind of the process: 0 serial, 1 SCSI, 2 agent, -1 to be asked. Only the
// connect routine sets it.
int ConnectionKind();

class CMainFrame : public CFrameWnd, public CConfigFileFrame {
 public:
  // WM_USER+1: the console has handed over the connection.
  static constexpr UINT kSetupCommunicationsMessage = WM_USER + 1;
  // The status the console gets when the first acquisition fails.
  static constexpr const char* kFailureStatus = "10000001000";

  CMainFrame();
  ~CMainFrame() override;

  // Decides the connection kind, asks for what is missing, connects, logs in at read level
  // and runs the first acquisition. The connection, or null when none was made (a kept
  // connection stays). The kind and the reserved longs are not read.
  CConnectionManager* ConnectSubsystem(long kind, CString target, CString subsystem, CString caption,
                                       CString definition_file, CString baud, long reserved1, long reserved2,
                                       long reserved3, long view_flags);
  CConnectionManager* GetConnection() const override { return m_connection.get(); }

  // What the console hands over before WM_USER+1.
  void StoreConsoleSetup(long kind, const CString& caption, const CString& target, const CString& subsystem,
                         const CString& definition_files, const CString& baud, long reserved1, long reserved2,
                         long reserved3);
  const CString& GetTarget() const { return m_target; }
  const CString& GetSubsystem() const { return m_subsystem; }
  const CString& GetDisplayHostName() const { return m_displayHostName; }
  const CString& GetBaudText() const { return m_baudText; }

  // Sets the application's definition files from "physical,grid" or from the files beside
  // the registered program; result: the one of the current view mode (unchanged on failure).
  void FindDefinitionFiles(const CString& text, CString& result);

  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  int OnCreate(LPCREATESTRUCT create) override;
  BOOL OnCreateClient(LPCREATESTRUCT create, CCreateContext* context) override;
  LRESULT OnSetupCommunications(WPARAM, LPARAM);
  void OnFileNew();
  // Storage > Add Virtual Disk: the wizard on the frame's request.
  void OnAddVirtualDisk();
  // Storage > Update Controller Software: the code load dialog on a freshly read subsystem.
  void OnUpdateControllerSoftware();
  void OnUpdateUpdateControllerSoftware(CCmdUI* cmd_ui);

  // Restarts of the highlighted controller and of both, each confirmed, with the wait for
  // the controllers and the re-read after.
  void OnRestartController();
  void OnRestartBoth();
  void OnUpdateRestartBoth(CCmdUI* cmd_ui);

  // Storage > Add Remote Copy Set and Add Association, and when they and the association
  // deletion may run.
  void OnAddRemoteCopySet();
  void OnUpdateAddRemoteCopySet(CCmdUI* cmd_ui);
  void OnAddAssociation();
  void OnUpdateAddAssociation(CCmdUI* cmd_ui);
  void OnUpdateDeleteAssociation(CCmdUI* cmd_ui);

  // Storage > Controller Configuration: Open shows a file in the views, Save writes the
  // subsystem's configuration to a file, Load re-creates a file's configuration on the
  // controller.
  void OnOpenConfigurationForViewing();
  void OnViewConfigurationFile();
  void OnSaveConfiguration();
  void OnRestoreConfiguration();

  // The close path (File > Close and the window's destruction), run once: frees the
  // connection and the palette, destroys the frame and ends the process with code 0.
  void OnFileClose();
  LRESULT OnDestroy(WPARAM, LPARAM);
  // The physical view's palette, which the frame keeps.
  void SetPalette(std::unique_ptr<CPalette> palette) { m_palette = std::move(palette); }
  CPalette* GetPalette() const { return m_palette.get(); }
  // Realizes the palette into the frame's context (0 without one; 1 after realizing, the
  // frame repainted when any entry changed).
  int RealizeControlPalette(BOOL background);
  LRESULT OnQueryNewPalette(WPARAM, LPARAM);
  // wparam: the window that changed the palette.
  LRESULT OnPaletteChanged(WPARAM changed_by, LPARAM);
  void OnUpdateToolbar(CCmdUI* cmd_ui);
  void ShowToolbar();
  void InvalidateStatusBar();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  // CFrameContext
  bool IsViewingFile() const override { return m_viewingFile != 0; }
  void SetViewingFile(bool viewing) override { m_viewingFile = viewing ? 1 : 0; }
  CString GetStatusPaneText() const override;
  void SetStatusPaneText(const CString& text) override;
  void DestroyMainWindow() override { DestroyWindow(); }
  void CloseConnection() override { m_closedConnection = std::move(m_connection); }

  // CConfigFileFrame
  bool ChooseConfigFile(const CConfigFileDialog& dialog, CString& path) override;
  bool RunLoadConfigurationDialog(int& load_only) override;
  void SetTitle(const CString& title) override { SetWindowText(title); }
  void ShowViewedModel() override;
  void RefreshViews(CSubsystemRecord* model) override;

 private:
  bool CreateToolbar();
  bool CreateStatusBar();
  // Takes "-n" or "-s" from the command line into the routine's texts (first run only).
  void TakeCommandLine(long& kind, CString& target, CString& subsystem, const CString& definition_file);
  // Asks for what the connection kind lacks (false or kCancelled when the user cancelled);
  // kNoDevice when SCSI Setup listed no device.
  WayIn AskWayIn(long kind, CString& target, CString& subsystem, CString& baud);
  bool AskAgent(CString& target, CString& subsystem);
  WayIn AskScsi(CString& target, CString& subsystem);
  bool AskSerial(CString& target, CString& baud);
  // A cancelled dialog: without a connection the process ends; otherwise the frame shows
  // again with the connection it has.
  CConnectionManager* KeepConnection();
  // Shows the frame without a new connection (the current one, if any, stays).
  CConnectionManager* ShowWithoutNewConnection();
  // Ends the process: the console hears of it when embedded, a person sees the error.
  void EndAfterFailedAcquisition();
  // Refills the views from the connection's model.
  void RefreshViews();
  // The view updater with the definition file of the current view mode.
  static CViewUpdater ViewUpdater();

  CString m_caption;
  CString m_target;
  CString m_subsystem;
  CString m_definitionFiles;
  CString m_baudText = "9600";
  long m_consoleKind = 0;
  long m_reserved[3] = {0, 0, 0};
  CVirtualDiskRecord m_newVirtualDisk;
  std::unique_ptr<CConnectionManager> m_connection;
  // The connection last let go: a dialog open on it may still use it, so it lives until the
  // next one is let go or the frame ends.
  std::unique_ptr<CConnectionManager> m_closedConnection;
  CMainStatusBar m_statusBar;
  CToolBar m_toolBar;
  int m_viewingFile = 0;
  CString m_displayHostName;
  std::unique_ptr<CPalette> m_palette;
  bool m_commandLineRead = false;
  bool m_closing = false;
};

// The program's main frame, or null while there is none.
CMainFrame* MainFrame();
