// The one view of the frame: a form with the association list, the virtual disk list and
// the physical view, each under its caption.
#pragma once

#include "applet/view/AppletViewBase.h"
#include "applet/view/RefreshSchedule.h"
#include "platform/ui/Static.h"
#include "platform/ui/View.h"

class CCmdUI;
class CConnectionManager;
class CSubsystemRecord;

class CAppletView : public CAppletViewBase {
 public:
  CAppletView();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdateFileNew(CCmdUI* cmd_ui);

  // Refreshes: the timer (id 1) with its period from the registry, the timed refresh, the
  // user's (View > Refresh) and the console's (1, also when it starts no pass).
  void StartRefreshTimer();
  void OnTimer(UINT_PTR id);
  void AutoRefresh();
  void OnRefresh();
  int RefreshFromConsole();

  // Display commands: the grid or cabinet drawing from its definition file, refilled from
  // the current model without a re-read; the one modeless legend window.
  void OnViewGrid();
  void OnViewCabinet();
  void OnUpdateViewGrid(CCmdUI* cmd_ui);
  void OnUpdateViewCabinet(CCmdUI* cmd_ui);
  void OnLegend();
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CStatic m_associationCaption;
  CStatic m_virtualDiskCaption;
  CStatic m_deviceCaption;

  // The live caption and the views from a pass's model.
  void ShowLiveModel(CConnectionManager& connection, CSubsystemRecord* model);
  void ShowDevicesFrom(const CString& definition_file);
  void RepaintDeviceView();
  UINT m_refreshPeriod = CRefreshSchedule::kDefaultPeriodMs;
  bool m_legendCreated = false;
};
