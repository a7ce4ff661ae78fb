/*
 * Backs CListBox with a QListWidget subclass: each CListBox method looks up that widget and
 * forwards the call, returning LB_ERR when the window has none. The widget maps list box styles to
 * Qt selection modes, keeps LBS_SORT order on Add, and reports user selections and double clicks
 * to the parent. Changes made by code run under a quiet scope, and the selection handler checks
 * Quiet(), so they send no LBN_SELCHANGE. Calls that only make sense for one selection kind
 * (SetCurSel for single, SetSel and the selection counts for multiple) fail with LB_ERR in the
 * other.
 */
#include "platform/ui/ListBox.h"

#include <QListWidget>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace vrel::ui {

namespace {

// A list box; selections the user makes send LBN_SELCHANGE, double clicks LBN_DBLCLK.
class ListBoxWidget : public QListWidget, public WindowClass, public QuietControl {
 public:
  ListBoxWidget(DWORD style, QWidget* parent) : QListWidget(parent), sorted_((style & LBS_SORT) != 0) {
    // LBS_EXTENDEDSEL wins when both multiple-selection styles are set.
    setSelectionMode((style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                     : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
      if (!Quiet()) NotifyParent(this, LBN_SELCHANGE);
    });
    // Double clicks are reported even inside a quiet scope.
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { NotifyParent(this, LBN_DBLCLK); });
  }

  CString Text() const override {
    int index = CurSel();
    // With no current item the text is empty.
    return index < 0 ? CString() : ItemText(index);
  }
  void SetText(const CString&) override {}

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case LB_GETCOUNT:
        result = count();
        return true;
      case LB_FINDSTRING:
        // wparam is the index to search after and lparam the text; the match is never exact, as
        // with FindString.
        result = Find(static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), false);
        return true;
      default:
        return false;
    }
  }

  bool Multiple() const { return selectionMode() != QAbstractItemView::SingleSelection; }
  bool Valid(int index) const { return index >= 0 && index < count(); }
  CString ItemText(int index) const { return FromQt(item(index)->text()); }

  int CurSel() const {
    // In multiple selection this is the focused row, which Qt gives as -1 when there is none,
    // whether or not that row is selected.
    if (Multiple()) return currentRow();
    QList<QListWidgetItem*> selected = selectedItems();
    // With several selected, the first in Qt's selection order is taken.
    return selected.isEmpty() ? LB_ERR : row(selected.front());
  }
  int SetCurSel(int index) {
    Scope quiet(*this);
    // The selection is cleared before the index is checked, so SetCurSel(-1) leaves nothing
    // selected and still returns LB_ERR.
    clearSelection();
    if (!Valid(index)) return LB_ERR;
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
  }
  int SetSel(int index, bool select) {
    Scope quiet(*this);
    // -1 applies select to every item, as in the Windows call.
    if (index == -1) {
      for (int i = 0; i < count(); ++i) item(i)->setSelected(select);
      return 0;
    }
    if (!Valid(index)) return LB_ERR;
    item(index)->setSelected(select);
    return 0;
  }
  int Add(const CString& text) {
    // With LBS_SORT the position comes from SortedInsertPosition over the current item texts;
    // otherwise the item goes to the end.
    int index = sorted_ ? SortedInsertPosition(count(), text, [this](int i) { return ItemText(i); }) : count();
    return Insert(index, text);
  }
  int Insert(int index, const CString& text) {
    // A negative index appends, an index equal to count also appends, and one beyond count fails
    // without inserting.
    if (index < 0) index = count();
    if (index > count()) return LB_ERR;
    Scope quiet(*this);
    insertItem(index, ToQt(text));
    return index;
  }
  int Delete(int index) {
    if (!Valid(index)) return LB_ERR;
    Scope quiet(*this);
    // The items selected before stay selected, and no other.
    QList<QListWidgetItem*> selected = selectedItems();
    QListWidgetItem* gone = takeItem(index);
    // The taken item is dropped from the saved list before it is deleted, so no freed item is
    // selected again below.
    selected.removeAll(gone);
    delete gone;
    clearSelection();
    for (QListWidgetItem* kept : selected) kept->setSelected(true);
    // Returns the number of items left.
    return count();
  }
  void Reset() {
    Scope quiet(*this);
    clear();
  }
  int Find(int start_after, const CString& text, bool exact) const {
    return FindListText(count(), start_after, text, exact, [this](int i) { return ItemText(i); });
  }

 private:
  bool sorted_;
};

