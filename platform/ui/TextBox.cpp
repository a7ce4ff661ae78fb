#include "platform/ui/TextBox.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/ui/WindowPlacement.h"

namespace vrel::ui {

namespace {

// Lays the line of block out as the view does, its rows at most width wide.
class BlockRows {
 public:
  BlockRows(const QTextBlock& block, const QTextDocument& document, qreal width)
      : layout_(block.text(), document.defaultFont()), width_(width) {
    layout_.setTextOption(document.defaultTextOption());
    layout_.beginLayout();
  }
  ~BlockRows() { layout_.endLayout(); }
  BlockRows(const BlockRows&) = delete;
  BlockRows& operator=(const BlockRows&) = delete;

  // The next row, or an invalid one past the end.
  QTextLine Next() {
    QTextLine row = layout_.createLine();
    if (!row.isValid()) return row;
    row.setLeadingIncluded(true);
    row.setLineWidth(width_);
    return row;
  }

 private:
  QTextLayout layout_;
  qreal width_;
};

// The width of the widest line of document, or room once a line is wider (it wraps): a line
// is laid out only up to its first row.
qreal WidestLine(const QTextDocument& document, qreal room) {
  qreal widest = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    BlockRows rows(block, document, room);
    const QTextLine first = rows.Next();
    if (first.textLength() < block.text().size()) return room;
    widest = std::max(widest, first.naturalTextWidth());
  }
  return widest;
}

// The height of document's rows at width, or a height past limit once they pass it.
qreal RowsHeight(const QTextDocument& document, qreal width, qreal limit) {
  qreal height = 0;
  for (QTextBlock block = document.begin(); block.isValid() && height <= limit; block = block.next()) {
    BlockRows rows(block, document, width);
    for (QTextLine row = rows.Next(); row.isValid() && height <= limit; row = rows.Next()) height += row.height();
  }
  return height;
}

QSize Extent(const QMargins& frame) { return QSize(0, 0).grownBy(frame); }

}  // namespace

TextBox::TextBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(icon, title, QString(), NoButton, owner),
      label_(findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))),
      text_(new QPlainTextEdit(this)) {
  text_->setFont(label_->font());
  text_->setReadOnly(true);
  text_->setFocusPolicy(Qt::NoFocus);
  text_->setFrameShape(QFrame::NoFrame);
  text_->viewport()->setAutoFillBackground(false);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->setUndoRedoEnabled(false);
  text_->setPlainText(text);
  label_->hide();
  HoldSize();
}

// The message box sizes itself at each layout request, to at most 1000 px on a wide screen:
// the box keeps the size it was fitted to.
bool TextBox::event(QEvent* event) {
  if (event->type() != QEvent::LayoutRequest) return QMessageBox::event(event);
  const bool handled = QDialog::event(event);
  HoldSize();
  return handled;
}

// Fitted before it is shown: the view lays its text out once, at the width it keeps.
void TextBox::setVisible(bool visible) {
  if (visible && widest_ < 0) Fit(CountedFrame(*this));
  QMessageBox::setVisible(visible);
}

void TextBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  HoldSize();
  windowHandle()->installEventFilter(this);
}

// A change of style lays the message box out afresh, with its label in the text's place.
void TextBox::changeEvent(QEvent* event) {
  QMessageBox::changeEvent(event);
  if (event->type() == QEvent::StyleChange) HoldSize();
}

// Once the box is on the screen, the window manager has framed it.
bool TextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    watched->removeEventFilter(this);
    FitFrame(windowHandle()->frameMargins());
  }
  return QMessageBox::eventFilter(watched, event);
}

// Fitted again if the real frame is larger than the one counted, and placed again if it differs.
void TextBox::FitFrame(const QMargins& frame) {
  if (frame == fitted_frame_) return;
  const QSize real = Extent(frame);
  const QSize counted = Extent(fitted_frame_);
  if (real.width() > counted.width() || real.height() > counted.height()) Fit(frame);
  CentreOnOwner(*this);
}

// The view's text in rows that leave the box, with frame, within 2/3 of the screen's width,
// and scrolling when the box would be taller than the screen; the box holds that and its
// buttons.
void TextBox::Fit(const QMargins& frame) {
  fitted_frame_ = frame;
  const QRect area = PlacementArea(*this);
  const QSize room = QSize(area.width() * 2 / 3, area.height()).shrunkBy(frame);
  // What the box takes besides its text: margins, icon, buttons (whose own layouts are only
  // requested while the box is hidden).
  for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (part->layout()) part->layout()->activate();
  }
  text_->setFixedSize(room.expandedTo(QSize(0, 0)));
  const QSize text_room = room - (layout()->totalMinimumSize() - text_->size());
  const QTextDocument& document = *text_->document();
  // The view's text lies within its document's margins; it scrolls once its rows reach the
  // last line of pixels above them.
  const qreal margins = 2 * document.documentMargin();
  const qreal widest_room = std::max<qreal>(text_room.width() - margins, 1);
  const qreal height_room = text_room.height() - margins - 1;
  if (widest_ < 0) widest_ = WidestLine(document, widest_room);
  qreal width = std::min(widest_, widest_room);
  const qreal height = RowsHeight(document, width, height_room);
  const bool scrolls = height > height_room;
  const int bar = scrolls ? text_->verticalScrollBar()->sizeHint().width() : 0;
  if (scrolls) width = std::min(widest_, std::max<qreal>(widest_room - bar, 1));
  text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  text_->setFixedSize(static_cast<int>(std::ceil(width + margins)) + bar,
                      scrolls ? text_room.height() : static_cast<int>(std::ceil(height + margins)) + 1);
  HoldSize();
}

// The view in the label's place (a style change lays the message box out afresh), and the box
// as large as its layout.
void TextBox::HoldSize() {
  if (layout()->indexOf(text_) < 0) delete layout()->replaceWidget(label_, text_);
  setFixedSize(layout()->totalMinimumSize());
}

}  // namespace vrel::ui
