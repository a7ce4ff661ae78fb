// The program object of Vessaview: start-up from the command line or the console, the
// view mode and view definition files, and the application's commands.
#pragma once

#include <memory>

#include "AppletUi.h"
#include "ole/OleServer.h"
#include "afx/CString.h"
#include "ui/WinApp.h"
#include "win/SystemMutex.h"

class CAppletApp : public CWinApp {
 public:
  // View flags: set, the device view shows the cabinet; clear, the grid.
  static constexpr long kCabinetViewFlag = 2;

  CAppletApp();
  ~CAppletApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // 1 when no other window manages the subsystem of the window class name, 0 when one does.
  int ActivatePreviousInstance();

  void OnAppAbout();
  void OnAppExit();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  BOOL IsCabinetView() const { return (m_viewFlags & kCabinetViewFlag) != 0; }
  // The view mode and definition file setters report to the console while embedded.
  void SetCabinetView();
  void SetGridView();
  long GetViewFlags() const { return m_viewFlags; }
  void SetViewFlags(long flags) { m_viewFlags = flags; }
  const CString& GetPhysicalDefinitionFile() const { return m_physicalDefinitionFile; }
  const CString& GetGridDefinitionFile() const { return m_gridDefinitionFile; }
  void SetPhysicalDefinitionFile(const CString& path);
  void SetGridDefinitionFile(const CString& path);
  // Dispatch id 2 with the frame's target and subsystem and "physical,grid".
  void ReportViewFiles();
  int IsEmbedded() const { return m_embedded; }
  void SetEmbedded(int embedded) { m_embedded = embedded; }

  // A status digit string for the console about a host's subsystem; the console link
  // carries it, and without one nothing is reported.
  virtual void ReportStatus(const CString& host, const CString& subsystem, const CString& status);

  int m_serialPortIndex = 0;
  CString m_baudText = "9600";

 private:
  // The "-n" start's check of the subsystem through its agent; false after a box.
  bool CheckAgentSubsystem(const CString& host, const CString& subsystem);
  // Takes over from the plain Qt service the program starts with (a test keeps its own).
  void InstallUiService();
  // The embedded start: the bus, the server of the document template and the console's
  // status report; false after the box when the bus cannot be reached.
  bool RegisterServer(CDocTemplate* doc_template);
  // Dispatch id 3 with the frame's target and subsystem and the view flags.
  void ReportViewMode();

  CString m_physicalDefinitionFile;
  CString m_gridDefinitionFile;
  long m_viewFlags = 0;
  int m_embedded = 0;
  vessaview::AppletUi m_ui;
  COleTemplateServer m_server;
  // Held while this process manages the subsystem of the window class name.
  std::unique_ptr<vrel::SystemMutex> m_instanceLock;
};

// The program object in force.
CAppletApp* AppletApp();
// "QZTVrelOrielClass", or for a "-n" start "VREL" + host + subsystem + "ORIELPANE" in capitals.
CString& WindowClassName();
