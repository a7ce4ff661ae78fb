/*
 * Builds a control widget of any kind and pairs it with the matching CWnd wrapper class.
 * CreateControl makes the widget without a parent and sets its identity and text through its
 * WindowClass. It then parents, places, enables and shows the widget as the style says.
 * MakeWrapper chooses the wrapper: group boxes share CButton and unknown kinds get a plain CWnd.
 */
#include "platform/ui/ControlWidgets.h"

#include <QWidget>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"

namespace vrel::ui {

QWidget* CreateControl(ControlKind kind, int id, DWORD style, const CString& text, const QRect& place,
                       QWidget* parent) {
  // Built without a parent so that the initial text notifies nobody.
  QWidget* widget = nullptr;
  switch (kind) {
    case ControlKind::Edit:
      widget = CreateEditWidget(style, nullptr);
      break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      widget = CreateButtonWidget(kind, style, nullptr);
      break;
    case ControlKind::ComboBox:
      widget = CreateComboWidget(style, nullptr);
      break;
    case ControlKind::ListBox:
      widget = CreateListBoxWidget(style, nullptr);
      break;
    case ControlKind::ListCtrl:
      widget = CreateListCtrlWidget(style, nullptr);
      break;
    case ControlKind::SpinButton:
      widget = CreateSpinWidget(style, nullptr);
      break;
    default:
      // Every kind not listed above, such as Static and GroupBox, is built by the static-widget
      // factory.
      widget = CreateStaticWidget(kind, style, nullptr);
      break;
  }
  SetIdentity(widget, id, kind, style);
  // Widgets without a WindowClass get no text.
  if (WindowClass* cls = ClassOf(widget)) cls->SetText(text);
  widget->setParent(parent);
  if (kind == ControlKind::ComboBox) {
    // A combo box uses only one line of its place; the rest sets how long its list is.
    PlaceComboWidget(widget, place);
  } else {
    widget->setGeometry(place);
  }
  widget->setEnabled((style & WS_DISABLED) == 0);
  widget->setVisible((style & WS_VISIBLE) != 0);
  return widget;
}

// "apple" and "Apple" compare equal, so a sorted insert puts the new item after the old equal one.
int CompareListText(const CString& a, const CString& b) { return a.CompareNoCase(b); }

CWnd* MakeWrapper(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return new CEdit;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      return new CButton;
    case ControlKind::Static:
      return new CStatic;
    case ControlKind::ComboBox:
      return new CComboBox;
    case ControlKind::ListBox:
      return new CListBox;
    case ControlKind::ListCtrl:
      return new CListCtrl;
    case ControlKind::SpinButton:
      return new CSpinButtonCtrl;
    default:
      return new CWnd;
  }
}

}  // namespace vrel::ui
