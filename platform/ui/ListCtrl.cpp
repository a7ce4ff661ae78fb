#include "platform/ui/ListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstring>
#include <utility>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// What column 0 of a row keeps besides its text.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;  // LVIS_DROPHILITED; the selection keeps the rest
constexpr int kDataRole = Qt::UserRole + 3;
constexpr int kKeyRole = Qt::UserRole + 4;
constexpr int kDefaultColumnWidth = 100;

}  // namespace

namespace vrel::ui {

namespace {

class ListCtrlWidget;

// The items of the list; pictures come from the image list of the current mode and a
// drop-highlighted item is drawn in the highlight colours.
class ListModel : public QStandardItemModel {
 public:
  explicit ListModel(ListCtrlWidget& owner) : owner_(owner) {}
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ListCtrlWidget& owner_;
};

// What a view of the list reports once it has handled an event.
class ListEvents {
 public:
  virtual ~ListEvents() = default;
  virtual void MouseUp(QAbstractItemView* view, QMouseEvent* event) = 0;
  virtual void DoubleClick(QAbstractItemView* view, QMouseEvent* event) = 0;
  virtual void KeyDown(QKeyEvent* event) = 0;
};

// A Qt view that tells the list of mouse events after handling them (so that the
// selection is already set) and of keys before.
template <class Base>
class ReportingView : public Base {
 public:
  ReportingView(ListEvents& events, QWidget* parent) : Base(parent), events_(events) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    after_double_click_ = false;
    Base::mousePressEvent(event);
  }
  // The release that ends a double click is no click of its own.
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    if (std::exchange(after_double_click_, false)) return;
    events_.MouseUp(this, event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Base::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    after_double_click_ = true;
    events_.DoubleClick(this, event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    events_.KeyDown(event);
    Base::keyPressEvent(event);
  }

 public:
  // The width the cell's text and picture take in this view.
  int CellWidth(const QModelIndex& cell) const {
    QStyleOptionViewItem option;
    this->initViewItemOption(&option);
    return this->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
  }

 private:
  ListEvents& events_;
  bool after_double_click_ = false;
};

// A list view: one model shown by a list view (icon, small icon and list modes) or a
// tree view with columns (report mode), which share one selection.
class ListCtrlWidget : public QWidget, public WindowClass, public QuietControl, public ListEvents {
 public:
  explicit ListCtrlWidget(DWORD style) : model_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ReportingView<QListView>(*this, this);
    report_ = new ReportingView<QTreeView>(*this, this);
    report_->setRootIsDecorated(false);
    report_->setItemsExpandable(false);
    report_->setUniformRowHeights(true);
    report_->header()->setStretchLastSection(false);
    model_.setColumnCount(1);
    list_->setModel(&model_);
    report_->setModel(&model_);
    report_->setSelectionModel(list_->selectionModel());
    for (QAbstractItemView* view : Views()) {
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      layout->addWidget(view);
    }
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { FitColumns(first, last, 0, ColumnCount() - 1); });
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      FitColumns(from.row(), to.row(), from.column(), to.column());
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& on, const QItemSelection& off) { OnSelectionChanged(on, off); });
    ApplyStyle(style);
  }

  CString Text() const override { return CString(); }
  void SetText(const CString&) override {}

  void ApplyStyle(DWORD style) override {
    const DWORD mode = style & LVS_TYPEMASK;
    const auto selection = (style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection;
    for (QAbstractItemView* view : Views()) view->setSelectionMode(selection);
    mode_ = mode;
    if (mode == LVS_ICON) {
      list_->setViewMode(QListView::IconMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setIconSize(QSize(32, 32));
      list_->setGridSize(QSize(76, 60));
      list_->setMovement(QListView::Static);
    } else if (mode != LVS_REPORT) {
      list_->setViewMode(QListView::ListMode);
      list_->setFlow(mode == LVS_SMALLICON ? QListView::LeftToRight : QListView::TopToBottom);
      list_->setIconSize(QSize(16, 16));
      list_->setGridSize(mode == LVS_SMALLICON ? QSize(120, 20) : QSize());
    }
    list_->setWrapping(mode != LVS_REPORT);
    list_->setResizeMode(QListView::Adjust);
    list_->setVisible(mode != LVS_REPORT);
    report_->setVisible(mode == LVS_REPORT);
    report_->setIconSize(QSize(16, 16));
    Refresh();
  }

  DWORD Mode() const { return mode_; }
  QAbstractItemView* CurrentView() const {
    return mode_ == LVS_REPORT ? static_cast<QAbstractItemView*>(report_) : list_;
  }
  std::vector<QAbstractItemView*> Views() const { return {list_, report_}; }

  const CImageList* ImagesOfMode() const { return mode_ == LVS_ICON ? normal_ : small_; }
  CImageList*& Images(int kind) { return kind == LVSIL_NORMAL ? normal_ : small_; }

  // Items.
  int Count() const { return model_.rowCount(); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  QStandardItem* Item(int index, int column = 0) const { return model_.item(index, column); }

  int Insert(int index, const CString& text, int image, UINT state, LPARAM data) {
    if (index < 0) return -1;
    Scope quiet(*this);
    index = std::min(index, Count());
    QList<QStandardItem*> row;
    const int columns = std::max(1, model_.columnCount());
    for (int column = 0; column < columns; ++column) {
      auto* cell = new QStandardItem;
      cell->setEditable(false);
      row.append(cell);
    }
    row[0]->setText(ToQt(text));
    row[0]->setData(image, kImageRole);
    row[0]->setData(static_cast<uint>(state & LVIS_DROPHILITED), kStateRole);
    row[0]->setData(QVariant::fromValue<qintptr>(data), kDataRole);
    model_.insertRow(index, row);
    ApplySelection(index, state, LVIS_SELECTED | LVIS_FOCUSED);
    return index;
  }

  void RemoveRow(int index) {
    Scope quiet(*this);
    model_.removeRow(index);
  }

  void RemoveAll() {
    Scope quiet(*this);
    model_.removeRows(0, model_.rowCount());
  }

  UINT State(int index) const {
    if (!Valid(index)) return 0;
    const QModelIndex cell = model_.index(index, 0);
    UINT state = Item(index)->data(kStateRole).toUInt();
    if (list_->selectionModel()->isSelected(cell)) state |= LVIS_SELECTED;
    if (list_->selectionModel()->currentIndex().row() == index && list_->selectionModel()->currentIndex().isValid()) {
      state |= LVIS_FOCUSED;
    }
    return state;
  }

  // Sets the states of mask and tells the parent about every item that changed.
  void SetState(int index, UINT state, UINT mask) {
    UINT old_state = State(index);
    {
      Scope quiet(*this);
      ApplySelection(index, state, mask);
      if (mask & LVIS_DROPHILITED) {
        UINT kept = Item(index)->data(kStateRole).toUInt() & ~LVIS_DROPHILITED;
        Item(index)->setData(kept | (state & LVIS_DROPHILITED), kStateRole);
      }
    }
    NotifyIfChanged(index, old_state);
  }

  void AddColumn(int column, const CString& heading, int format, int width) {
    Scope quiet(*this);
    column = std::clamp(column, 0, ColumnCount());
    // The model keeps at least the item column, with or without a heading.
    if (ColumnCount() > 0) model_.insertColumn(column);
    auto* header = new QStandardItem(ToQt(heading));
    Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                          : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    header->setTextAlignment(align | Qt::AlignVCenter);
    model_.setHorizontalHeaderItem(column, header);
    headings_.insert(headings_.begin() + column, true);
    report_->setColumnWidth(column, width < 0 ? kDefaultColumnWidth : width);
    FitColumns(0, Count() - 1, column, column);
  }

  // Widens the columns so that their heading and the texts of the rows given show whole;
  // a column keeps the width it was given when that is wider, a hidden one (width 0) stays.
  void FitColumns(int first_row, int last_row, int first_column, int last_column) {
    QHeaderView* header = report_->header();
    for (int column = std::max(first_column, 0); column <= std::min(last_column, ColumnCount() - 1); ++column) {
      if (report_->columnWidth(column) == 0) continue;
      int needed = header->sectionSizeHint(column);
      for (int row = std::max(first_row, 0); row <= std::min(last_row, Count() - 1); ++row) {
        needed = std::max(needed, report_->CellWidth(model_.index(row, column)));
      }
      if (needed > report_->columnWidth(column)) report_->setColumnWidth(column, needed);
    }
  }

  bool RemoveColumn(int column) {
    if (column < 0 || column >= ColumnCount()) return false;
    Scope quiet(*this);
    headings_.erase(headings_.begin() + column);
    if (model_.columnCount() > 1) {
      model_.removeColumn(column);
    } else {
      model_.setHorizontalHeaderItem(0, new QStandardItem);
    }
    return true;
  }

  int ColumnCount() const { return static_cast<int>(headings_.size()); }
  QTreeView* Report() const { return report_; }
  QListView* List() const { return list_; }

  // Repaints every item (after a mode or image list change).
  void Refresh() {
    if (Count() > 0) Q_EMIT model_.dataChanged(model_.index(0, 0), model_.index(Count() - 1, 0));
  }

 private:
  void MouseUp(QAbstractItemView* view, QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) SendActivate(NM_CLICK, view, event);
    if (event->button() == Qt::RightButton) SendActivate(NM_RCLICK, view, event);
  }
  void DoubleClick(QAbstractItemView* view, QMouseEvent* event) override { SendActivate(NM_DBLCLK, view, event); }
  void KeyDown(QKeyEvent* event) override {
    NMLVKEYDOWN notify{};
    notify.wVKey = VirtualKeyOf(event->key());
    if (notify.wVKey != 0) Send(LVN_KEYDOWN, notify.hdr, &notify);
  }

  void ApplySelection(int index, UINT state, UINT mask) {
    QItemSelectionModel* selection = list_->selectionModel();
    const QModelIndex cell = model_.index(index, 0);
    if (mask & LVIS_SELECTED) {
      selection->select(cell, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                  QItemSelectionModel::Rows);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
      selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    }
  }

  void NotifyIfChanged(int index, UINT old_state) {
    UINT new_state = State(index);
    if (new_state == old_state) return;
    NMLISTVIEW notify{};
    notify.iItem = index;
    notify.uNewState = new_state;
    notify.uOldState = old_state;
    notify.uChanged = LVIF_STATE;
    notify.lParam = static_cast<LPARAM>(Item(index)->data(kDataRole).value<qintptr>());
    Send(LVN_ITEMCHANGED, notify.hdr, &notify);
  }

  void OnSelectionChanged(const QItemSelection& on, const QItemSelection& off) {
    if (Quiet()) return;
    std::vector<int> rows;
    for (const QItemSelection* part : {&off, &on}) {
      for (const QModelIndex& cell : part->indexes()) {
        if (cell.column() == 0) rows.push_back(cell.row());
      }
    }
    for (int row : rows) {
      if (!Valid(row)) continue;
      UINT now = State(row);
      bool selected_now = (now & LVIS_SELECTED) != 0;
      NotifyIfChanged(row, selected_now ? (now & ~LVIS_SELECTED) : (now | LVIS_SELECTED));
    }
  }

  template <class Payload>
  void Send(UINT code, NMHDR& header, Payload* payload) {
    CWnd* parent = CWnd::FromWidget(parentWidget());
    if (!parent) return;
    header = NMHDR{CWnd::HandleOf(this), static_cast<UINT_PTR>(ControlId(this)), code};
    parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(payload));
  }

  void SendActivate(UINT code, QAbstractItemView* view, QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    QModelIndex hit = view->indexAt(at);
    NMITEMACTIVATE notify{};
    notify.iItem = hit.isValid() ? hit.row() : -1;
    notify.iSubItem = hit.isValid() ? hit.column() : 0;
    QPoint client = view->viewport()->mapTo(this, at);
    notify.ptAction = POINT{client.x(), client.y()};
    Send(code, notify.hdr, &notify);
  }

  ListModel model_;
  QListView* list_ = nullptr;
  ReportingView<QTreeView>* report_ = nullptr;
  DWORD mode_ = LVS_ICON;
  CImageList* normal_ = nullptr;
  CImageList* small_ = nullptr;
  std::vector<bool> headings_;
};

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (index.column() == 0 && role == Qt::DecorationRole) {
    const CImageList* images = owner_.ImagesOfMode();
    QImage picture = images ? images->Image(QStandardItemModel::data(index, kImageRole).toInt()) : QImage();
    return picture.isNull() ? QVariant() : QVariant(QPixmap::fromImage(picture));
  }
  if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
    const bool dropped = (QStandardItemModel::data(this->index(index.row(), 0), kStateRole).toUInt() & LVIS_DROPHILITED) != 0;
    if (dropped) {
      return owner_.palette().brush(role == Qt::BackgroundRole ? QPalette::Highlight : QPalette::HighlightedText);
    }
  }
  return QStandardItemModel::data(index, role);
}

