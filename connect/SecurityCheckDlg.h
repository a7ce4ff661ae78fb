// The agent password prompt: at most 16 characters, shown as they are typed in password style.
#pragma once

#include "connect/ConnectionVariant.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/win/UiService.h"

class CSecurityCheckDlg : public CDialog {
 public:
  static constexpr int kMaxPasswordLength = 16;

  // The terminal's field takes any length while typing; OK refuses more than 16 characters
  // with the framework's length message and keeps the dialog open.
  explicit CSecurityCheckDlg(CWnd* parent = nullptr, ConnectionVariant variant = ConnectionVariant::kManager);
  ~CSecurityCheckDlg() override;

  // A copy of the entered password, wiped when the copy goes.
  vrel::SecretText GetEnteredText() const;

  BOOL OnInitDialog() override;
  // F1 and Help open the console's help at the dialog's context.
  BOOL OnHelpInfo(HELPINFO* info) override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Overwrites the edit's text before the window goes.
  void WipeEdit();

  CEdit m_passwordEdit;
  CString m_password;
  ConnectionVariant m_variant;
};
