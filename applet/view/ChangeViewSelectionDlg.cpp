/*
 * Lets the user pick cabinet or grid as the default device view, and a definition file for each.
 * OnInitDialog fills the two combos through CViewFileList from the settings and checks the
 * matching radio button. OnOK writes the choice back to the settings and redraws the device view
 * with the file of the chosen kind.
 */
#include "applet/view/ChangeViewSelectionDlg.h"

#include "connect/AppletSettings.h"
#include "applet/view/ViewHost.h"
#include "applet/view/ViewUpdater.h"
#include "platform/afx/Afx.h"
#include "link/ConnectionManager.h"
#include "platform/ui/DataExchange.h"
#include "model/HelpFiles.h"

void CChangeViewSelectionDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kPhysicalFiles, m_physicalCombo);
  DDX_Control(dx, kGridFiles, m_gridCombo);
}

BOOL CChangeViewSelectionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CAppletSettings* app = AppletSettings();
  m_physicalList = std::make_unique<CViewFileList>(&m_physicalCombo, TRUE);
  m_gridList = std::make_unique<CViewFileList>(&m_gridCombo, FALSE);
  m_physicalList->Fill(app->GetPhysicalDefinitionFile());
  m_gridList->Fill(app->GetGridDefinitionFile());
  // The two radio buttons form the range 1146 to 1147, so exactly one is checked: cabinet when the
  // settings say so, else grid.
  CheckRadioButton(kGridDefault, kCabinetDefault, app->IsCabinetView() ? kCabinetDefault : kGridDefault);
  return TRUE;
}

void CChangeViewSelectionDlg::OnOK() {
  CWaitCursor wait;
  CAppletSettings* app = AppletSettings();
  if (IsDlgButtonChecked(kCabinetDefault)) {
    app->SetCabinetView();
  } else {
    app->SetGridView();
  }
  app->SetPhysicalDefinitionFile(m_physicalList->GetSelectedPath());
  app->SetGridDefinitionFile(m_gridList->GetSelectedPath());
  CViewUpdater updater;
  updater.SetDefinitionFile(app->IsCabinetView() ? app->GetPhysicalDefinitionFile() : app->GetGridDefinitionFile());
  CViewHost* host = GetViewHost();
  CConnectionManager* connection = host ? host->GetConnection() : nullptr;
  // Without a host or a connection only the settings change; otherwise the device slots and the
  // virtual disk list are redrawn from the current record.
  if (connection) {
    updater.UpdateDeviceSlots(connection->GetSubsystemRecord());
    updater.FillVirtualDiskList(connection->GetSubsystemRecord());
  }
  m_physicalCombo.ResetContent();
  m_gridCombo.ResetContent();
  m_physicalList.reset();
  m_gridList.reset();
  EndDialog(IDOK);
}

BOOL CChangeViewSelectionDlg::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