ListCtrlWidget* ListOf(const CWnd* wnd) { return dynamic_cast<ListCtrlWidget*>(wnd->GetWidget()); }

}  // namespace

QWidget* CreateListCtrlWidget(DWORD style, QWidget* parent) {
  auto* widget = new ListCtrlWidget(style);
  widget->setParent(parent);
  return widget;
}

}  // namespace vrel::ui

using vrel::ui::ListOf;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::ListCtrl, "", style, rect, parent, id);
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
  auto* list = ListOf(this);
  if (!list || (kind != LVSIL_NORMAL && kind != LVSIL_SMALL)) return nullptr;
  CImageList* previous = list->Images(kind);
  list->Images(kind) = images;
  list->Refresh();
  return previous;
}

CImageList* CListCtrl::GetImageList(int kind) const {
  auto* list = ListOf(this);
  if (!list || (kind != LVSIL_NORMAL && kind != LVSIL_SMALL)) return nullptr;
  return list->Images(kind);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
  auto* list = ListOf(this);
  if (!list || column < 0) return -1;
  column = std::min(column, list->ColumnCount());
  list->AddColumn(column, heading, format, width);
  return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
  auto* list = ListOf(this);
  return list && list->RemoveColumn(column);
}

int CListCtrl::GetColumnWidth(int column) const {
  auto* list = ListOf(this);
  return list && column >= 0 && column < list->ColumnCount() ? list->Report()->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  auto* list = ListOf(this);
  if (!list || column < 0 || column >= list->ColumnCount()) return FALSE;
  list->Report()->setColumnWidth(column, width);
  list->FitColumns(0, list->Count() - 1, column, column);
  return TRUE;
}

