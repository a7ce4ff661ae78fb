/*
 * Implements CListCtrl, the list view, on Qt. One table model holds the rows (a text for each
 * column, image index, drop-highlight bit, data, key) and the column headings. A QListView for the
 * icon, small icon and list modes and a QTreeView for report mode show that model, share one
 * selection model, and only one of them is visible at a time. The views report mouse, key and
 * paint events through ListEvents to ListCtrlWidget, which sends WM_NOTIFY codes to the parent
 * window. Report columns widen to fit their texts, and fits after text changes are deferred by
 * marking rows until a paint, a width read or the event loop. CListCtrl methods look up the widget
 * and forward to it, failing softly when it is missing.
 */
#include "platform/ui/ListCtrl.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// The width a column gets when InsertColumn is given a negative width.
constexpr int kDefaultColumnWidth = 100;

}  // namespace

namespace vrel::ui {

namespace {

// ListModel keeps a reference to the widget and calls it from data(), whose body therefore comes
// after the widget's definition.
class ListCtrlWidget;

// The items of the list, a row each, under the headings of its columns (at least the item
// column, with or without a heading). Pictures come from the image list of the current
// mode; a drop-highlighted row is drawn in the highlight colours.
class ListModel : public QAbstractTableModel {
 public:
  struct Row {
    // InsertRow and the column calls keep this vector as long as the heading list, so texts[c]
    // always exists for a valid column c.
    std::vector<QString> texts;  // one a column
    int image = 0;
    UINT state = 0;  // LVIS_DROPHILITED; the selection keeps the others
    LPARAM data = 0;
    CString key;
  };

  // The owner supplies the image list of the current mode and the palette for drop highlighting.
  explicit ListModel(ListCtrlWidget& owner) : owner_(owner) {}

  // The model is a flat table: any valid parent has no rows and no columns.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // No ItemIsEditable, so the views never start an edit.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
  }

