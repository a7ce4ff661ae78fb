// The view's display commands: grid or cabinet drawing of the devices, and the legend.
// None of them reads the subsystem or sends a command.
#include "applet/connect/AppletSettings.h"
#include "applet/view/AppletView.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewUpdater.h"
#include "platform/ui/CmdUI.h"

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

void CAppletView::ShowDevicesFrom(const CString& definition_file) {
  CViewUpdater updater;
  updater.SetDefinitionFile(definition_file);
  updater.UpdateDeviceSlots(Model());
}

void CAppletView::RepaintDeviceView() {
  Invalidate();
  if (CViewHost* host = GetViewHost()) host->RealizePalette();
}

void CAppletView::OnUpdateViewGrid(CCmdUI* cmd_ui) { cmd_ui->SetCheck(AppletSettings()->IsCabinetView() ? 0 : 1); }

void CAppletView::OnUpdateViewCabinet(CCmdUI* cmd_ui) { cmd_ui->SetCheck(AppletSettings()->IsCabinetView() ? 1 : 0); }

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
