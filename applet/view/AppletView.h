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
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CStatic m_associationCaption;
  CStatic m_virtualDiskCaption;
  CStatic m_deviceCaption;

  // The live caption and the views from a pass's model.
  void ShowLiveModel(CConnectionManager& connection, CSubsystemRecord* model);
  UINT m_refreshPeriod = CRefreshSchedule::kDefaultPeriodMs;
};
