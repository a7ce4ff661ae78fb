/*
 * Holds the view-definition lists and the default-view radio pair shared by the connection
 * dialogs. CreateViewLists is called from OnInitDialog and StoreViewChoice from OnOK. In the
 * terminal variant the lists are never created and OK only ends the dialog.
 */
#include "connect/ViewChoiceDlg.h"

#include "connect/AppletSettings.h"

CViewChoiceDlg::CViewChoiceDlg(UINT template_id, CWnd* parent, int cabinet_radio, int grid_radio,
                               ConnectionVariant variant)
    : CDialog(template_id, parent), m_variant(variant), m_cabinetRadio(cabinet_radio), m_gridRadio(grid_radio) {}

void CViewChoiceDlg::CreateViewLists(CComboBox& physical_combo, CComboBox& grid_combo) {
  if (!HasViewChoice()) return;
  CAppletSettings* app = AppletSettings();
  // Old lists go first and both combos are emptied, because each new list adds its "<None>" item
  // at index 0 and its indices must match the combo's.
  DeleteViewLists();
  physical_combo.ResetContent();
  grid_combo.ResetContent();
  m_physicalList = std::make_unique<CViewFileList>(&physical_combo, TRUE);
  m_gridList = std::make_unique<CViewFileList>(&grid_combo, FALSE);
  m_physicalList->Fill(app->GetPhysicalDefinitionFile());
  m_gridList->Fill(app->GetGridDefinitionFile());
  // The two radios always take opposite states from the single cabinet-view setting.
  CheckDlgButton(m_cabinetRadio, app->IsCabinetView() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_gridRadio, app->IsCabinetView() ? BST_UNCHECKED : BST_CHECKED);
}

void CViewChoiceDlg::StoreViewChoice() {
  if (HasViewChoice()) {
    CAppletSettings* app = AppletSettings();
    if (IsDlgButtonChecked(m_cabinetRadio)) {
      app->SetCabinetView();
    } else {
      app->SetGridView();
    }
    // Without lists only the view mode is stored.
    if (m_physicalList && m_gridList) {
      app->SetPhysicalDefinitionFile(m_physicalList->GetSelectedPath());
      app->SetGridDefinitionFile(m_gridList->GetSelectedPath());
    }
  }
  DeleteViewLists();
  CDialog::OnOK();
}

void CViewChoiceDlg::DeleteViewLists() {
  m_physicalList.reset();
  m_gridList.reset();
}

BOOL CViewChoiceDlg::OnHelpInfo(HELPINFO*) {
  ShowConnectionHelp(m_variant, GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
