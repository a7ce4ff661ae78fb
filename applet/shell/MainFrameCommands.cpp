// The frame's palette, toolbar and status bar handling, and the close path.
#include <QWidget>

#include "applet/shell/MainFrm.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dc.h"
#include "platform/win/UiService.h"

void CMainFrame::OnFileClose() {
  if (m_closing) return;
  m_closing = true;
  m_connection.reset();
  m_palette.reset();
  // From the destroy handler the destruction is already under way and this returns at once.
  DestroyWindow();
  vrel::Ui().ExitProcess(0);
}

LRESULT CMainFrame::OnDestroy(WPARAM, LPARAM) {
  OnFileClose();
  return 0;
}

int CMainFrame::RealizeControlPalette(BOOL background) {
  if (!m_palette || !m_palette->IsCreated()) return 0;
  CClientDC dc(this);
  CPalette* previous = dc.SelectPalette(m_palette.get(), background);
  const UINT changed = dc.RealizePalette();
  dc.SelectPalette(previous, TRUE);
  if (changed > 0) Invalidate();
  return 1;
}

LRESULT CMainFrame::OnQueryNewPalette(WPARAM, LPARAM) { return RealizeControlPalette(FALSE); }

LRESULT CMainFrame::OnPaletteChanged(WPARAM changed_by, LPARAM) {
  if (reinterpret_cast<HWND>(changed_by) != m_hWnd) RealizeControlPalette(TRUE);
  return 0;
}

void CMainFrame::OnUpdateToolbar(CCmdUI* cmd_ui) {
  m_toolBar.Invalidate();
  cmd_ui->SetCheck(0);
}

void CMainFrame::ShowToolbar() {
  m_toolBar.Invalidate();
  m_toolBar.ShowWindow(SW_SHOW);
}

void CMainFrame::InvalidateStatusBar() {
  if (QWidget* bar = m_statusBar.GetWidget()) {
    for (QWidget* pane : bar->findChildren<QWidget*>()) pane->update();
  }
}
