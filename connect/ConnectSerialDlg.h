// Asks for the COM port and baud rate of a serial connection. Cancel ends the program.
#pragma once

#include "connect/ViewChoiceDlg.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"

class CConnectSerialDlg : public CViewChoiceDlg {
 public:
  explicit CConnectSerialDlg(CWnd* parent = nullptr, ConnectionVariant variant = ConnectionVariant::kManager);

  const CString& GetPort() const { return m_port; }
  const CString& GetBaud() const { return m_baud; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Selects the application's port and baud rate in the combo boxes.
  void SelectApplicationSettings();

  CComboBox m_portCombo;
  CComboBox m_baudCombo;
  CButton m_cabinetRadio;
  CComboBox m_gridCombo;
  CComboBox m_physicalCombo;
  CString m_physicalFile;
  CString m_baud;
  CString m_port;
};

// The index of a baud text in the baud rate list ("9600" for any text not listed).
int BaudIndex(const CString& baud);
