// Push buttons, check boxes and radio buttons. SetCheck changes the state without
// notifying the parent; a click (the user's or Click()) sends BN_CLICKED.
#pragma once

#include <vector>

#include "platform/ui/Wnd.h"

class QWidget;

constexpr UINT BM_CLICK = 0x00F5;

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // Clicks the button as the user does.
  void Click() { SendMessage(BM_CLICK); }
};

namespace vrel::ui {

// The controls of the group that holds control: from the control with WS_GROUP at or
// before it to the one before the next control with WS_GROUP, in the parent's order.
std::vector<QWidget*> ControlGroup(QWidget* control);

}  // namespace vrel::ui
