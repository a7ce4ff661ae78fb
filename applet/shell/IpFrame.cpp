/*
 * Frame used while the applet runs in place inside the console. It builds its toolbar in the
 * console's frame, and its two commands are sent as WM_COMMAND to the applet's main window, so the
 * main frame's handlers do the work.
 */
#include "applet/shell/IpFrame.h"

#include "applet/resources/Resource.h"
#include "platform/ui/WinApp.h"

namespace {
void SendToMainFrame(UINT command) {
  // SendMessage waits for the main frame's handler to finish. Without a main window the command is
  // dropped.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, command);
}
}  // namespace

const vrel::ui::MessageMap& CInPlaceFrame::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&COleIPFrameWnd::GetMessageMap(), {
      on::Command(vessaview::ID_ADD_VIRTUAL_DISK, &CInPlaceFrame::OnAddVirtualDisk),
      on::Command(vessaview::ID_UPDATE_CONTROLLER_SOFTWARE, &CInPlaceFrame::OnUpdateControllerSoftware),
  });
  return map;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* frame, CFrameWnd*) {
  // Fails when no frame is given. The bar and the frame both get docking enabled before
  // DockControlBar, because docking needs both.
  if (!frame || !m_toolBar.Create(frame) || !m_toolBar.LoadToolBar(vessaview::IDR_SRVR_INPLACE)) return FALSE;
  m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&m_toolBar);
  m_toolBar.ShowWindow(SW_SHOW);
  return TRUE;
}

void CInPlaceFrame::OnAddVirtualDisk() { SendToMainFrame(vessaview::ID_ADD_VIRTUAL_DISK); }

void CInPlaceFrame::OnUpdateControllerSoftware() { SendToMainFrame(vessaview::ID_UPDATE_CONTROLLER_SOFTWARE); }
