/*
 * Lets the user pick a connection kind from the radio buttons IDC_SERIAL to IDC_NETWORK, with the
 * network button checked on opening. The index of the chosen button is exchanged through
 * m_selection.
 */
#include "applet/connect/ConnectionSelectionDlg.h"

#include "applet/resources/Resource.h"
#include "platform/ui/DataExchange.h"
#include "model/HelpFiles.h"

using namespace vessaview;

CConnectionSelectionDlg::CConnectionSelectionDlg(CWnd* parent) : CDialog(IDD_CONNECTION_SELECTION, parent) {}

void CConnectionSelectionDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_SERIAL, m_selection); }

BOOL CConnectionSelectionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(IDC_SERIAL, IDC_NETWORK, IDC_NETWORK);
  return TRUE;
}

BOOL CConnectionSelectionDlg::OnHelpInfo(HELPINFO*) {
  ShowConsoleHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
