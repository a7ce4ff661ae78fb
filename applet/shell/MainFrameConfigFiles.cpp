// The frame's configuration file commands (Storage > Controller Configuration > Open, Save
// and Load) and what the routines behind them need of the frame.
#include "applet/resources/Resource.h"
#include "applet/shell/MainFrm.h"
#include "applet/view/LoadConfigurationDlg.h"
#include "platform/ui/FileDialog.h"

// Open does the same as viewing a configuration file.
void CMainFrame::OnOpenConfigurationForViewing() { OnViewConfigurationFile(); }

// Viewing, saving and restoring are done by free routines that are handed this frame.
void CMainFrame::OnViewConfigurationFile() { ViewConfigurationFile(*this); }

void CMainFrame::OnSaveConfiguration() { SaveConfiguration(*this); }

void CMainFrame::OnRestoreConfiguration() { RestoreConfiguration(*this); }

// The first argument is true for an Open dialog and false for Save; only Save adds the overwrite
// prompt. The path is written only when the user presses OK.
bool CMainFrame::ChooseConfigFile(const CConfigFileDialog& dialog, CString& path) {
  DWORD flags = dialog.hide_read_only ? OFN_HIDEREADONLY : 0;
  if (dialog.save) flags |= OFN_OVERWRITEPROMPT;
  CFileDialog files(!dialog.save, dialog.default_extension, dialog.initial_name, flags, dialog.filter, this);
  if (files.DoModal() != IDOK) return false;
  path = files.GetPathName();
  return true;
}

bool CMainFrame::RunLoadConfigurationDialog(int& load_only) {
  CLoadConfigurationDlg dialog(this);
  if (dialog.DoModal() != IDOK) return false;
  // load_only is changed only when the dialog ends with OK.
  load_only = dialog.GetResult();
  return true;
}

void CMainFrame::ShowViewedModel() {
  // Nothing is shown without a connection. The device slots are updated first, then the virtual
  // disk list, both from the current model and with the definition file that ViewUpdater picks.
  if (!m_connection) return;
  CSubsystemRecord* model = m_connection->GetSubsystemRecord();
  CViewUpdater updater = ViewUpdater();
  updater.UpdateDeviceSlots(model);
  updater.FillVirtualDiskList(model);
}
