// The frame's restarts, palette, toolbar and status bar handling, and the close path.
#include <QWidget>

#include "applet/physical/SlotCodes.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/AppletViewBase.h"
#include "commands/ConfigCmd.h"
#include "link/ConfigLockGuard.h"
#include "link/ConnectionManager.h"
#include "model/Lookups.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dc.h"
#include "platform/win/UiService.h"

void CMainFrame::OnFileClose() {
  // OnFileClose is reached from Exit and from the WM_DESTROY handler, which DestroyWindow below
  // triggers. The flag makes the second entry return at once.
  if (m_closing) return;
  m_closing = true;
  // The connection and the palette are released before the window goes away. ExitProcess then ends
  // the process, so no code after this call runs.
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
  // Returns 0 when there is no created palette, so WM_QUERYNEWPALETTE reports that nothing was
  // realized; otherwise it returns 1.
  if (!m_palette || !m_palette->IsCreated()) return 0;
  CClientDC dc(this);
  CPalette* previous = dc.SelectPalette(m_palette.get(), background);
  const UINT changed = dc.RealizePalette();
  // The earlier palette is selected back so the DC does not keep ours. The window is repainted
  // only when realizing changed system palette entries.
  dc.SelectPalette(previous, TRUE);
  if (changed > 0) Invalidate();
  return 1;
}

LRESULT CMainFrame::OnQueryNewPalette(WPARAM, LPARAM) { return RealizeControlPalette(FALSE); }

LRESULT CMainFrame::OnPaletteChanged(WPARAM changed_by, LPARAM) {
  // Changes caused by this window are ignored; realizing again would raise another palette change.
  if (reinterpret_cast<HWND>(changed_by) != m_hWnd) RealizeControlPalette(TRUE);
  return 0;
}

void CMainFrame::OnUpdateToolbar(CCmdUI* cmd_ui) {
  m_toolBar.Invalidate();
  // The Toolbar entry is always shown unchecked.
  cmd_ui->SetCheck(0);
}

void CMainFrame::ShowToolbar() {
  m_toolBar.Invalidate();
  m_toolBar.ShowWindow(SW_SHOW);
}

void CMainFrame::InvalidateStatusBar() {
  // Each child widget of the status bar, i.e. each pane, gets a Qt update, which schedules a
  // repaint.
  if (QWidget* bar = m_statusBar.GetWidget()) {
    for (QWidget* pane : bar->findChildren<QWidget*>()) pane->update();
  }
}

// Restarts.

namespace {

constexpr const char* kControllerRestart = "Controller Restart";

// THIS controller's redundancy value, empty without one.
CString ThisRedundancy(const CSubsystemRecord* model) {
  // Empty when there is no model or no THIS controller record.
  const CControllerRecord* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  return self ? self->Value(CControllerRecord::kRedundancy) : CString();
}

bool IsPairRedundancy(const CString& redundancy) {
  // The comparison ignores case: "Dual" and "MULTIBUS" both count as a pair.
  return redundancy.EqualsNoCase("dual") || redundancy.EqualsNoCase("multibus");
}

}  // namespace

void CMainFrame::OnRestartController() {
  CConnectionManager* connection = ChangeConnection(this);
  if (!connection) return;
  CSubsystemRecord* model = connection->GetSubsystemRecord();
  const int top = IsTopController(model, "this");
  auto* view = dynamic_cast<CAppletViewBase*>(GetActiveView());
  CPhysicalView* physical = view ? &view->PhysicalView() : nullptr;
  long selected = 0;
  // The bottom slot is checked first, so it wins when both are highlighted. Only a return value of
  // exactly 1 counts.
  for (const long slot : {static_cast<long>(vrel::physical::kBottomController), static_cast<long>(vrel::physical::kTopController)}) {
    if (!selected && physical && physical->IsHighlighted(slot) == 1) selected = slot;
  }
  if (!selected) {
    MessageBox("No controller is selected.  Please highlight the controller you wish to restart.", kControllerRestart,
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (MessageBox(CString("WARNING: Controller restart will temporarily take your controller off line.  ") +
                     "Are you sure you wish to restart your controller?",
                 kControllerRestart, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    return;
  }
  // The status box belongs to the unique_ptr and closes on every return below.
  const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(m_hWnd);
  box->SetTitleText("Please wait...");
  CVirtualDiskRecord request;
  CConfigCmd command(*connection, request);
  int result = 0;
  // With a pair, the selected controller is restarted without the configuration lock. Otherwise
  // the lock must be granted and only THIS controller is restarted.
  if (IsPairRedundancy(ThisRedundancy(model))) {
    box->SetProgressText("Restarting Controller");
    const bool bottom = selected == static_cast<long>(vrel::physical::kBottomController);
    const bool this_one = (bottom && top == 0) || (!bottom && top == 1);
    result = this_one ? command.RestartThis() : command.RestartOther();
  } else {
    CConfigLockGuard lock(*connection);
    // A refused lock ends the command silently.
    if (!lock.IsGranted()) return;
    result = command.RestartThis();
  }
  // A negative result skips the rescan. After a successful rescan the views are refreshed.
  if (result < 0) return;
  if (connection->Rescan()) RefreshViews();
}

void CMainFrame::OnRestartBoth() {
  CConnectionManager* connection = ChangeConnection(this);
  if (!connection) return;
  // The redundancy is read before the prompt, from the model as last scanned.
  const bool both = IsPairRedundancy(ThisRedundancy(connection->GetSubsystemRecord()));
  if (MessageBox(CString("WARNING: Controller restart will temporarily take your controllers off line.  ") +
                     "Are you sure you wish to restart your controllers?",
                 kControllerRestart, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    return;
  }
  const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(m_hWnd);
  box->SetTitleText("Please wait...");
  box->SetProgressText("Restarting Controller");
  // The lock is held across both restarts, and the command ends silently when it is not granted.
  CConfigLockGuard lock(*connection);
  if (!lock.IsGranted()) return;
  CVirtualDiskRecord request;
  CConfigCmd command(*connection, request);
  bool restart_this = true;
  if (both) {
    box->SetProgressText("Restarting Other Controller");
    // The other controller is restarted first, with one retry. If both tries fail, THIS controller
    // is left running and the code is shown; e.g. -5 gives "Error: -5 Restarting This Controller".
    int result = command.RestartOther();
    if (result < 0) {
      box->SetProgressText("Failed Restarting trying again");
      result = command.RestartOther();
    }
    if (result < 0) {
      CString progress;
      progress.Format("Error: %d Restarting This Controller", result);
      box->SetProgressText(progress.Str());
      restart_this = false;
    }
  }
  if (restart_this) {
    box->SetProgressText("Restarting This Controller");
    // The result is not checked, and the rescan below still runs.
    command.RestartThis();
  }
  // The lock is released explicitly so the rescan runs without it.
  lock.Release();
  if (connection->Rescan()) RefreshViews();
}

void CMainFrame::OnUpdateRestartBoth(CCmdUI* cmd_ui) {
  CConnectionManager* connection = CommandConnection(this);
  // Enabled unless the redundancy is "single" (case-insensitive); an empty redundancy leaves it
  // enabled.
  cmd_ui->Enable(connection && !ThisRedundancy(connection->GetSubsystemRecord()).EqualsNoCase("single"));
}
