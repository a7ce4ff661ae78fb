/*
 * Creates the Qt widgets behind button controls and translates button messages to them.
 * CButton::Create picks a check box, radio button or push button from the style type, and each
 * widget reports clicks to its parent as BN_CLICKED. Qt's own radio exclusivity is turned off;
 * radio grouping instead follows the WS_GROUP style of sibling controls through ControlGroup.
 */
#include "platform/ui/Button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <type_traits>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace vrel::ui {

// A group runs from a control with WS_GROUP up to the next one. For siblings A(group), B,
// C(group), D, the group of B is {A, B} and that of D is {C, D}. Window kinds are skipped, and a
// control without a parent gets an empty group.
std::vector<QWidget*> ControlGroup(QWidget* control) {
  std::vector<QWidget*> group;
  QWidget* parent = control ? control->parentWidget() : nullptr;
  if (!parent) return group;
  bool found = false;
  for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (KindOf(sibling) == ControlKind::Window) continue;
    if (StyleBits(sibling) & WS_GROUP) {
      if (found) break;
      group.clear();
    }
    group.push_back(sibling);
    if (sibling == control) found = true;
  }
  // The group is empty when control is not among its parent's direct children.
  if (!found) group.clear();
  return group;
}

namespace {

template <class QtButton>
class ButtonWidget : public QtButton, public WindowClass {
 public:
  ButtonWidget(ControlKind kind, DWORD style, QWidget* parent) : QtButton(parent), kind_(kind) {
    if constexpr (std::is_same_v<QtButton, QPushButton>) {
      // Auto-default is off, so only BS_DEFPUSHBUTTON makes a default button.
      this->setAutoDefault(false);
      this->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
    // Qt exclusivity would link every radio button under one parent, so OnClicked unchecks the
    // WS_GROUP group instead.
    if constexpr (std::is_same_v<QtButton, QRadioButton>) this->setAutoExclusive(false);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { OnClicked(); });
  }

  CString Text() const override { return FromQt(this->text()); }
  void SetText(const CString& text) override { this->setText(ToQt(text)); }

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM, LRESULT& result) override {
    switch (message) {
      case BM_GETCHECK:
        // A button that cannot be checked always reports unchecked.
        result = this->isCheckable() && this->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return true;
      case BM_SETCHECK:
        // Only BST_CHECKED checks the button; any other value unchecks it.
        if (this->isCheckable()) this->setChecked(wparam == BST_CHECKED);
        return true;
      case BM_CLICK:
        // click() emits clicked, so BM_CLICK reaches OnClicked and sends BN_CLICKED like a user
        // click. A disabled button ignores it.
        if (this->isEnabled()) this->click();
        return true;
      default:
        return false;
    }
  }

 private:
  // An automatic radio button stays checked when clicked and unchecks the others of its group.
  void OnClicked() {
    if (kind_ == ControlKind::RadioButton) {
      this->setChecked(true);
      for (QWidget* other : ControlGroup(this)) {
        auto* radio = qobject_cast<QRadioButton*>(other);
        // Only automatic radio buttons of the same group are unchecked; check boxes in the group
        // keep their state.
        if (radio && radio != static_cast<QWidget*>(this) && KindOf(radio) == ControlKind::RadioButton) radio->setChecked(false);
      }
    }
    NotifyParent(this, BN_CLICKED);
  }

  ControlKind kind_;
};

}  // namespace

QWidget* CreateButtonWidget(ControlKind kind, DWORD style, QWidget* parent) {
  switch (kind) {
    case ControlKind::CheckBox:
      return new ButtonWidget<QCheckBox>(kind, style, parent);
    case ControlKind::RadioButton:
      return new ButtonWidget<QRadioButton>(kind, style, parent);
    default:
      return new ButtonWidget<QPushButton>(kind, style, parent);
  }
}

}  // namespace vrel::ui

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  using vrel::ui::ControlKind;
  DWORD type = style & BS_TYPEMASK;
  // Any type other than the four named, such as BS_PUSHBUTTON or BS_DEFPUSHBUTTON, becomes a push
  // button.
  ControlKind kind = type == BS_AUTOCHECKBOX       ? ControlKind::CheckBox
                     : type == BS_AUTORADIOBUTTON ? ControlKind::RadioButton
                     : type == BS_GROUPBOX        ? ControlKind::GroupBox
                                                  : ControlKind::PushButton;
  return CreateControlWindow(kind, text, style, rect, parent, id);
}
