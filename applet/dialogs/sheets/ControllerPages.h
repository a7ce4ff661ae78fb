// The Host Ports, Cache, Communications LUN and Battery pages of the controller sheet. Host
// Ports and Battery only show the pair's state; Cache changes the flush timers, mirrored
// cache and UPS setting; Communications LUN keeps the floating or fixed choice.
#pragma once

#include "applet/dialogs/sheets/ControllerSheet.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "platform/ui/ComboBox.h"

class C70HostportPage : public CControllerPage {
 public:
  C70HostportPage();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void Fill() override;
  void OnTopologyChange() { MarkModified(); }
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // One controller's column (0 THIS, 1 OTHER); fabric: port 2's addresses stay as they are.
  void FillColumn(const CControllerRecord& controller, int side, bool fabric);
};

class CControllerCache : public CControllerPage {
 public:
  CControllerCache();
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override;
  void Fill() override;
  void OnChange() { MarkModified(); }
  void OnUpsChange();
  const vrel::ui::MessageMap& GetMessageMap() const override;

  CString m_thisTimer;
  CString m_otherTimer;
  CComboBox m_ups;
  CComboBox m_policy;

 private:
  bool IsWorkingPair() const;
  CStaticIcon m_caution;
};

class CControllerSettings : public CControllerPage {
 public:
  CControllerSettings();
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override {}
  void Fill() override;
  void OnChange() { MarkModified(); }
  const vrel::ui::MessageMap& GetMessageMap() const override;
};

class CVrelBatteryPage : public CControllerPage {
 public:
  CVrelBatteryPage();
  BOOL OnInitDialog() override;
  // The Battery page has no page bit of its own.
  BOOL OnSetActive() override { return CPropertyPage::OnSetActive(); }
  void Fill() override;
};
