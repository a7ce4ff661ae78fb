// The terminal's main window: toolbar, status bar and the one connection to a subsystem,
// made by the connect routine at start-up, within the console's hand-over and on File > New.
#pragma once

#include <memory>

#include "link/NamedMutex.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "terminal/connection/SubsystemConnection.h"

namespace vessaterm {

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Asks for what the kind lacks, replaces the connection and logs in to the agent at read
  // level. The connection, or null when none was made (a cancelled dialog keeps the current
  // one; a failed login leaves none). The definition files and reserved longs are not used.
  CSubsystemConnection* ConnectSubsystem(long kind, CString target, CString subsystem, CString caption,
                                         CString definition_files, CString baud, long reserved1, long reserved2,
                                         long reserved3, long view_flags);
  CSubsystemConnection* GetConnection() const { return m_connection.get(); }
  // The connection a typed line goes to: null (nothing is sent) without one or when modify
  // access is refused. A refusal that leaves the connection without its login lets it go,
  // so that later commands find none, as after a failed connect.
  CSubsystemConnection* ChangeConnection();
  // The kind of the last successful connect: 0 serial, 1 SCSI, 2 agent.
  int GetConnectionKind() const { return m_connectionKind; }
  const CString& GetHostName() const { return m_hostName; }
  long GetViewFlags() const { return m_viewFlags; }

  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  int OnCreate(LPCREATESTRUCT create) override;
  BOOL OnCreateClient(LPCREATESTRUCT create, CCreateContext* context) override;
  void OnFileNew();
  // The firmware update dialog on the connection (nothing without one).
  void OnUpdateControllerSoftware();
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // kNoDevice: SCSI Setup listed no device to take (after the box saying so).
  enum class Outcome { kConnected, kCancelled, kFailed, kNoDevice };

  bool CreateBars();
  // Each asks for what its kind lacks and makes the new connection; kFailed for a refused
  // name, (agent) a failed login, which leaves no connection, or an unknown kind.
  Outcome Connect(long kind, CString& target, CString& subsystem, CString& baud);
  Outcome ConnectAgent(CString& target, CString& subsystem);
  Outcome ConnectScsi(CString& target, CString& subsystem);
  Outcome ConnectSerial(CString& target, CString& subsystem, CString& baud);
  // The agent connection to a host, logged in at read level under the frame mutex.
  bool LogInToAgent(const CString& host, const CString& subsystem);
  // A cancelled dialog: without a connection the process ends; otherwise the frame shows
  // again with the connection it has.
  CSubsystemConnection* KeepConnection();
  CSubsystemConnection* ShowWithoutNewConnection();
  void ReplaceConnection(int kind, const CString& target, const CString& second_text);

  long m_viewFlags = 0;
  std::unique_ptr<CSubsystemConnection> m_connection;
  CString m_hostName;
  CStatusBar m_statusBar;
  CToolBar m_toolBar;
  int m_connectionKind = 0;
  // The subsystem's named mutex of the last agent login.
  std::unique_ptr<CLockObject> m_frameMutex;
};

}  // namespace vessaterm