// Null when the window has no widget or its widget is no list box, which every CListBox method
// below checks.
ListBoxWidget* List(const CWnd* wnd) { return dynamic_cast<ListBoxWidget*>(wnd->GetWidget()); }

}  // namespace

QWidget* CreateListBoxWidget(DWORD style, QWidget* parent) { return new ListBoxWidget(style, parent); }

}  // namespace vrel::ui

using vrel::ui::List;

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::ListBox, "", style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
  auto* list = List(this);
  return list ? list->Add(text) : LB_ERR;
}

int CListBox::InsertString(int index, LPCTSTR text) {
  auto* list = List(this);
  return list ? list->Insert(index, text) : LB_ERR;
}

int CListBox::DeleteString(UINT index) {
  auto* list = List(this);
  return list ? list->Delete(static_cast<int>(index)) : LB_ERR;
}

void CListBox::ResetContent() {
  if (auto* list = List(this)) list->Reset();
}

int CListBox::GetCount() const {
  auto* list = List(this);
  return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  auto* list = List(this);
  return list ? list->CurSel() : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  auto* list = List(this);
  // In multiple selection SetCurSel is refused, and the selection is left as it is.
  return list && !list->Multiple() ? list->SetCurSel(index) : LB_ERR;
}

int CListBox::GetSel(int index) const {
  auto* list = List(this);
  if (!list || !list->Valid(index)) return LB_ERR;
  // 1 for selected, 0 for not, whatever the selection mode.
  return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
  auto* list = List(this);
  return list && list->Multiple() ? list->SetSel(index, select != FALSE) : LB_ERR;
}

int CListBox::GetSelCount() const {
  auto* list = List(this);
  // Single-selection lists answer LB_ERR rather than 0 or 1.
  return list && list->Multiple() ? static_cast<int>(list->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int max_items, int* items) const {
  auto* list = List(this);
  if (!list || !list->Multiple() || !items) return LB_ERR;
  int found = 0;
  // Fills items in ascending index order and stops at max_items; a max_items of 0 or less gives 0
  // and writes nothing.
  for (int i = 0; i < list->count() && found < max_items; ++i) {
    if (list->item(i)->isSelected()) items[found++] = i;
  }
  return found;
}

void CListBox::GetText(int index, CString& text) const {
  auto* list = List(this);
  // An invalid index gives an empty string rather than an error.
  text = list && list->Valid(index) ? list->ItemText(index) : CString();
}

int CListBox::GetTextLen(int index) const {
  auto* list = List(this);
  return list && list->Valid(index) ? list->ItemText(index).GetLength() : LB_ERR;
}

int CListBox::FindString(int start_after, LPCTSTR text) const {
  auto* list = List(this);
  return list ? list->Find(start_after, text, false) : LB_ERR;
}

int CListBox::FindStringExact(int start_after, LPCTSTR text) const {
  auto* list = List(this);
  return list ? list->Find(start_after, text, true) : LB_ERR;
}

int CListBox::SelectString(int start_after, LPCTSTR text) {
  // Uses the prefix search, so in a multiple-selection list this always ends in LB_ERR from
  // SetCurSel.
  int index = FindString(start_after, text);
  return index == LB_ERR ? LB_ERR : SetCurSel(index);
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  auto* list = List(this);
  if (!list || !list->Valid(index)) return LB_ERR;
  // The value is stored under Qt::UserRole, which GetItemData reads back.
  list->item(index)->setData(Qt::UserRole, QVariant::fromValue<quintptr>(data));
  return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  auto* list = List(this);
  // LB_ERR cast to DWORD_PTR comes back for a bad index; it cannot be told apart from data that
  // holds the same value.
  if (!list || !list->Valid(index)) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(list->item(index)->data(Qt::UserRole).value<quintptr>());
}
