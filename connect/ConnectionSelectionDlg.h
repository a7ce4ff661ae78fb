// Asks how to reach the subsystem: serial line, SCSI pass-through or network.
#pragma once

#include "connect/ConnectionVariant.h"
#include "platform/ui/Dialog.h"

class CConnectionSelectionDlg : public CDialog {
 public:
  explicit CConnectionSelectionDlg(CWnd* parent = nullptr, ConnectionVariant variant = ConnectionVariant::kManager);

  // 0 serial, 1 SCSI, 2 network; -1 before OK.
  int GetSelection() const { return m_selection; }

  BOOL OnInitDialog() override;
  // F1 and Help open the variant's help (ShowConnectionHelp).
  BOOL OnHelpInfo(HELPINFO* info) override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  int m_selection = -1;
  ConnectionVariant m_variant;
};
