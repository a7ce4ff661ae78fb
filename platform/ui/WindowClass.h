// What a window does by itself, whatever wrapper object is attached to it (the Win32
// window class): its text, its control messages, its identity (control id, kind, style).
// The layer's Qt widgets implement it; the widget is the only holder of a control's state.
#pragma once

#include "platform/ui/WinUi.h"
#include "platform/afx/CString.h"
#include "platform/ui/ResourceSet.h"

class QWidget;
class CWnd;

namespace vrel::ui {

using vrel::res::ControlKind;

class WindowClass {
 public:
  virtual ~WindowClass() = default;
  // WM_GETTEXT and WM_SETTEXT, with the notifications the control sends for them.
  virtual CString Text() const = 0;
  virtual void SetText(const CString& text) = 0;
  // The control messages of the class; false when the class does not know the message.
  virtual bool HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
  // Takes on the class styles after ModifyStyle.
  virtual void ApplyStyle(DWORD) {}
};

// The text of any window: a control's own, else the window title.
CString WindowText(QWidget* widget);
void SetWindowTextOf(QWidget* widget, const CString& text);

// The behaviour of a widget, or null for a widget from outside the layer.
WindowClass* ClassOf(QWidget* widget);

// Identity of a child control, kept on the widget.
void SetIdentity(QWidget* widget, int id, ControlKind kind, DWORD style);
int ControlId(const QWidget* widget);
ControlKind KindOf(const QWidget* widget);
DWORD StyleBits(const QWidget* widget);
void SetStyleBits(QWidget* widget, DWORD style);

// Sends a control notification (WM_COMMAND) to the control's parent window.
void NotifyParent(QWidget* control, UINT code);
// Sends a WM_NOTIFY with a bare header to the control's parent window.
LRESULT NotifyParentNm(QWidget* control, UINT code);

// A new wrapper of the class that fits the control's kind (CEdit for an edit, ...).
CWnd* MakeWrapper(ControlKind kind);

}  // namespace vrel::ui
