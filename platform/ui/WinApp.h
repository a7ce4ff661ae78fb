// The program object: start-up, the event loop, the main window, and the last stop of
// the command route.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Document.h"
#include "platform/ui/MessageMap.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // The program object in force is the last one constructed.
  explicit CWinApp(LPCTSTR app_name = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Runs the event loop until the main window goes, then ExitInstance.
  virtual int Run();
  // Idle work between events: the update-UI of the main frame's bars.
  virtual BOOL OnIdle(LONG count);

  void AddDocTemplate(CDocTemplate* doc_template);
  CDocTemplate* GetFirstDocTemplate() const;
  void OnFileNew();
  void OnAppExit();
  // The raw command line after the program's name.
  void SetCommandLine(const std::string& line);
  // The program's file: the running executable, unless a test names the program it stands for.
  const std::string& GetModulePath() const { return module_path_; }
  void SetModulePath(std::string path) { module_path_ = std::move(path); }

  const vrel::ui::MessageMap& GetMessageMap() const override;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_lpCmdLine = "";
  CWnd* m_pMainWnd = nullptr;

 private:
  std::string app_name_;
  std::string command_line_;
  std::string module_path_;
  std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

// FALSE while the program runs for an automation client (started embedded) and the user
// has not taken it over: its event loop then runs before any main window exists.
void AfxOleSetUserCtrl(BOOL user_control);
BOOL AfxOleGetUserCtrl();

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// The program's entry: the Qt application, the command line, the UI service over Qt,
// InitInstance and Run. Returns the exit code.
int AfxWinMain(int argc, char** argv);
