// The one view of the frame: a form with the association list, the virtual disk list and
// the physical view, each under its caption.
#pragma once

#include "ui/Static.h"
#include "ui/View.h"

class CCmdUI;

class CAppletView : public CFormView {
 public:
  CAppletView();

  void DoDataExchange(CDataExchange* dx) override;
  void OnUpdateFileNew(CCmdUI* cmd_ui);
  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  CStatic m_associationCaption;
  CStatic m_virtualDiskCaption;
  CStatic m_deviceCaption;
};