  // The item and data of a row; changes to them through here reach no view.
  Row& At(int row) { return rows_[static_cast<std::size_t>(row)]; }
  // At does no bounds check; every caller tests Valid first.
  const Row& At(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  // A row gets a text for every column.
  void InsertRow(int at, Row row) {
    // Missing texts become empty strings, and extra ones are cut off; for example, one text going
    // into 3 columns gains two empty texts.
    row.texts.resize(headings_.size());
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
  }
  void RemoveRows(int first, int count) {
    // DeleteAllItems on an empty list arrives here with count 0, which would otherwise give an
    // invalid range to beginRemoveRows.
    if (count <= 0) return;
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    endRemoveRows();
  }
  void SetText(int row, int column, const QString& text) {
    At(row).texts[static_cast<std::size_t>(column)] = text;
    Changed(row, column, column);
  }
  void SetImage(int row, int image) {
    At(row).image = image;
    // Only column 0 shows a picture, so only that cell is repainted.
    Changed(row, 0, 0);
  }
  // Every column takes the colours of the state.
  void SetDropState(int row, UINT state) {
    At(row).state = state;
    // Every column is repainted because data() colours the whole row for the drop state.
    Changed(row, 0, columnCount() - 1);
  }
  // The pictures of every row drawn again.
  void ChangedPictures() {
    // Only column 0 has pictures; an empty model emits nothing.
    if (!rows_.empty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
  }

  void InsertColumn(int at, const QString& heading, Qt::Alignment align) {
    beginInsertColumns(QModelIndex(), at, at);
    headings_.insert(headings_.begin() + at, Heading{heading, align});
    // Each row gains an empty text at the same position, so texts stay aligned with the headings.
    for (Row& row : rows_) row.texts.insert(row.texts.begin() + at, QString());
    endInsertColumns();
  }
  void SetHeading(int column, const QString& heading, Qt::Alignment align) {
    // Replaces the heading without changing the column count, for the item column that always
    // exists.
    headings_[static_cast<std::size_t>(column)] = Heading{heading, align};
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
  }
  void RemoveColumn(int column) {
    beginRemoveColumns(QModelIndex(), column, column);
    headings_.erase(headings_.begin() + column);
    for (Row& row : rows_) row.texts.erase(row.texts.begin() + column);
    endRemoveColumns();
  }

 private:
  struct Heading {
    QString text;
    Qt::Alignment align;
  };

  void Changed(int row, int first_column, int last_column) {
    Q_EMIT dataChanged(index(row, first_column), index(row, last_column));
  }

  ListCtrlWidget& owner_;
  // The model starts with one unnamed heading, so there is an item column (column count 1) before
  // any InsertColumn.
  std::vector<Heading> headings_ = std::vector<Heading>(1);
  std::vector<Row> rows_;
};

// What a view of the list reports of its events: mouse events once handled, keys and
// paints before.
class ListEvents {
 public:
  virtual ~ListEvents() = default;
  virtual void MouseUp(QAbstractItemView* view, QMouseEvent* event) = 0;
  virtual void DoubleClick(QAbstractItemView* view, QMouseEvent* event) = 0;
  virtual void KeyDown(QKeyEvent* event) = 0;
  virtual void BeforePaint() = 0;
};

// A Qt view that tells the list of mouse events after handling them (so that the
// selection is already set) and of keys before.
template <class Base>
class ReportingView : public Base {
 public:
  ReportingView(ListEvents& events, QWidget* parent) : Base(parent), events_(events) {}

 protected:
  // A new press clears the flag, so the next release counts as a click again.
  void mousePressEvent(QMouseEvent* event) override {
    after_double_click_ = false;
    Base::mousePressEvent(event);
  }
  // The release that ends a double click is no click of its own.
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    // exchange reads and clears the flag, so only the one release right after a double click is
    // skipped.
    if (std::exchange(after_double_click_, false)) return;
    events_.MouseUp(this, event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Base::mouseDoubleClickEvent(event);
    // Right double clicks send nothing here, and their release is still reported as a right click.
    if (event->button() != Qt::LeftButton) return;
    after_double_click_ = true;
    events_.DoubleClick(this, event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The parent sees LVN_KEYDOWN before Qt moves the selection or the current item.
    events_.KeyDown(event);
    Base::keyPressEvent(event);
  }
  bool viewportEvent(QEvent* event) override {
    // Paints of the viewport run any pending column fit before the view draws.
    if (event->type() == QEvent::Paint) events_.BeforePaint();
    return Base::viewportEvent(event);
  }

 public:
  // The options this view lays its cells out with.
  QStyleOptionViewItem CellOption() const {
    QStyleOptionViewItem option;
    // this-> is needed because initViewItemOption belongs to the dependent base.
    this->initViewItemOption(&option);
    return option;
  }
  // The width the cell's text and picture take in this view, laid out with its options.
  int CellWidth(const QStyleOptionViewItem& option, const QModelIndex& cell) const {
    // The delegate is the MeasuringDelegate, so repeated measures of an identical look come from
    // its cache.
    return this->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
  }

 private:
  ListEvents& events_;
  bool after_double_click_ = false;
};

// What the size of a cell depends on: its text and picture (an icon, as the list's model
// hands them out), and how its view lays it out.
struct CellLook {
  QString text;
  // The icon's cacheKey; CImageList::Icon hands out the same QIcon for a picture each time, so
  // equal pictures give equal keys.
  qint64 picture;
  QFont font;
  QSize decoration;
  QSize grid;
  int position;
  int alignment;
  int features;
  int elide;
  const QStyle* style;

  // Hash lookups compare every field, so any change in text, picture or layout option is measured
  // afresh.
  bool operator==(const CellLook&) const = default;
};

// Declared in the same namespace as CellLook so that QHash finds it by argument-dependent lookup.
size_t qHash(const CellLook& look, size_t seed = 0) {
  return qHashMulti(seed, look.text, look.picture, look.font, look.decoration, look.grid, look.position, look.alignment,
                    look.features, look.elide, look.style);
}

// A view's delegate that measures each distinct cell look once (the text layouts of a fill
// are the slow part of showing it); at most twice as many sizes as the list has cells are
// kept.
class MeasuringDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const CellLook look{index.data(Qt::DisplayRole).toString(),
                        index.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                        option.font,
                        option.decorationSize,
                        option.rect.size(),
                        static_cast<int>(option.decorationPosition),
                        static_cast<int>(option.displayAlignment),
                        static_cast<int>(option.features),
                        static_cast<int>(option.textElideMode),
                        option.widget ? option.widget->style() : nullptr};
    if (const auto found = sizes_.constFind(look); found != sizes_.cend()) return *found;
    const QAbstractItemModel& model = *index.model();
    // For example, with 10 rows and 3 columns the cache is emptied once it holds more than 60
    // sizes, then refills from this measurement.
    if (sizes_.size() > 2 * qsizetype{model.rowCount()} * model.columnCount()) sizes_.clear();
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(look, size);
    return size;
  }

 private:
  // Mutable because sizeHint is const.
  mutable QHash<CellLook, QSize> sizes_;
};

// A list view: one model shown by a list view (icon, small icon and list modes) or a
// tree view with columns (report mode), which share one selection.
class ListCtrlWidget : public QWidget, public WindowClass, public QuietControl, public ListEvents {
 public:
  // The widget is built without a parent; CreateListCtrlWidget sets the parent afterwards.
  explicit ListCtrlWidget(DWORD style) : model_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ReportingView<QListView>(*this, this);
    report_ = new ReportingView<QTreeView>(*this, this);
    // The tree view is made to act as a flat table: no root decoration, no expanding, one row
    // height.
    report_->setRootIsDecorated(false);
    report_->setItemsExpandable(false);
    report_->setUniformRowHeights(true);
    // Columns keep the widths set or fitted instead of the last one taking the spare space.
    report_->header()->setStretchLastSection(false);
    list_->setModel(&model_);
    report_->setModel(&model_);
    // Both views use the list view's selection model, so the selection and current item survive
    // mode switches, and State and ApplySelection read from list_ alone.
    report_->setSelectionModel(list_->selectionModel());
    for (QAbstractItemView* view : Views()) {
      // Each delegate is parented to its view and is destroyed with it.
      view->setItemDelegate(new MeasuringDelegate(view));
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      layout->addWidget(view);
    }
    // Inserts, removals and text changes update the range of rows waiting for a column fit.
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MarkInserted(first, last); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int) { MarkRemoved(first); });
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { Mark(from.row(), to.row()); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& on, const QItemSelection& off) { OnSelectionChanged(on, off); });
    // ApplyStyle comes last because it uses both views and the model.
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
    // Icon mode lays items out on a 76 x 60 grid left to right with 32 pixel pictures that the
    // user cannot drag.
    if (mode == LVS_ICON) {
      list_->setViewMode(QListView::IconMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setIconSize(QSize(32, 32));
      list_->setGridSize(QSize(76, 60));
      list_->setMovement(QListView::Static);
    } else if (mode != LVS_REPORT) {
      list_->setViewMode(QListView::ListMode);
      // Small icon mode flows left to right on a 120 x 20 grid; list mode flows top to bottom with
      // no grid.
      list_->setFlow(mode == LVS_SMALLICON ? QListView::LeftToRight : QListView::TopToBottom);
      list_->setIconSize(QSize(16, 16));
      list_->setGridSize(mode == LVS_SMALLICON ? QSize(120, 20) : QSize());
    }
    list_->setWrapping(mode != LVS_REPORT);
    list_->setResizeMode(QListView::Adjust);
    list_->setVisible(mode != LVS_REPORT);
    report_->setVisible(mode == LVS_REPORT);
    report_->setIconSize(QSize(16, 16));
    // The picture source depends on the mode, so every picture is asked for again, and a switch to
    // report mode fits any pending marks.
    Refresh();
    FitIfShown();
  }

  DWORD Mode() const { return mode_; }
  QAbstractItemView* CurrentView() const {
    return mode_ == LVS_REPORT ? static_cast<QAbstractItemView*>(report_) : list_;
  }
  std::vector<QAbstractItemView*> Views() const { return {list_, report_}; }

  // Icon mode uses the normal list; list, small icon and report modes use the small one.
  const CImageList* ImagesOfMode() const { return mode_ == LVS_ICON ? normal_ : small_; }
  // Returns a reference so that SetImageList can store into it; any kind other than LVSIL_NORMAL
  // means the small list, and callers filter kinds first.
  CImageList*& Images(int kind) { return kind == LVSIL_NORMAL ? normal_ : small_; }

  // Items.
  int Count() const { return model_.rowCount(); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  ListModel& Model() { return model_; }
  const ListModel& Model() const { return model_; }

  int Insert(int index, const CString& text, int image, UINT state, LPARAM data) {
    if (index < 0) return -1;
    Scope quiet(*this);
    // Past the end clamps to it; for example, with 3 items an index of 10 inserts at 3 and returns
    // 3.
    index = std::min(index, Count());
    ListModel::Row row;
    row.texts = {ToQt(text)};
    row.image = image;
    // The model stores only the drop-highlight bit; selection and focus live in the selection
    // model.
    row.state = state & LVIS_DROPHILITED;
    row.data = data;
    model_.InsertRow(index, std::move(row));
    // A new row is neither selected nor current: only the states it is given apply.
    ApplySelection(index, state, state & (LVIS_SELECTED | LVIS_FOCUSED));
    return index;
  }

  void RemoveRows(int first, int count) {
    Scope quiet(*this);
    model_.RemoveRows(first, count);
  }

  UINT State(int index) const {
    if (!Valid(index)) return 0;
    const QModelIndex cell = model_.index(index, 0);
    // Combines the model's drop bit with selection and focus read from the shared selection model;
    // an invalid index gives 0.
    UINT state = model_.At(index).state;
    if (list_->selectionModel()->isSelected(cell)) state |= LVIS_SELECTED;
    if (list_->selectionModel()->currentIndex().row() == index && list_->selectionModel()->currentIndex().isValid()) {
      state |= LVIS_FOCUSED;
    }
    return state;
  }

  // Sets the states of mask and tells the parent about every item that changed.
  void SetState(int index, UINT state, UINT mask) {
    // The state before the change is taken first; the scope keeps OnSelectionChanged from
    // reporting, and the one comparison after the scope decides the notification for this item.
    UINT old_state = State(index);
    {
      Scope quiet(*this);
      ApplySelection(index, state, mask);
      if (mask & LVIS_DROPHILITED) {
        // Only the drop bit changes; other bits stored in the row are kept.
        const UINT kept = model_.At(index).state & ~LVIS_DROPHILITED;
        model_.SetDropState(index, kept | (state & LVIS_DROPHILITED));
      }
    }
    NotifyIfChanged(index, old_state);
  }

  void AddColumn(int column, const CString& heading, int format, int width) {
    Scope quiet(*this);
    column = std::clamp(column, 0, ColumnCount());
    // LVCFMT_RIGHT and LVCFMT_CENTER map to right and centre; any other format aligns left.
    const Qt::Alignment align = (format == LVCFMT_RIGHT    ? Qt::AlignRight
                                 : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft) |
                                Qt::AlignVCenter;
    // The model keeps at least the item column, with or without a heading.
    if (ColumnCount() > 0) {
      model_.InsertColumn(column, ToQt(heading), align);
    } else {
      model_.SetHeading(column, ToQt(heading), align);
    }
    headings_.insert(headings_.begin() + column, true);
    // A negative width takes the default 100.
    report_->setColumnWidth(column, width < 0 ? kDefaultColumnWidth : width);
    // The new column is fitted at once to its heading and the texts of every row.
    FitColumns(0, Count() - 1, column, column);
  }

  // Rows whose texts changed wait for one fit of the columns: at the next paint of the
  // report, when the report is shown or its widths are read, or when control returns to
  // the event loop, whichever comes first; so a whole fill is measured once.
  void FitMarked() {
    if (!marked_) return;
    // The marks are cleared before fitting, so a fit that triggers paints does not find them
    // again.
    const Rows rows = *std::exchange(marked_, std::nullopt);
    FitColumns(rows.first, rows.last, 0, ColumnCount() - 1);
  }
  // Only the report shows columns; in the other modes the marks wait for it.
  void FitIfShown() {
    if (mode_ == LVS_REPORT) FitMarked();
  }

  // Widens the columns so that their heading and the texts of the rows given show whole;
  // a column keeps the width it was given when that is wider, a hidden one (width 0) stays.
  void FitColumns(int first_row, int last_row, int first_column, int last_column) {
    QHeaderView* header = report_->header();
    const QStyleOptionViewItem option = report_->CellOption();
    // Rows and columns are clamped to the current counts; a range left over from removed rows is
    // cut to Count() - 1, and an empty list fits to the heading alone.
    for (int column = std::max(first_column, 0); column <= std::min(last_column, ColumnCount() - 1); ++column) {
      if (report_->columnWidth(column) == 0) continue;
      // The heading's own size hint is the smallest width a column is fitted to.
      int needed = header->sectionSizeHint(column);
      for (int row = std::max(first_row, 0); row <= std::min(last_row, Count() - 1); ++row) {
        needed = std::max(needed, report_->CellWidth(option, model_.index(row, column)));
      }
      // Columns only ever widen here; a column set wider than its contents keeps its width.
      if (needed > report_->columnWidth(column)) report_->setColumnWidth(column, needed);
    }
  }

  // Lays out the items of the icon and list modes again; the report has nothing to arrange
  // (the list view lays out what changed meanwhile when it is shown again).
  void Arrange() {
    // doItemsLayout lays the items out at once.
    if (mode_ != LVS_REPORT) list_->doItemsLayout();
  }

  bool RemoveColumn(int column) {
    if (column < 0 || column >= ColumnCount()) return false;
    Scope quiet(*this);
    headings_.erase(headings_.begin() + column);
    // The last column is not removed from the model: its heading and alignment are cleared, the
    // item texts stay, and ColumnCount drops to 0.
    if (model_.columnCount() > 1) {
      model_.RemoveColumn(column);
    } else {
      model_.SetHeading(0, QString(), Qt::Alignment());
    }
    return true;
  }

  int ColumnCount() const { return static_cast<int>(headings_.size()); }
  QTreeView* Report() const { return report_; }
  QListView* List() const { return list_; }

  // Repaints every item (after a mode or image list change).
  void Refresh() { model_.ChangedPictures(); }

 private:
  void MouseUp(QAbstractItemView* view, QMouseEvent* event) override {
    // Middle and other buttons send nothing.
    if (event->button() == Qt::LeftButton) SendActivate(NM_CLICK, view, event);
    if (event->button() == Qt::RightButton) SendActivate(NM_RCLICK, view, event);
  }
  void DoubleClick(QAbstractItemView* view, QMouseEvent* event) override { SendActivate(NM_DBLCLK, view, event); }
  void BeforePaint() override { FitIfShown(); }
  void KeyDown(QKeyEvent* event) override {
    NMLVKEYDOWN notify{};
    // Keys VirtualKeyOf maps to 0 send no LVN_KEYDOWN.
    notify.wVKey = VirtualKeyOf(event->key());
    if (notify.wVKey != 0) Send(LVN_KEYDOWN, notify.hdr, &notify);
  }

  void ApplySelection(int index, UINT state, UINT mask) {
    QItemSelectionModel* selection = list_->selectionModel();
    const QModelIndex cell = model_.index(index, 0);
    if (mask & LVIS_SELECTED) {
      // Rows extends the change to every column of the row, which OnSelectionChanged relies on
      // when it keeps only column 0.
      selection->select(cell, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                  QItemSelectionModel::Rows);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
      // NoUpdate moves the current item without touching the selection.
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
    // The notification carries the row's stored data as lParam.
    notify.lParam = model_.At(index).data;
    Send(LVN_ITEMCHANGED, notify.hdr, &notify);
  }

  void OnSelectionChanged(const QItemSelection& on, const QItemSelection& off) {
    // Changes made by the control's own calls are reported by NotifyIfChanged, or not at all.
    if (Quiet()) return;
    std::vector<int> rows;
    for (const QItemSelection* part : {&off, &on}) {
      for (const QModelIndex& cell : part->indexes()) {
        // Only column 0 is kept, so each row appears once per part; deselected rows come first,
        // then selected ones.
        if (cell.column() == 0) rows.push_back(cell.row());
      }
    }
    for (int row : rows) {
      // Rows being removed can appear in the deselected part after they are gone.
      if (!Valid(row)) continue;
      UINT now = State(row);
      bool selected_now = (now & LVIS_SELECTED) != 0;
      // The old state is rebuilt by flipping the selected bit; for example, a row just selected
      // reports an old state without LVIS_SELECTED and a new one with it.
      NotifyIfChanged(row, selected_now ? (now & ~LVIS_SELECTED) : (now | LVIS_SELECTED));
    }
  }

  struct Rows {
    int first;
    int last;
  };
  void Mark(int first, int last) {
    // New rows join the pending range as their union; for example, marks 5..8 plus 2..3 give 2..8.
    marked_ = marked_ ? Rows{std::min(marked_->first, first), std::max(marked_->last, last)} : Rows{first, last};
    // Only one queued fit is outstanding at a time.
    if (std::exchange(fit_posted_, true)) return;
    // Queued so the fit runs once control returns to the event loop, after a whole fill.
    QMetaObject::invokeMethod(
        this,
        [this] {
          fit_posted_ = false;
          FitIfShown();
        },
        Qt::QueuedConnection);
  }
  // The marked rows at and after an insert move down with it.
  void MarkInserted(int first, int last) {
    // For example, marks 5..8 and rows 3..4 inserted: both ends move by 2 to 7..10, then Mark(3,
    // 4) widens this to 3..10. Marks wholly before the insert stay put.
    if (marked_ && marked_->last >= first) {
      const int moved = last - first + 1;
      if (marked_->first >= first) marked_->first += moved;
      marked_->last += moved;
    }
    Mark(first, last);
  }
  // The marked rows after a removal move up, at most to its first row.
  void MarkRemoved(int first) {
    // The end is left as it is; FitColumns clamps it to the rows that remain.
    if (marked_) marked_->first = std::min(marked_->first, first);
  }

  template <class Payload>
  void Send(UINT code, NMHDR& header, Payload* payload) {
    // With no parent window nothing is sent.
    CWnd* parent = CWnd::FromWidget(parentWidget());
    if (!parent) return;
    // The header is filled here, so callers pass only the payload and code; the control id also
    // goes in wparam.
    header = NMHDR{CWnd::HandleOf(this), static_cast<UINT_PTR>(ControlId(this)), code};
    parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(payload));
  }

  void SendActivate(UINT code, QAbstractItemView* view, QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    QModelIndex hit = view->indexAt(at);
    NMITEMACTIVATE notify{};
    // A click on empty space gives item -1 and sub item 0.
    notify.iItem = hit.isValid() ? hit.row() : -1;
    notify.iSubItem = hit.isValid() ? hit.column() : 0;
    // ptAction is in the control widget's coordinates, not the viewport's.
    QPoint client = view->viewport()->mapTo(this, at);
    notify.ptAction = POINT{client.x(), client.y()};
    Send(code, notify.hdr, &notify);
  }

  ListModel model_;
  QListView* list_ = nullptr;
  ReportingView<QTreeView>* report_ = nullptr;
  DWORD mode_ = LVS_ICON;
  // The image lists are only pointed to; the widget never deletes them.
  CImageList* normal_ = nullptr;
  CImageList* small_ = nullptr;
  // One entry per column the caller added; its size is ColumnCount, which can be 0 while the model
  // has its one column.
  std::vector<bool> headings_;
  // The rows waiting for a column fit, if any.
  std::optional<Rows> marked_;
  // True while a queued fit is pending.
  bool fit_posted_ = false;
};

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return QVariant();
  const Row& row = At(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return row.texts[static_cast<std::size_t>(index.column())];
    case Qt::DecorationRole: {
      // Pictures appear only in column 0 and only from the current mode's list; an image index
      // outside that list gives a null icon, so no decoration.
      const CImageList* images = index.column() == 0 ? owner_.ImagesOfMode() : nullptr;
      const QIcon picture = images ? images->Icon(row.image) : QIcon();
      return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      // Drop-highlighted rows use the palette's highlight colours; others use the view's defaults.
      if (!(row.state & LVIS_DROPHILITED)) return QVariant();
      return owner_.palette().brush(role == Qt::BackgroundRole ? QPalette::Highlight : QPalette::HighlightedText);
    default:
      return QVariant();
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
  const Heading& heading = headings_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return heading.text;
  // A cleared heading has no alignment, so the view's default applies.
  if (role == Qt::TextAlignmentRole && heading.align) return static_cast<int>(heading.align);
  return QVariant();
}

// Null when the window has no list control widget; every CListCtrl method checks.
ListCtrlWidget* ListOf(const CWnd* wnd) { return dynamic_cast<ListCtrlWidget*>(wnd->GetWidget()); }

}  // namespace