int CListCtrl::InsertItem(const LVITEM* item) {
  if (!item || item->iSubItem != 0) return -1;
  return InsertItem(item->mask, item->iItem, item->pszText, item->state, item->stateMask, item->iImage, item->lParam);
}

int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT state_mask, int image, LPARAM data) {
  auto* list = ListOf(this);
  if (!list) return -1;
  return list->Insert(index, (mask & LVIF_TEXT) && text ? text : "", (mask & LVIF_IMAGE) ? image : 0,
                      (mask & LVIF_STATE) ? (state & state_mask) : 0, (mask & LVIF_PARAM) ? data : 0);
}

BOOL CListCtrl::DeleteItem(int index) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  list->RemoveRow(index);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  list->RemoveAll();
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  auto* list = ListOf(this);
  return list ? list->Count() : 0;
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
  auto* list = ListOf(this);
  if (!item || !list || !list->Valid(item->iItem)) return FALSE;
  if (item->mask & LVIF_TEXT) GetItemText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
  if (item->mask & LVIF_IMAGE) item->iImage = list->Item(item->iItem)->data(kImageRole).toInt();
  if (item->mask & LVIF_STATE) item->state = list->State(item->iItem) & item->stateMask;
  if (item->mask & LVIF_PARAM) item->lParam = static_cast<LPARAM>(list->Item(item->iItem)->data(kDataRole).value<qintptr>());
  return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  auto* list = ListOf(this);
  if (!item || !list || !list->Valid(item->iItem)) return FALSE;
  if ((item->mask & LVIF_TEXT) && !SetItemText(item->iItem, item->iSubItem, item->pszText)) return FALSE;
  if (item->mask & LVIF_IMAGE) list->Item(item->iItem)->setData(item->iImage, kImageRole);
  if (item->mask & LVIF_PARAM) list->Item(item->iItem)->setData(QVariant::fromValue<qintptr>(item->lParam), kDataRole);
  if (item->mask & LVIF_STATE) list->SetState(item->iItem, item->state, item->stateMask);
  return TRUE;
}

