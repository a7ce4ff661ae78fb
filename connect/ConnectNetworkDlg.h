// Asks for the agent's host and the subsystem, which Detect Subsystems lists from the agent.
#pragma once

#include "connect/ViewChoiceDlg.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

class CCommChannel;

class CConnectNetworkDlg : public CViewChoiceDlg {
 public:
  explicit CConnectNetworkDlg(CWnd* parent = nullptr, ConnectionVariant variant = ConnectionVariant::kManager);

  const CString& GetHost() const { return m_host; }
  // The chosen entry of the agent's list, as listed.
  const CString& GetSubsystem() const { return m_subsystem; }

  void OnDetectSubsystems();
  void OnChangeHost();
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // The steps of a detection on an opened channel; false when one failed (reported).
  bool OpenAndLogIn(CCommChannel& channel, const CString& host);
  bool ListSubsystems(CCommChannel& channel, const CString& host);
  // Why no list came: the report of the manager's or the terminal's detection.
  CString NoListReport(const CString& host, const CString& error_text) const;
  void EnableConnect(BOOL enable);

  CButton m_cabinetRadio;
  CComboBox m_gridCombo;
  CComboBox m_physicalCombo;
  CEdit m_hostEdit;
  CComboBox m_subsystemCombo;
  CButton m_detectButton;
  CString m_host;
  CString m_subsystem;
  int m_viewRadio = -1;
};

// Whether an agent list entry belongs in the subsystem list: one without ',' always; one
// with ',' when its second field compares, byte by byte, at least equal to the tag.
bool IsListedSubsystem(const CString& entry, const CString& tag);
