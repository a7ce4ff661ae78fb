/*
 * Collects a dialog's visible direct-child controls and checks each one three ways: against the
 * dialog's rectangle, against the size its own text needs under its font and style, and, for list
 * controls, column by column through ListColumnFaults. It then checks every pair of controls for
 * overlap. NeededSize chooses the measure by control kind. Each fault becomes one readable line
 * built from Describe and SizeText. SaveDialogPicture stands apart: it renders the dialog into a
 * PNG file.
 */
#include "tests/support/ui/DialogLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/ui/WindowClass.h"

namespace vrel::test {

namespace {

using ui::ControlKind;

// How far a group box's title stands in from each of its sides.
constexpr int kGroupTitleIndent = 8;

// The layer's controls of a dialog, in creation order.
std::vector<QWidget*> Controls(QWidget* dialog) {
  std::vector<QWidget*> controls;
  // Only direct children are taken, so the widgets inside a composite control are never checked on
  // their own.
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // isHidden is true only for a widget hidden explicitly, so controls of a dialog that has not
    // been shown yet still count.
    if (ui::KindOf(child) != ControlKind::Window && !child->isHidden()) controls.push_back(child);
  }
  return controls;
}

// Gives "control 1004" when the control has no text, and "control 1004 \"text\"" otherwise.
std::string Describe(QWidget* control) {
  std::string text = ui::WindowText(control).GetString();
  std::string name = "control " + std::to_string(ui::ControlId(control));
  return text.empty() ? name : name + " \"" + text + "\"";
}

std::string SizeText(QSize size) { return std::to_string(size.width()) + " x " + std::to_string(size.height()); }

// The text as drawn, mnemonic marks taken out.
QString DrawnText(QWidget* control) { return QString::fromLatin1(ui::WindowText(control).GetString()); }

// With a wrap width the text is laid out in a box of that width and 1 << 20 px high, so the height
// is never clipped. Without one it is measured as a single run. Qt::TextShowMnemonic makes an '&'
// mark take no width.
QSize TextSize(QWidget* control, const QString& text, int wrap_width = 0) {
  const QFontMetrics metrics(control->font());
  if (wrap_width > 0) {
    return metrics.boundingRect(QRect(0, 0, wrap_width, 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic, text).size();
  }
  return metrics.size(Qt::TextShowMnemonic, text);
}

// The smallest size that shows the control's text whole, or an empty size when the control
// shows no text of its own.
QSize NeededSize(QWidget* control) {
  const QString text = DrawnText(control);
  QStyle* style = control->style();
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
  switch (ui::KindOf(control)) {
    case ControlKind::Static: {
      auto* label = qobject_cast<QLabel*>(control);
      // Kinds that are not measured return QSize(), which is -1 x -1, so the comparison in
      // DialogLayoutFaults never flags them.
      if (text.isEmpty() || !label || !label->pixmap().isNull()) return {};
      // A word-wrapped label must hold its longest word on a line and all its lines.
      return TextSize(control, text, label->wordWrap() ? control->width() : 0);
    }
    case ControlKind::GroupBox:
      if (text.isEmpty()) return {};
      // A 60 px title needs 60 + 2 * 8 = 76 px of width.
      return TextSize(control, text) + QSize(2 * kGroupTitleIndent, 0);
    case ControlKind::PushButton: {
      const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control);
      // Example: text 50 x 14, margin 6 and frame 2 give 50 + 2 * 8 = 66 wide and 14 + 4 = 18
      // high.
      return TextSize(control, text) + QSize(2 * (margin + frame), 2 * frame);
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      const QSize hint = control->sizeHint();
      const int indicator = style->pixelMetric(ui::KindOf(control) == ControlKind::CheckBox
                                                   ? QStyle::PM_IndicatorHeight
                                                   : QStyle::PM_ExclusiveIndicatorHeight,
                                               nullptr, control);
      // The width comes from Qt's own hint, which covers the indicator and the text. The height
      // must hold the taller of the indicator and one line of text.
      return QSize(hint.width(), std::max(indicator, TextSize(control, text).height()));
    }
    case ControlKind::Edit:
      // A width of 0 means an edit's width is never flagged; only one line of text inside its
      // frame is required.
      return QSize(0, QFontMetrics(control->font()).height() + 2 * frame + 2);
    case ControlKind::ComboBox: {
      auto* combo = qobject_cast<QComboBox*>(control);
      if (!combo) return {};
      int widest = 0;
      // An empty combo box leaves widest at 0, so only the style's frame and arrow are required.
      for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, TextSize(control, combo->itemText(i)).width());
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QSize content(widest, QFontMetrics(control->font()).height());
      return style->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo);
    }
    default:
      return {};
  }
}

}  // namespace

