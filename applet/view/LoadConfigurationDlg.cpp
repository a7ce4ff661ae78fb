/*
 * Asks whether a restored configuration is only loaded or also initializes the virtual disks. Load
 * Only starts checked, OnOK turns its check into 1 or 0, and Cancel leaves 0.
 */
#include "applet/view/LoadConfigurationDlg.h"

#include "platform/ui/DataExchange.h"
#include "model/HelpFiles.h"

void CLoadConfigurationDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kLoadOnly, m_loadOnly); }

BOOL CLoadConfigurationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_loadOnly.SetCheck(BST_CHECKED);
  m_result = 0;
  return TRUE;
}

void CLoadConfigurationDlg::OnOK() {
  m_result = m_loadOnly.GetCheck() == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}

BOOL CLoadConfigurationDlg::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
