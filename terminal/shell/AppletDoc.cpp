/*
 * Implements the automation document. Each instance keeps the OLE application locked from
 * construction to destruction. The dispatch map exposes two methods. SetupCommunications checks
 * the console's texts and then has the main frame connect within the call; SetViewStatus accepts
 * any text and does nothing. OnGetEmbeddedItem hands the console a new CAppletSrvrItem.
 */
#include "terminal/shell/AppletDoc.h"

#include "connect/SubsystemNames.h"
#include "platform/ole/OleApp.h"
#include "platform/ui/WinApp.h"
#include "terminal/shell/AppletSrvrItem.h"
#include "terminal/shell/MainFrm.h"

namespace vessaterm {

// Paired with the unlock in the destructor, so the application keeps running while any document
// exists.
CAppletDoc::CAppletDoc() { AfxOleLockApp(); }

CAppletDoc::~CAppletDoc() { AfxOleUnlockApp(); }

const vrel::ole::DispatchMap& CAppletDoc::GetDispatchMap() const {
  using namespace vrel::ole;
  // The parameter type lists must follow each member's signature in order: one long, five strings,
  // then four longs.
  static const DispatchMap map({
      disp::Function("SetupCommunications", &CAppletDoc::SetupCommunications, VT_BOOL,
                     {VT_I4, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}),
      disp::Function("SetViewStatus", &CAppletDoc::SetViewStatus, VT_BOOL, {VT_BSTR}),
  });
  return map;
}

BOOL CAppletDoc::SetupCommunications(LONG kind, LPCSTR target, LPCSTR subsystem, LPCSTR caption,
                                     LPCSTR definition_files, LPCSTR baud, LONG reserved1, LONG reserved2,
                                     LONG reserved3, LONG view_flags) {
  // The console's texts travel in agent messages and captions: refused with control
  // characters or '|', as the command line's are.
  if (!CheckConnectionTexts(
          {{target, TargetWord(kind)}, {subsystem, "subsystem"}, {caption, "caption"}, {baud, "baud rate"}})) {
    return FALSE;
  }
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (!frame) return FALSE;
  // ConnectSubsystem's result is discarded, so TRUE is returned whether or not a connection was
  // made, including when the user cancelled.
  frame->ConnectSubsystem(kind, target, subsystem, caption, definition_files, baud, reserved1, reserved2, reserved3,
                          view_flags);
  return TRUE;
}

// The status text is ignored and the result is always TRUE.
BOOL CAppletDoc::SetViewStatus(LPCSTR) { return TRUE; }

COleServerItem* CAppletDoc::OnGetEmbeddedItem() { return new CAppletSrvrItem(this); }

}  // namespace vessaterm
