/*
 * Switches the view mode by setting or clearing one flag bit and chooses the definition file that
 * matches, then calls the change hooks a program object may override.
 */
#include "connect/AppletSettings.h"

#include "platform/ui/WinApp.h"

void CAppletSettings::SetCabinetView() {
  m_viewFlags |= kCabinetViewFlag;
  OnViewModeChanged();
}

void CAppletSettings::SetGridView() {
  m_viewFlags &= ~kCabinetViewFlag;
  OnViewModeChanged();
}

const CString& CAppletSettings::GetViewDefinitionFile() const {
  return IsCabinetView() ? m_physicalDefinitionFile : m_gridDefinitionFile;
}

void CAppletSettings::SetPhysicalDefinitionFile(const CString& path) {
  m_physicalDefinitionFile = path;
  OnViewFilesChanged();
}

void CAppletSettings::SetGridDefinitionFile(const CString& path) {
  m_gridDefinitionFile = path;
  OnViewFilesChanged();
}

// Null when the program object does not derive from CAppletSettings.
CAppletSettings* AppletSettings() { return dynamic_cast<CAppletSettings*>(AfxGetApp()); }
