// Creation of the layer's control widgets (used by dialog templates and Create calls).
#pragma once

#include <QRect>

#include "platform/ui/WindowClass.h"

class QWidget;

namespace vrel::ui {

QWidget* CreateEditWidget(DWORD style, QWidget* parent);
QWidget* CreateButtonWidget(ControlKind kind, DWORD style, QWidget* parent);
QWidget* CreateStaticWidget(ControlKind kind, DWORD style, QWidget* parent);
QWidget* CreateComboWidget(DWORD style, QWidget* parent);
QWidget* CreateListBoxWidget(DWORD style, QWidget* parent);
QWidget* CreateListCtrlWidget(DWORD style, QWidget* parent);
QWidget* CreateSpinWidget(DWORD style, QWidget* parent);

// Places a combo box: place holds the closed box, one line high, and its dropped list.
void PlaceComboWidget(QWidget* combo, const QRect& place);

// A control of any kind with its id, style, text and place; shown unless hidden by style.
QWidget* CreateControl(ControlKind kind, int id, DWORD style, const CString& text, const QRect& place,
                       QWidget* parent);

// Holds back a control's notifications while the layer itself changes the control.
class QuietControl {
 public:
  bool Quiet() const { return quiet_ > 0; }

 protected:
  class Scope {
   public:
    explicit Scope(const QuietControl& control) : control_(control) { ++control_.quiet_; }
    ~Scope() { --control_.quiet_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const QuietControl& control_;
  };

 private:
  mutable int quiet_ = 0;
};

// Case-insensitive order of sorted list and combo boxes.
int CompareListText(const CString& a, const CString& b);
// Where text goes in a sorted list of count items: after every item that sorts before or equal.
template <class TextAt>
int SortedInsertPosition(int count, const CString& text, TextAt text_at) {
  int low = 0, high = count;
  while (low < high) {
    int mid = (low + high) / 2;
    if (CompareListText(text_at(mid), text) <= 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}
// The first item after start_after (wrapping round) whose text begins with, or with exact
// set equals, text, without regard to case; -1 when none.
template <class TextAt>
int FindListText(int count, int start_after, const CString& text, bool exact, TextAt text_at) {
  if (count <= 0) return -1;
  int start = (start_after < 0 || start_after >= count) ? 0 : start_after + 1;
  for (int n = 0; n < count; ++n) {
    int index = (start + n) % count;
    CString item = text_at(index);
    CString head = exact ? item : item.Left(text.GetLength());
    if (head.CompareNoCase(text) == 0) return index;
  }
  return -1;
}

}  // namespace vrel::ui
