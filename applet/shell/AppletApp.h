// The program object of Vessaview: start-up from the command line or the console, the
// view mode and view definition files, and the application's commands.
#pragma once

#include <memory>

#include "connect/AppletSettings.h"
#include "connect/AppletUi.h"
#include "platform/ole/OleServer.h"
#include "platform/ui/ClassWindow.h"
#include "platform/afx/CString.h"
#include "platform/ui/WinApp.h"
#include "platform/win/SystemMutex.h"
#include "platform/win/UiService.h"

class CAppletApp : public CWinApp, public CAppletSettings {
 public:
  CAppletApp();
  ~CAppletApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  // 1 when no other window manages the subsystem of the window class name, 0 after that
  // window (of another process) was asked to come forward.
  int ActivatePreviousInstance();

  void OnAppAbout();
  void OnAppExit();
  // The folder above the registered program's folder; empty after a stop box when the
  // registration is missing.
  CString GetInstallDirectory();
  // Help > Help Topics: the applet's help file in the install folder at its contents,
  // whatever is asked. Help > Glossary: the glossary file there.
  void WinHelp(DWORD_PTR data = 0, UINT command = HELP_FINDER);
  void OnHelpFinder() { WinHelp(); }
  void OnGlossary();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  // Dispatch id 2 with the frame's target and subsystem and "physical,grid".
  void ReportViewFiles();

  // A status digit string for the console about a host's subsystem; the console link
  // carries it, and without one nothing is reported.
  virtual void ReportStatus(const CString& host, const CString& subsystem, const CString& status);

 protected:
  // The view mode and definition files are reported to the console while embedded.
  void OnViewModeChanged() override { ReportViewMode(); }
  void OnViewFilesChanged() override { ReportViewFiles(); }

 private:
  // The "-n" start's check of the subsystem through its agent; false after a box.
  bool CheckAgentSubsystem(const CString& host, const CString& subsystem);
  // The embedded start: the bus, the server of the document template and the console's
  // status report; false after the box when the bus cannot be reached.
  bool RegisterServer();
  // Dispatch id 3 with the frame's target and subsystem and the view flags.
  void ReportViewMode();
  // A help file of the install folder for the main window.
  void ShowHelpFile(const char* file, UINT command);

  vrel::connect::AppletUi m_ui;
  COleTemplateServer m_server;
  // Held while this process manages the subsystem of the window class name; while it is,
  // the window of that class comes forward at each later start for the subsystem.
  std::unique_ptr<vrel::SystemMutex> m_instanceLock;
  std::unique_ptr<vrel::ui::ClassWindowServer> m_classWindowServer;
};

// The program object in force.
CAppletApp* AppletApp();
// "QZTVrelOrielClass", or for a "-n" start "VREL" + host + subsystem + "ORIELPANE" in capitals.
CString& WindowClassName();
