/*
 * Keeps a control's id, kind and style bits as dynamic Qt properties on its widget. Text and style
 * changes go to the widget's WindowClass behaviour when it has one; other widgets fall back to the
 * window title. The notification helpers find the parent's attached object through
 * CWnd::FromWidget and send it WM_COMMAND or WM_NOTIFY at once, so the parent's handlers have run
 * when the call returns.
 */
#include "platform/ui/WindowClass.h"

#include <QVariant>
#include <QWidget>

#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"

namespace vrel::ui {

namespace {
constexpr const char* kIdProperty = "vrel_id";
constexpr const char* kKindProperty = "vrel_kind";
constexpr const char* kStyleProperty = "vrel_style";
}  // namespace

WindowClass* ClassOf(QWidget* widget) { return dynamic_cast<WindowClass*>(widget); }

void SetIdentity(QWidget* widget, int id, ControlKind kind, DWORD style) {
  widget->setProperty(kIdProperty, id);
  widget->setProperty(kKindProperty, static_cast<int>(kind));
  widget->setProperty(kStyleProperty, static_cast<uint>(style));
}

int ControlId(const QWidget* widget) {
  QVariant id = widget ? widget->property(kIdProperty) : QVariant();
  // A null widget, or one never given an identity, reads as id 0.
  return id.isValid() ? id.toInt() : 0;
}

ControlKind KindOf(const QWidget* widget) {
  QVariant kind = widget ? widget->property(kKindProperty) : QVariant();
  // Without the property the widget counts as a plain Window, the kind that CWnd::GetDlgItem
  // skips.
  return kind.isValid() ? static_cast<ControlKind>(kind.toInt()) : ControlKind::Window;
}

DWORD StyleBits(const QWidget* widget) {
  // A missing property converts to 0 through toUInt, so an unset style reads as no bits.
  return widget ? static_cast<DWORD>(widget->property(kStyleProperty).toUInt()) : 0;
}

void SetStyleBits(QWidget* widget, DWORD style) {
  widget->setProperty(kStyleProperty, static_cast<uint>(style));
  // The property is written before ApplyStyle runs, so StyleBits already returns the new bits
  // during it.
  if (WindowClass* cls = ClassOf(widget)) cls->ApplyStyle(style);
}

CString WindowText(QWidget* widget) {
  if (!widget) return CString();
  if (WindowClass* cls = ClassOf(widget)) return cls->Text();
  return FromQt(widget->windowTitle());
}

void SetWindowTextOf(QWidget* widget, const CString& text) {
  if (!widget) return;
  if (WindowClass* cls = ClassOf(widget)) {
    cls->SetText(text);
  } else {
    widget->setWindowTitle(ToQt(text));
  }
}

void NotifyParent(QWidget* control, UINT code) {
  CWnd* parent = CWnd::FromWidget(control->parentWidget());
  if (!parent) return;
  // The id and the code go in the low and high word of wparam, and the control's handle goes in
  // lparam.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(ControlId(control)), code),
                      reinterpret_cast<LPARAM>(CWnd::HandleOf(control)));
}

LRESULT NotifyParentNm(QWidget* control, UINT code) {
  CWnd* parent = CWnd::FromWidget(control->parentWidget());
  if (!parent) return 0;
  // The header lives on this stack frame, so the parent's handler must not keep its address after
  // the send returns.
  NMHDR header{CWnd::HandleOf(control), static_cast<UINT_PTR>(ControlId(control)), code};
  return parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace vrel::ui
