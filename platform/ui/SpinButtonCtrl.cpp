/*
 * Builds the up-down control as a widget of two auto-repeating arrow buttons whose clicks run
 * Step. CSpinButtonCtrl reaches the widget only through UDM_ messages, which HandleMessage
 * handles. The widget keeps the range, position and buddy. Buddy() resolves the buddy lazily: with
 * UDS_AUTOBUDDY it takes the previous non-window sibling the first time it is asked. Step reads a
 * typed number from the buddy, offers the step to the parent as UDN_DELTAPOS, wraps or clamps the
 * result, shows it in the buddy, and reports it with WM_VSCROLL.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "platform/ui/ControlWidgets.h"

namespace vrel::ui {

namespace {

class SpinWidget : public QWidget, public WindowClass {
 public:
  // The up arrow is laid out on top and the down arrow below it; each expands to fill half the
  // control.
  SpinWidget(DWORD style, QWidget* parent) : QWidget(parent), style_(style) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
      auto* arrow = new QToolButton(this);
      arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      arrow->setAutoRepeat(true);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      arrow->setObjectName(up ? QStringLiteral("up") : QStringLiteral("down"));
      QObject::connect(arrow, &QToolButton::clicked, this, [this, up] { Step(up); });
      layout->addWidget(arrow);
    }
  }

  // The control has no text of its own, and text set on it is dropped.
  CString Text() const override { return CString(); }
  void SetText(const CString&) override {}
  void ApplyStyle(DWORD style) override { style_ = style; }

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case UDM_SETRANGE32:
        // The lower bound travels in the unsigned wparam; casting through intptr_t brings a
        // negative bound such as -5 back as -5.
        lower_ = static_cast<int>(static_cast<std::intptr_t>(wparam));
        upper_ = static_cast<int>(lparam);
        result = 0;
        return true;
      case UDM_GETRANGE32:
        if (auto* lower = reinterpret_cast<int*>(wparam)) *lower = lower_;
        if (auto* upper = reinterpret_cast<int*>(lparam)) *upper = upper_;
        result = 0;
        return true;
      case UDM_SETPOS32:
        // The answer is the old position; Put then clamps the new one into the range and stores
        // it.
        result = pos_;
        Put(static_cast<int>(lparam));
        return true;
      case UDM_GETPOS32:
        result = pos_;
        return true;
      case UDM_SETBUDDY:
        // The previous buddy is returned. Because buddy_set_ becomes true, an explicit set, even
        // to null, stops UDS_AUTOBUDDY from choosing a sibling later.
        result = reinterpret_cast<LRESULT>(Buddy());
        buddy_ = BuddyWidget(reinterpret_cast<HWND>(wparam));
        buddy_set_ = true;
        ShowInBuddy();
        return true;
      case UDM_GETBUDDY:
        result = reinterpret_cast<LRESULT>(Buddy());
        return true;
      default:
        return false;
    }
  }

 private:
  static QWidget* BuddyWidget(HWND window) {
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->GetWidget() : nullptr;
  }
  // The buddy's window, or null.
  HWND Buddy() {
    // The automatic buddy is chosen once, on first need, and never re-chosen.
    if (!buddy_set_ && (style_ & UDS_AUTOBUDDY)) {
      buddy_set_ = true;
      buddy_ = PreviousSibling();
    }
    // buddy_ is a QPointer, so a buddy widget that has been deleted reads as null here.
    return buddy_ ? CWnd::HandleOf(buddy_) : nullptr;
  }
  QWidget* PreviousSibling() const {
    QWidget* previous = nullptr;
    if (!parentWidget()) return nullptr;
    // Direct children are walked in the parent's child order; the last control that is not a plain
    // window before this one becomes the buddy.
    for (QWidget* sibling : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling == this) return previous;
      if (KindOf(sibling) != ControlKind::Window) previous = sibling;
    }
    return nullptr;
  }
  // Low and High undo an inverted range; the default 100 down to 0 gives Low 0 and High 100.
  int Low() const { return std::min(lower_, upper_); }
  int High() const { return std::max(lower_, upper_); }
  void Put(int pos) {
    pos_ = std::clamp(pos, Low(), High());
    ShowInBuddy();
  }
  void ShowInBuddy() {
    if (!(style_ & UDS_SETBUDDYINT) || !Buddy()) return;
    SetWindowTextOf(buddy_, std::to_string(pos_).c_str());
  }
  // A whole number typed into the buddy is where the step starts.
  void TakeBuddyNumber() {
    if (!(style_ & UDS_SETBUDDYINT) || !Buddy()) return;
    const CString text = WindowText(buddy_);
    const std::string digits = text.Str();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Only text that is wholly a number is taken, so "12a" or empty text leaves pos_ alone; with
    // the range 0..100, a typed 250 becomes 100.
    if (error == std::errc() && end == digits.data() + digits.size()) pos_ = std::clamp(value, Low(), High());
  }
  void Step(bool up) {
    // Arrow clicks on a disabled control change nothing.
    if (!isEnabled()) return;
    TakeBuddyNumber();
    // The up arrow moves toward upper. With the default range (lower 100, upper 0), the test is
    // false, which does not equal up, so the delta is -1.
    const int delta = (upper_ >= lower_) == up ? 1 : -1;
    NMUPDOWN change{{CWnd::HandleOf(this), static_cast<UINT_PTR>(ControlId(this)), UDN_DELTAPOS}, pos_, delta};
    CWnd* parent = CWnd::FromWidget(parentWidget());
    // A nonzero reply refuses the step; the parent may also rewrite iDelta, which is what gets
    // applied.
    if (parent && parent->SendMessage(WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0) return;
    int next = pos_ + change.iDelta;
    // For example, with the range 0..10, position 10 and delta +1, next is 11: UDS_WRAP gives 0,
    // and without it the position stays at 10.
    if (next < Low() || next > High()) {
      const bool wrap = (style_ & UDS_WRAP) != 0;
      next = wrap ? (next < Low() ? High() : Low()) : std::clamp(next, Low(), High());
    }
    Put(next);
    if (parent) {
      // WM_VSCROLL is sent even when clamping left the position unchanged; the new position rides
      // in the high word of wparam.
      parent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<UINT>(pos_)),
                          reinterpret_cast<LPARAM>(CWnd::HandleOf(this)));
    }
  }

  DWORD style_;
  int lower_ = 100;
  int upper_ = 0;
  int pos_ = 0;
  QPointer<QWidget> buddy_;
  bool buddy_set_ = false;
};

}  // namespace

QWidget* CreateSpinWidget(DWORD style, QWidget* parent) { return new SpinWidget(style, parent); }

}  // namespace vrel::ui

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Fails when the control already has a window or the parent has no widget.
  if (m_hWnd || !parent || !parent->GetWidget()) return FALSE;
  QWidget* widget = vrel::ui::CreateControl(
      vrel::ui::ControlKind::SpinButton, static_cast<int>(id), style, "",
      QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), parent->GetWidget());
  AttachWidget(widget, false);
  return TRUE;
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  // SendMessage is not const, hence the const_cast; the widget writes through the two pointers.
  const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                                                  reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::GetPos() const {
  return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS32));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  // A null buddy sends a null handle; the CWnd returned is the previous buddy, or null if there
  // was none.
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->GetSafeHwnd() : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  return CWnd::FromHandle(reinterpret_cast<HWND>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETBUDDY)));
}
