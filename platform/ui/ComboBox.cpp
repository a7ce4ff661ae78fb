/*
 * Backs CComboBox with a QComboBox subclass that keeps Win32 combo rules: sorted insertion, a
 * selection that inserts don't move, and CB_ERR for a bad index or for a window without this
 * widget. Each CComboBox method finds the widget through Combo, which is null for any other
 * widget, and forwards to ComboWidget. The user's choice and typing reach the parent as
 * CBN_SELCHANGE and CBN_EDITCHANGE.
 */
#include "platform/ui/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace vrel::ui {

namespace {

// A combo box; the user's choice sends CBN_SELCHANGE, typing CBN_EDITCHANGE.
class ComboWidget : public QComboBox, public WindowClass {
 public:
  ComboWidget(DWORD style, QWidget* parent) : QComboBox(parent), sorted_((style & CBS_SORT) != 0) {
    // Only the low two style bits choose the kind: CBS_DROPDOWN is editable, and any other value
    // there gives a fixed list.
    setEditable((style & 0x3) == CBS_DROPDOWN);
    // Qt sends activated only for the user's choice, so SetCurSel and inserts change the selection
    // without CBN_SELCHANGE.
    connect(this, &QComboBox::activated, this, [this] { NotifyParent(this, CBN_SELCHANGE); });
    if (QLineEdit* edit = lineEdit()) {
      connect(edit, &QLineEdit::textEdited, this, [this] { NotifyParent(this, CBN_EDITCHANGE); });
    }
  }

  // A fixed list with nothing selected reads as empty; an editable one returns its typed text.
  CString Text() const override { return FromQt(currentIndex() < 0 && !isEditable() ? QString() : currentText()); }
  void SetText(const CString& text) override {
    if (isEditable()) lineEdit()->setText(ToQt(text));
  }

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case CB_GETCOUNT:
        result = count();
        return true;
      case CB_FINDSTRING:
        result = Find(static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), false);
        return true;
      default:
        return false;
    }
  }

  CString ItemText(int index) const { return FromQt(itemText(index)); }
  bool Valid(int index) const { return index >= 0 && index < count(); }

  int Add(const CString& text) {
    // With CBS_SORT this is a binary search: for items a, b, d and the text "B", the search passes
    // the equal b and returns position 2.
    int index = sorted_ ? SortedInsertPosition(count(), text, [this](int i) { return ItemText(i); }) : count();
    return Insert(index, text);
  }
  int Insert(int index, const CString& text) {
    // A negative index means the end; an index past the end fails, while an index equal to count
    // still appends.
    if (index < 0) index = count();
    if (index > count()) return CB_ERR;
    // Adding items selects nothing; an editable combo keeps its typed text.
    int selected = currentIndex();
    QString typed = isEditable() ? lineEdit()->text() : QString();
    insertItem(index, ToQt(text));
    // Qt may make the new item current; a former lack of selection is put back.
    if (selected < 0) setCurrentIndex(-1);
    if (isEditable()) lineEdit()->setText(typed);
    return index;
  }
  int Find(int start_after, const CString& text, bool exact) const {
    return FindListText(count(), start_after, text, exact, [this](int i) { return ItemText(i); });
  }

 private:
  bool sorted_;
};

ComboWidget* Combo(const CWnd* wnd) { return dynamic_cast<ComboWidget*>(wnd->GetWidget()); }

}  // namespace

QWidget* CreateComboWidget(DWORD style, QWidget* parent) { return new ComboWidget(style, parent); }

void PlaceComboWidget(QWidget* widget, const QRect& place) {
  auto* combo = qobject_cast<QComboBox*>(widget);
  if (!combo) return;
  const int closed = combo->sizeHint().height();
  const int row = combo->fontMetrics().height() + 2;
  // The list rows come from the height left under the closed box: a place 120 high, a box 24 high
  // and rows of 16 give (120-24)/16 = 6, and never fewer than 1.
  combo->setMaxVisibleItems(std::max(1, (place.height() - closed) / row));
  combo->setGeometry(place.x(), place.y(), place.width(), closed);
}

}  // namespace vrel::ui

using vrel::ui::Combo;

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::ComboBox, "", style, rect, parent, id);
}

int CComboBox::AddString(LPCTSTR text) {
  auto* combo = Combo(this);
  return combo ? combo->Add(text) : CB_ERR;
}

int CComboBox::InsertString(int index, LPCTSTR text) {
  auto* combo = Combo(this);
  return combo ? combo->Insert(index, text) : CB_ERR;
}

int CComboBox::DeleteString(UINT index) {
  auto* combo = Combo(this);
  if (!combo || !combo->Valid(static_cast<int>(index))) return CB_ERR;
  // Deleting the selected item leaves nothing selected rather than a neighbour.
  bool selected = combo->currentIndex() == static_cast<int>(index);
  combo->removeItem(static_cast<int>(index));
  if (selected) combo->setCurrentIndex(-1);
  return combo->count();
}

void CComboBox::ResetContent() {
  if (auto* combo = Combo(this)) combo->clear();
}

int CComboBox::GetCount() const {
  auto* combo = Combo(this);
  return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  auto* combo = Combo(this);
  return combo ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  auto* combo = Combo(this);
  if (!combo) return CB_ERR;
  // An out-of-range index, -1 included, clears the selection and reports CB_ERR.
  if (!combo->Valid(index)) {
    combo->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

void CComboBox::GetLBText(int index, CString& text) const {
  auto* combo = Combo(this);
  text = combo && combo->Valid(index) ? combo->ItemText(index) : CString();
}

int CComboBox::GetLBTextLen(int index) const {
  auto* combo = Combo(this);
  return combo && combo->Valid(index) ? combo->ItemText(index).GetLength() : CB_ERR;
}

int CComboBox::FindString(int start_after, LPCTSTR text) const {
  auto* combo = Combo(this);
  return combo ? combo->Find(start_after, text, false) : CB_ERR;
}

int CComboBox::FindStringExact(int start_after, LPCTSTR text) const {
  auto* combo = Combo(this);
  return combo ? combo->Find(start_after, text, true) : CB_ERR;
}

int CComboBox::SelectString(int start_after, LPCTSTR text) {
  int index = FindString(start_after, text);
  // Uses prefix matching that wraps past the end, then selects without notifying the parent.
  return index == CB_ERR ? CB_ERR : SetCurSel(index);
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  auto* combo = Combo(this);
  if (!combo || !combo->Valid(index)) return CB_ERR;
  // The data is stored as a quintptr in Qt's item data, so pointers from SetItemDataPtr come back
  // unchanged.
  combo->setItemData(index, QVariant::fromValue<quintptr>(data));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  auto* combo = Combo(this);
  // A bad index gives CB_ERR converted to DWORD_PTR.
  if (!combo || !combo->Valid(index)) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(combo->itemData(index).value<quintptr>());
}