std::vector<std::string> DialogLayoutFaults(QWidget* dialog) {
  std::vector<std::string> faults;
  const std::vector<QWidget*> controls = Controls(dialog);
  for (QWidget* control : controls) {
    const QRect place = control->geometry();
    // Direct children's geometry is in the dialog's coordinates, so it compares straight with
    // dialog->rect().
    if (!dialog->rect().contains(place)) {
      faults.push_back(Describe(control) + ": leaves the dialog (" + SizeText(dialog->size()) + " px) at " +
                       std::to_string(place.left()) + "," + std::to_string(place.top()) + " " + SizeText(place.size()));
    }
    const QSize needed = NeededSize(control);
    // A fault is reported when either side is short, even if the other side has room.
    if (needed.width() > place.width() || needed.height() > place.height()) {
      faults.push_back(Describe(control) + ": text needs " + SizeText(needed) + " px, has " + SizeText(place.size()));
    }
    if (ui::KindOf(control) == ControlKind::ListCtrl) {
      for (std::string& fault : ListColumnFaults(control)) faults.push_back(std::move(fault));
    }
  }
  // Each pair is visited once (b > a). Group boxes are skipped on both sides, so controls placed
  // inside a group box are not reported against it.
  for (std::size_t a = 0; a < controls.size(); ++a) {
    if (ui::KindOf(controls[a]) == ControlKind::GroupBox) continue;
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      if (ui::KindOf(controls[b]) == ControlKind::GroupBox) continue;
      if (controls[a]->geometry().intersects(controls[b]->geometry())) {
        faults.push_back(Describe(controls[a]) + " overlaps " + Describe(controls[b]));
      }
    }
  }
  return faults;
}

std::vector<std::string> ListColumnFaults(QWidget* control) {
  std::vector<std::string> faults;
  // Finds the first QTreeView anywhere below the control. A list without one, a hidden one or one
  // with no model yields no faults.
  auto* report = control->findChild<QTreeView*>();
  if (!report || report->isHidden() || !report->model()) return faults;
  QStyleOptionViewItem option;
  option.initFrom(report->viewport());
  option.widget = report;
  option.font = report->font();
  option.decorationSize = report->iconSize();
  const QAbstractItemModel& model = *report->model();
  // Measured afresh, whatever the list's own delegate keeps.
  const QStyledItemDelegate measure;
  for (int column = 0; column < model.columnCount(); ++column) {
    if (report->columnWidth(column) == 0) continue;  // hidden
    // The header's hint is the starting value, so a heading wider than every cell still counts.
    int needed = report->header()->sectionSizeHint(column);
    // Only top-level rows are measured, since rowCount and index use the root parent.
    for (int row = 0; row < model.rowCount(); ++row) {
      needed = std::max(needed, measure.sizeHint(option, model.index(row, column)).width());
    }
    if (needed <= report->columnWidth(column)) continue;
    const QString heading = model.headerData(column, Qt::Horizontal).toString();
    faults.push_back(Describe(control) + ": column \"" + heading.toStdString() + "\" needs " + std::to_string(needed) +
                     " px, has " + std::to_string(report->columnWidth(column)));
  }
  return faults;
}

bool SaveDialogPicture(QWidget* dialog, const std::string& path) {
  const QString file = QString::fromStdString(path);
  // The parent folder is made first. If that fails, no file is written and false is returned.
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
  // grab renders the widget into a pixmap; the result is false when the PNG cannot be written.
  return dialog->grab().save(file, "PNG");
}

}  // namespace vrel::test