QWidget* CreateListCtrlWidget(DWORD style, QWidget* parent) {
  auto* widget = new ListCtrlWidget(style);
  // The parent is set after construction because the constructor takes none.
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
  // Unknown kinds change nothing and return null.
  if (!list || (kind != LVSIL_NORMAL && kind != LVSIL_SMALL)) return nullptr;
  CImageList* previous = list->Images(kind);
  list->Images(kind) = images;
  // Every picture is asked for again from the new list.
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
  // The returned index is where the column went; for example, with 2 columns InsertColumn(7, ...)
  // returns 2.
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
  if (!list || column < 0 || column >= list->ColumnCount()) return 0;
  // Pending fits run first, so the width read matches the one shown.
  list->FitMarked();
  return list->Report()->columnWidth(column);
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  auto* list = ListOf(this);
  if (!list || column < 0 || column >= list->ColumnCount()) return FALSE;
  list->Report()->setColumnWidth(column, width);
  // The width is at once widened to the contents, so setting 10 on a column whose text needs 80
  // leaves 80. A width of 0 is skipped by the fit and hides the column.
  list->FitColumns(0, list->Count() - 1, column, column);
  return TRUE;
}

int CListCtrl::InsertItem(const LVITEM* item) {
  // Only item rows can be inserted this way; sub items go through SetItem.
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
  // Fields outside mask take defaults, the state is filtered by state_mask, and a null text
  // becomes empty.
  return list->Insert(index, (mask & LVIF_TEXT) && text ? text : "", (mask & LVIF_IMAGE) ? image : 0,
                      (mask & LVIF_STATE) ? (state & state_mask) : 0, (mask & LVIF_PARAM) ? data : 0);
}

