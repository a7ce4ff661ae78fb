// The Load Configuration question of the configuration restore: load only (1), or load
// and initialize the virtual disks (0).
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"

class CLoadConfigurationDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 303;
  static constexpr int kLoadOnly = 1151;
  static constexpr int kLoadAndInitialize = 1152;

  explicit CLoadConfigurationDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;
  // F1 and Help open the applet's help at the dialog's context.
  BOOL OnHelpInfo(HELPINFO* info) override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  // 1 load only, 0 load and initialize.
  int GetResult() const { return m_result; }

 private:
  CButton m_loadOnly;
  int m_result = 0;
};
