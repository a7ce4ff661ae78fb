// The view's display and security commands: grid or cabinet drawing of the devices, the
// default definition files, the legend, and the access mode of an agent connection. None of
// them reads the subsystem or sends a configuration command.
#include "connect/AppletSettings.h"
#include "applet/view/AppletView.h"
#include "applet/view/ChangeViewSelectionDlg.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewUpdater.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "platform/ui/CmdUI.h"

namespace {
constexpr const char* kSecurityMode = "Security Mode";
}  // namespace

// Both view switches redraw the device slots from the current model with the chosen definition
// file and then repaint. Grid reads its file before changing the setting, while cabinet changes
// the setting first.
void CAppletView::OnViewGrid() {
  CAppletSettings* app = AppletSettings();
  ShowDevicesFrom(app->GetGridDefinitionFile());
  app->SetGridView();
  RepaintDeviceView();
}

void CAppletView::OnViewCabinet() {
  CAppletSettings* app = AppletSettings();
  app->SetCabinetView();
  ShowDevicesFrom(app->GetPhysicalDefinitionFile());
  RepaintDeviceView();
}

// A fresh updater is given the file and then fed the current model.
void CAppletView::ShowDevicesFrom(const CString& definition_file) {
  CViewUpdater updater;
  updater.SetDefinitionFile(definition_file);
  updater.UpdateDeviceSlots(Model());
}

void CAppletView::RepaintDeviceView() {
  // Invalidate requests the repaint. The palette is realized only when a host is installed.
  Invalidate();
  if (CViewHost* host = GetViewHost()) host->RealizePalette();
}

// The grid item is checked exactly when the cabinet item is not, so one of the two is always
// checked.
void CAppletView::OnUpdateViewGrid(CCmdUI* cmd_ui) { cmd_ui->SetCheck(AppletSettings()->IsCabinetView() ? 0 : 1); }

void CAppletView::OnUpdateViewCabinet(CCmdUI* cmd_ui) { cmd_ui->SetCheck(AppletSettings()->IsCabinetView() ? 1 : 0); }

// The legend dialog is created once, and later calls only show it. A window left over before the
// flag was set is destroyed first. A failed Create leaves the flag false, so the next call tries
// again.
void CAppletView::OnLegend() {
  CLegendDlg& legend = GetLegendDialog();
  if (m_legendCreated) {
    legend.ShowWindow(SW_SHOW);
    return;
  }
  if (legend.GetSafeHwnd()) legend.DestroyWindow();
  if (!legend.Create(CLegendDlg::kTemplate, this)) {
    MessageBox("Legend Window creation failed.", "Legend", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  legend.ShowWindow(SW_SHOW);
  m_legendCreated = true;
}

void CAppletView::OnChangeView() {
  CChangeViewSelectionDlg dialog(this);
  dialog.DoModal();
}

// Security.

void CAppletView::OnUpdateSecurity(CCmdUI* cmd_ui) {
  const CConnectionManager* connection = CommandConnection();
  // The security items are enabled only for an agent connection.
  cmd_ui->Enable(connection && connection->GetConnectionKind() == CConnectionManager::kAgent);
}

// ChangeConnection alone decides the mode. On success only a box is shown and no command is sent.
void CAppletView::OnMakeChanges() {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  MessageBox("Make Changes mode enabled.", kSecurityMode, MB_OK | MB_ICONINFORMATION);
}

// Disconnects, then validates again with an empty password for read access. A disconnect result
// other than 1 leaves the connection as it was. A failed validation shows the last error plus
// kNoLongerConnectedNote and lets the connection go.
void CAppletView::OnViewOnly() {
  CConnectionManager* connection = CommandConnection();
  if (!connection || IsViewingConfigFile()) return;
  if (connection->Disconnect() != 1) {
    MessageBox("Current Connection did not close.", kSecurityMode, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (connection->ValidatePassword("", CConnectionManager::kReadAccess)) {
    MessageBox("View Only mode enabled.", kSecurityMode, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString text;
  connection->GetLastErrorText(text);
  MessageBox(text + kNoLongerConnectedNote, kSecurityMode, MB_OK | MB_ICONEXCLAMATION);
  LetConnectionGo(*connection);
}
