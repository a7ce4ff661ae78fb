/*
 * Runs the password prompt. Data exchange captures the typed text, the edit is blanked before the
 * dialog closes either way, and the captured copy is wiped when the dialog object goes.
 */
#include "connect/SecurityCheckDlg.h"

#include "connect/ConnectResources.h"
#include "platform/ui/DataExchange.h"
#include "model/HelpFiles.h"

using namespace vrel::connect;

CSecurityCheckDlg::CSecurityCheckDlg(CWnd* parent, ConnectionVariant variant)
    : CDialog(IDD_SECURITY_CHECK, parent), m_variant(variant) {}

CSecurityCheckDlg::~CSecurityCheckDlg() { SecureWipe(m_password); }

void CSecurityCheckDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_PASSWORD, m_passwordEdit);
  DDX_Text(dx, IDC_PASSWORD, m_password);
  // Only the terminal checks the length, and only when saving; the manager limits the edit while
  // typing instead.
  if (m_variant == ConnectionVariant::kTerminal && dx->m_bSaveAndValidate) DDV_MaxChars(dx, m_password, kMaxPasswordLength);
}

BOOL CSecurityCheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_variant == ConnectionVariant::kManager) m_passwordEdit.LimitText(kMaxPasswordLength);
  return TRUE;
}

void CSecurityCheckDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The text is captured first. EndDialog is called directly because the base OnOK would exchange
  // again and read the blanked edit into m_password.
  WipeEdit();
  EndDialog(IDOK);
}

void CSecurityCheckDlg::OnCancel() {
  WipeEdit();
  CDialog::OnCancel();
}

void CSecurityCheckDlg::WipeEdit() {
  // Sixteen blanks overwrite the edit's text before it is emptied.
  const CString blanks(' ', kMaxPasswordLength);
  m_passwordEdit.SetWindowText(blanks);
  m_passwordEdit.SetWindowText("");
}

vrel::SecretText CSecurityCheckDlg::GetEnteredText() const {
  return vrel::SecretText(std::string(m_password.GetString(), static_cast<std::size_t>(m_password.GetLength())));
}

BOOL CSecurityCheckDlg::OnHelpInfo(HELPINFO*) {
  ShowConsoleHelp(GetSafeHwnd(), GetTemplateId());
  return TRUE;
}
