#include "connect/ConnectionSelectionDlg.h"

#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"

using namespace vrel::connect;

CConnectionSelectionDlg::CConnectionSelectionDlg(CWnd* parent, ConnectionVariant variant)
    : CDialog(IDD_CONNECTION_SELECTION, parent), m_variant(variant) {}

void CConnectionSelectionDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_SERIAL, m_selection); }

BOOL CConnectionSelectionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(IDC_SERIAL, IDC_NETWORK, IDC_NETWORK);
  return TRUE;
}

BOOL CConnectionSelectionDlg::OnHelpInfo(HELPINFO*) {
  ShowConnectionHelp(m_variant, GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
