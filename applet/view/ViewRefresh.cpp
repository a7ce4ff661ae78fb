// The view's refreshes: the timer, the timed refresh through the status bar, the user's
// refresh and the console's.
#include "applet/view/AppletView.h"

#include "applet/view/RefreshSchedule.h"
#include "connect/SubsystemNames.h"
#include "applet/view/ViewHost.h"
#include "link/ConnectionManager.h"
#include "link/MalformedReply.h"
#include "applet/view/ViewUpdater.h"
#include "platform/afx/Time.h"
#include "platform/ui/ResourceSet.h"
#include "applet/resources/Resource.h"
#include "platform/ui/WinApp.h"
#include "platform/win/UiService.h"

namespace {

// Null when no host is installed or the host has no connection yet.
CConnectionManager* Connection() {
  CViewHost* host = GetViewHost();
  return host ? host->GetConnection() : nullptr;
}

CString ResourceText(UINT id) {
  std::string text;
  vrel::res::LoadString(id, text);
  return text.c_str();
}

}  // namespace

// The period is read once here, and later rearms reuse m_refreshPeriod.
void CAppletView::StartRefreshTimer() {
  m_refreshPeriod = CRefreshSchedule::ReadPeriod(vrel::Registry());
  SetTimer(CRefreshSchedule::kTimerId, m_refreshPeriod);
}

void CAppletView::OnTimer(UINT_PTR id) {
  if (id != CRefreshSchedule::kTimerId) return;
  // The timer is killed on entry and then rearmed: with the full period when there is no
  // connection, with tick.rearm_ms while Decide says to wait, and by AutoRefresh when it
  // refreshes.
  KillTimer(id);
  CConnectionManager* connection = Connection();
  if (!connection) {
    SetTimer(id, m_refreshPeriod);
    return;
  }
  // Seconds, taken before the refresh. Stored afterwards as the acquisition time, so the next
  // Decide measures from the start of this pass.
  const std::int64_t now = CTime::GetCurrentTime().GetTime();
  const CRefreshSchedule::Tick tick =
      CRefreshSchedule::Decide(now, connection->GetLastAcquisitionTime(), m_refreshPeriod,
                               CRefreshSchedule::MustWait(*connection));
  if (!tick.refresh) {
    SetTimer(id, tick.rearm_ms);
    return;
  }
  AutoRefresh();
  // The connection is fetched from the host again instead of reusing the earlier pointer, and the
  // time is not stored when the host has none.
  if (CConnectionManager* refreshed = Connection()) refreshed->SetLastAcquisitionTime(now);
}

void CAppletView::AutoRefresh() {
  CWnd* main = AfxGetMainWnd();
  CConnectionManager* connection = Connection();
  if (!connection) return;
  vrel::Ui().BeginWaitCursor();
  // A minimized main window shows "Refreshing..." as its caption; ShowLiveModel replaces it when a
  // model comes back.
  if (main && main->IsIconic()) main->SetWindowText("Refreshing...");
  CSubsystemRecord* model = connection->RescanInStatusBar();
  vrel::Ui().EndWaitCursor();
  // A pass that stopped on a reply it could not use has shown why; the connection is not lost.
  CString reason;
  if (model) {
    ShowLiveModel(*connection, model);
  } else if (!IsUnusableReply(connection->GetLastErrorText(reason))) {
    MessageBox(ResourceText(vessaview::IDS_CONNECTION_LOST), ResourceText(vessaview::IDS_CONSOLE_NAME),
               MB_OK | MB_ICONEXCLAMATION);
  }
  SetTimer(CRefreshSchedule::kTimerId, m_refreshPeriod);
}

// A failed rescan is silent here, unlike AutoRefresh.
void CAppletView::OnRefresh() {
  CConnectionManager* connection = Connection();
  if (!connection) return;
  vrel::Ui().BeginWaitCursor();
  CSubsystemRecord* model = connection->Rescan();
  vrel::Ui().EndWaitCursor();
  if (model) ShowLiveModel(*connection, model);
}

int CAppletView::RefreshFromConsole() {
  CConnectionManager* connection = Connection();
  // Always returns 1; the refresh is skipped while MustWait holds.
  if (connection && !CRefreshSchedule::MustWait(*connection)) OnRefresh();
  return 1;
}

void CAppletView::ShowLiveModel(CConnectionManager& connection, CSubsystemRecord* model) {
  CString baud;
  // The baud rate goes into the caption as decimal text, followed by the refresh of the views.
  baud.Format("%d", connection.GetBaudRate());
  if (CWnd* main = AfxGetMainWnd()) {
    main->SetWindowText(OrielCaption(connection.GetConnectionKind(), connection.GetConnectionName(),
                                     connection.GetSubsystemName(), baud));
  }
  CViewUpdater updater;
  updater.RefreshViews(model);
}
