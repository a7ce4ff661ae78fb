/*
 * Serves the console's automation calls for the applet's document and gives the console the
 * embedded item. SetupCommunications checks the console's texts, stores them in the main frame and
 * posts a message, so the connection itself is made later by the frame's handler and the
 * automation call returns at once. SetViewStatus refreshes and repaints every applet view when the
 * status string asks for it. Each document holds the application's OLE lock from construction to
 * destruction.
 */
#include "applet/shell/AppletDoc.h"

#include <cstring>

#include "applet/shell/AppletApp.h"
#include "applet/shell/AppletSrvrItem.h"
#include "applet/view/AppletView.h"
#include "applet/shell/MainFrm.h"
#include "connect/SubsystemNames.h"
#include "platform/ole/OleApp.h"
#include "platform/ui/WinApp.h"

// Only a string of at least 8 characters with '1' first and '2' at index 7 means no refresh. For
// example, "10000002" gives false, while "1000000" (7 characters) gives true, and so do a null
// pointer and "".
bool StatusAsksForRefresh(const char* status) {
  const std::size_t length = status ? std::strlen(status) : 0;
  return !(length >= 8 && status[0] == '1' && status[7] == '2');
}

// AfxOleLockApp keeps the application running while this document exists; the destructor's unlock
// balances it.
CAppletDoc::CAppletDoc() { AfxOleLockApp(); }

CAppletDoc::~CAppletDoc() { AfxOleUnlockApp(); }

const vrel::ole::DispatchMap& CAppletDoc::GetDispatchMap() const {
  using namespace vrel::ole;
  static const DispatchMap map({
      disp::Function("SetupCommunications", &CAppletDoc::SetupCommunications, VT_BOOL,
                     {VT_I4, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}),
      // Refresh requests held together are met by one pass.
      disp::Joining(disp::Function("SetViewStatus", &CAppletDoc::SetViewStatus, VT_BOOL, {VT_BSTR}),
                    [](const Arguments& status) {
                      // Uses the same test as SetViewStatus on the call's single string argument,
                      // so joining and the refresh agree on which statuses ask for a refresh.
                      return StatusAsksForRefresh(std::get<std::string>(status[0]).c_str());
                    }),
  });
  return map;
}

BOOL CAppletDoc::SetupCommunications(LONG kind, LPCSTR target, LPCSTR subsystem, LPCSTR caption,
                                     LPCSTR definition_files, LPCSTR baud, LONG reserved1, LONG reserved2,
                                     LONG reserved3, LONG view_flags) {
  // Each text must be fit to travel in an agent message or a CLI line, as the command line's.
  if (!CheckConnectionTexts({{target, TargetWord(kind)}, {subsystem, "subsystem"}, {caption, "caption"},
                             {definition_files, "definition file"}, {baud, "baud rate"}})) {
    // Nothing is stored when a text is rejected, so the frame keeps any earlier setup.
    return FALSE;
  }
  CMainFrame* frame = MainFrame();
  // Without a main frame the call fails before the view flags are touched.
  if (!frame) return FALSE;
  frame->StoreConsoleSetup(kind, caption, target, subsystem, definition_files, baud, reserved1, reserved2, reserved3);
  // The flags are set before the message is posted because the frame's handler reads them back
  // from the application when it connects.
  AppletApp()->SetViewFlags(view_flags);
  frame->PostMessage(CMainFrame::kSetupCommunicationsMessage);
  return TRUE;
}

BOOL CAppletDoc::SetViewStatus(LPCSTR status) {
  // A status that asks for no refresh is still answered as a success.
  if (!StatusAsksForRefresh(status)) return TRUE;
  POSITION position = GetFirstViewPosition();
  while (position) {
    auto* view = dynamic_cast<CAppletView*>(GetNextView(position));
    // GetNextView has already moved the position on, so skipping a view of another class cannot
    // loop.
    if (!view) continue;
    view->RefreshFromConsole();
    // UpdateWindow paints the refreshed view now instead of waiting for the next paint message.
    view->UpdateWindow();
  }
  return TRUE;
}

COleServerItem* CAppletDoc::OnGetEmbeddedItem() { return new CAppletSrvrItem(this); }
