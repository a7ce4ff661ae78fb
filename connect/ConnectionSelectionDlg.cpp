/*
 * Shows the Connection Selection radio group and repeats it with the caller's ask step until a way
 * in is chosen or the dialog is cancelled.
 */
#include "connect/ConnectionSelectionDlg.h"

#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"

using namespace vrel::connect;

CConnectionSelectionDlg::CConnectionSelectionDlg(CWnd* parent, ConnectionVariant variant)
    : CDialog(IDD_CONNECTION_SELECTION, parent), m_variant(variant) {}

void CConnectionSelectionDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_SERIAL, m_selection); }

BOOL CConnectionSelectionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call exchanged m_selection of -1, which checks no radio, so network is checked here
  // as the default.
  CheckRadioButton(IDC_SERIAL, IDC_NETWORK, IDC_NETWORK);
  return TRUE;
}

BOOL CConnectionSelectionDlg::OnHelpInfo(HELPINFO*) {
  ShowConnectionHelp(m_variant, GetSafeHwnd(), GetTemplateId());
  return TRUE;
}

WayIn AskForWayIn(ConnectionVariant variant, long& kind, const std::function<WayIn(long)>& ask) {
  for (;;) {
    if (kind == -1) {
      CConnectionSelectionDlg selection(nullptr, variant);
      if (selection.DoModal() != IDOK) return WayIn::kCancelled;
      kind = selection.GetSelection();
    }
    const WayIn way = ask(kind);
    if (way != WayIn::kNoDevice) return way;
    // Example: kind 1, and ask gives kNoDevice. Kind becomes -1, so the next pass shows Connection
    // Selection again.
    kind = -1;
  }
}