BOOL CListCtrl::DeleteItem(int index) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  list->RemoveRows(index, 1);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  list->RemoveRows(0, list->Count());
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
  if (item->mask & LVIF_IMAGE) item->iImage = list->Model().At(item->iItem).image;
  // State is masked by stateMask, so bits the caller did not ask for come back as 0.
  if (item->mask & LVIF_STATE) item->state = list->State(item->iItem) & item->stateMask;
  if (item->mask & LVIF_PARAM) item->lParam = list->Model().At(item->iItem).data;
  return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  auto* list = ListOf(this);
  if (!item || !list || !list->Valid(item->iItem)) return FALSE;
  // A failed text change returns FALSE before any other field is set.
  if ((item->mask & LVIF_TEXT) && !SetItemText(item->iItem, item->iSubItem, item->pszText)) return FALSE;
  if (item->mask & LVIF_IMAGE) list->Model().SetImage(item->iItem, item->iImage);
  // The data is stored before the state change so that LVN_ITEMCHANGED carries the new lParam.
  if (item->mask & LVIF_PARAM) list->Model().At(item->iItem).data = item->lParam;
  if (item->mask & LVIF_STATE) list->SetState(item->iItem, item->state, item->stateMask);
  return TRUE;
}

CString CListCtrl::GetItemText(int index, int sub_item) const {
  auto* list = ListOf(this);
  // Sub items range over the model's columns, of which there is always at least one.
  if (!list || !list->Valid(index) || sub_item < 0 || sub_item >= list->Model().columnCount()) return CString();
  return vrel::ui::FromQt(list->Model().At(index).texts[static_cast<std::size_t>(sub_item)]);
}

