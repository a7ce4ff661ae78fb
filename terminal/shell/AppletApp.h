// The program object of Vessaterm: started by the console as its automation server, or by
// hand, when it asks for the connection; the serial choice of Connect Serial, About and help.
#pragma once

#include "connect/AppletSettings.h"
#include "connect/AppletUi.h"
#include "platform/ole/OleServer.h"
#include "platform/ui/WinApp.h"

namespace vessaterm {

// The terminal's OLE server name (the document template's file-type ProgID).
constexpr const char* kServerProgId = "DravelinWindow.CLI.2";

class CAppletApp : public CWinApp, public CAppletSettings {
 public:
  CAppletApp();

  BOOL InitInstance() override;
  void OnAppAbout();
  // Help > Help Topics: the terminal's help file in the install folder at its contents,
  // whatever is asked. Help > Glossary: the glossary file there.
  void WinHelp(DWORD_PTR data = 0, UINT command = HELP_FINDER);
  void OnHelpFinder() { WinHelp(); }
  void OnGlossary();
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // The embedded start: the bus and the server of the document template; false after the
  // box when the bus cannot be reached.
  bool RegisterServer(CDocTemplate* doc_template);
  void ShowHelpFile(const char* file, UINT command);

  vrel::connect::AppletUi m_ui{ConnectionVariant::kTerminal};
  COleTemplateServer m_server;
};

// The program object in force.
CAppletApp* AppletApp();

}  // namespace vessaterm