CString CListCtrl::GetItemText(int index, int sub_item) const {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return CString();
  QStandardItem* cell = list->Item(index, sub_item);
  return cell ? vrel::ui::FromQt(cell->text()) : CString();
}

int CListCtrl::GetItemText(int index, int sub_item, LPTSTR buffer, int length) const {
  return vrel::ui::CopyToBuffer(GetItemText(index, sub_item), buffer, length);
}

BOOL CListCtrl::SetItemText(int index, int sub_item, LPCTSTR text) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index) || sub_item < 0) return FALSE;
  QStandardItem* cell = list->Item(index, sub_item);
  if (!cell) return FALSE;
  cell->setText(vrel::ui::ToQt(text));
  return TRUE;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  list->Item(index)->setData(QVariant::fromValue<qintptr>(static_cast<qintptr>(data)), kDataRole);
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return 0;
  return static_cast<DWORD_PTR>(list->Item(index)->data(kDataRole).value<qintptr>());
}

BOOL CListCtrl::SetItemKey(int index, const CString& key) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  list->Item(index)->setData(vrel::ui::ToQt(key), kKeyRole);
  return TRUE;
}

CString CListCtrl::GetItemKey(int index) const {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return CString();
  return vrel::ui::FromQt(list->Item(index)->data(kKeyRole).toString());
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  if (index == -1) {
    for (int i = 0; i < list->Count(); ++i) list->SetState(i, state, mask);
    return TRUE;
  }
  if (!list->Valid(index)) return FALSE;
  list->SetState(index, state, mask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
  auto* list = ListOf(this);
  return list ? list->State(index) & mask : 0;
}

UINT CListCtrl::GetSelectedCount() const {
  UINT count = 0;
  for (int i = 0; i < GetItemCount(); ++i) count += GetItemState(i, LVIS_SELECTED) ? 1 : 0;
  return count;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  const UINT wanted = static_cast<UINT>(flags) & (LVIS_FOCUSED | LVIS_SELECTED | LVIS_DROPHILITED);
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    if ((GetItemState(i, wanted) & wanted) == wanted) return i;
  }
  return -1;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
  const int count = GetItemCount();
  if (!find || count == 0) return -1;
  const int first = std::clamp(start + 1, 0, count);
  const int span = (find->flags & LVFI_WRAP) ? count : count - first;
  const CString text = find->psz ? find->psz : "";
  for (int n = 0; n < span; ++n) {
    const int i = (first + n) % count;
    if (find->flags & LVFI_PARAM) {
      if (static_cast<LPARAM>(GetItemData(i)) == find->lParam) return i;
      continue;
    }
    CString item = GetItemText(i, 0);
    if (find->flags & LVFI_PARTIAL) item = item.Left(text.GetLength());
    if (item.CompareNoCase(text) == 0) return i;
  }
  return -1;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  auto* list = ListOf(this);
  if (!rect || !list || !list->Valid(index)) return FALSE;
  QAbstractItemView* view = list->CurrentView();
  QRect place = view->visualRect(list->Report()->model()->index(index, 0));
  if (code == LVIR_BOUNDS && list->Mode() == LVS_REPORT) {
    place.setRight(view->visualRect(list->Report()->model()->index(index, std::max(0, list->ColumnCount() - 1))).right());
  }
  place.moveTopLeft(view->viewport()->mapTo(list, place.topLeft()));
  *rect = RECT{place.left(), place.top(), place.right() + 1, place.bottom() + 1};
  return TRUE;
}

BOOL CListCtrl::GetItemPosition(int index, LPPOINT point) const {
  RECT place;
  if (!point || !GetItemRect(index, &place, LVIR_BOUNDS)) return FALSE;
  *point = POINT{place.left, place.top};
  return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  list->CurrentView()->scrollTo(list->Report()->model()->index(index, 0));
  return TRUE;
}

BOOL CListCtrl::Arrange(UINT) {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  list->List()->doItemsLayout();
  return TRUE;
}