int CListCtrl::GetItemText(int index, int sub_item, LPTSTR buffer, int length) const {
  return vrel::ui::CopyToBuffer(GetItemText(index, sub_item), buffer, length);
}

BOOL CListCtrl::SetItemText(int index, int sub_item, LPCTSTR text) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index) || sub_item < 0 || sub_item >= list->Model().columnCount()) return FALSE;
  list->Model().SetText(index, sub_item, vrel::ui::ToQt(text));
  return TRUE;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  // The data is shown nowhere, so changing it through At needs no repaint.
  list->Model().At(index).data = static_cast<LPARAM>(data);
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return 0;
  return static_cast<DWORD_PTR>(list->Model().At(index).data);
}

BOOL CListCtrl::SetItemKey(int index, const CString& key) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  // The key is kept apart from the item data and shown nowhere.
  list->Model().At(index).key = key;
  return TRUE;
}

CString CListCtrl::GetItemKey(int index) const {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return CString();
  return list->Model().At(index).key;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  if (index == -1) {
    // With -1 each item is set, and reported, one after another.
    for (int i = 0; i < list->Count(); ++i) list->SetState(i, state, mask);
    return TRUE;
  }
  if (!list->Valid(index)) return FALSE;
  list->SetState(index, state, mask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
  auto* list = ListOf(this);
  // An index outside the list gives 0.
  return list ? list->State(index) & mask : 0;
}

UINT CListCtrl::GetSelectedCount() const {
  UINT count = 0;
  for (int i = 0; i < GetItemCount(); ++i) count += GetItemState(i, LVIS_SELECTED) ? 1 : 0;
  return count;
}

int CListCtrl::GetNextItem(int start, int flags) const {
  // Only the state bits of flags count; with none of them every item matches, so GetNextItem(-1,
  // 0) returns 0 when the list has items.
  const UINT wanted = static_cast<UINT>(flags) & (LVIS_FOCUSED | LVIS_SELECTED | LVIS_DROPHILITED);
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    if ((GetItemState(i, wanted) & wanted) == wanted) return i;
  }
  return -1;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const {
  const int count = GetItemCount();
  if (!find || count == 0) return -1;
  // The search starts after start; for example, with 5 items and start 3 under LVFI_WRAP it checks
  // 4, 0, 1, 2 and 3. Without wrap it stops at the end, and start -1 begins at 0.
  const int first = std::clamp(start + 1, 0, count);
  const int span = (find->flags & LVFI_WRAP) ? count : count - first;
  const CString text = find->psz ? find->psz : "";
  for (int n = 0; n < span; ++n) {
    const int i = (first + n) % count;
    // LVFI_PARAM compares only the item data and never the text.
    if (find->flags & LVFI_PARAM) {
      if (static_cast<LPARAM>(GetItemData(i)) == find->lParam) return i;
      continue;
    }
    CString item = GetItemText(i, 0);
    // A partial match compares only the prefix of the length of the text, ignoring case, so "ab"
    // finds "Abc".
    if (find->flags & LVFI_PARTIAL) item = item.Left(text.GetLength());
    if (item.CompareNoCase(text) == 0) return i;
  }
  return -1;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  auto* list = ListOf(this);
  if (!rect || !list || !list->Valid(index)) return FALSE;
  // Pending fits run first so report geometry is current.
  list->FitIfShown();
  QAbstractItemView* view = list->CurrentView();
  // Both views share this model, so the report's index serves the visible view too.
  QRect place = view->visualRect(list->Report()->model()->index(index, 0));
  // In report mode LVIR_BOUNDS stretches to the right edge of the last column; other codes and
  // modes give the item cell.
  if (code == LVIR_BOUNDS && list->Mode() == LVS_REPORT) {
    place.setRight(view->visualRect(list->Report()->model()->index(index, std::max(0, list->ColumnCount() - 1))).right());
  }
  // The rectangle is mapped to the control's coordinates; right and bottom become exclusive by
  // adding 1.
  place.moveTopLeft(view->viewport()->mapTo(list, place.topLeft()));
  *rect = RECT{place.left(), place.top(), place.right() + 1, place.bottom() + 1};
  return TRUE;
}

BOOL CListCtrl::GetItemPosition(int index, LPPOINT point) const {
  RECT place;
  // The position is the top-left corner of the item's bounds.
  if (!point || !GetItemRect(index, &place, LVIR_BOUNDS)) return FALSE;
  *point = POINT{place.left, place.top};
  return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
  auto* list = ListOf(this);
  if (!list || !list->Valid(index)) return FALSE;
  // The second argument is ignored.
  list->CurrentView()->scrollTo(list->Report()->model()->index(index, 0));
  return TRUE;
}

BOOL CListCtrl::Arrange(UINT) {
  auto* list = ListOf(this);
  if (!list) return FALSE;
  // The arrange code is ignored; report mode does nothing.
  list->Arrange();
  return TRUE;
}
