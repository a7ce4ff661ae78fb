// Asks how to reach the subsystem: serial line, SCSI pass-through or network.
#pragma once

#include <functional>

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

// Asks for the way in as both applets do: Connection Selection when kind is -1 (kind takes
// the choice), then ask with that kind; when ask finds nothing to take, Connection Selection
// is offered again. What ask gave last; kCancelled when Connection Selection was cancelled.
WayIn AskForWayIn(ConnectionVariant variant, long& kind, const std::function<WayIn(long)>& ask);
