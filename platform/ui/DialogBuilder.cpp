#include "platform/ui/DialogBuilder.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/ListBox.h"

namespace vrel::ui {

namespace {

int Horizontal(const DialogUnits& units, int x) { return static_cast<int>(std::lround(x * units.base_x / 4)); }
int Vertical(const DialogUnits& units, int y) { return static_cast<int>(std::lround(y * units.base_y / 8)); }

}  // namespace

QRect DialogUnits::ToPixels(int x, int y, int w, int h) const {
  const int left = Horizontal(*this, x), top = Vertical(*this, y);
  return QRect(left, top, Horizontal(*this, x + w) - left, Vertical(*this, y + h) - top);
}

QSize DialogUnits::ToPixels(int w, int h) const { return QSize(Horizontal(*this, w), Vertical(*this, h)); }

DialogUnits DialogUnitsOf(const QFont& font) {
  // The average width of the 52 letters and the line height.
  const QFontMetricsF metrics(font);
  const double letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogUnits{letters / 52, std::ceil(metrics.height())};
}

namespace {

void AddItems(QWidget* widget, const std::vector<const char*>& items) {
  CWnd* wnd = CWnd::FromWidget(widget);
  if (auto* combo = dynamic_cast<CComboBox*>(wnd)) {
    for (const char* item : items) combo->AddString(item);
  } else if (auto* list = dynamic_cast<CListBox*>(wnd)) {
    for (const char* item : items) list->AddString(item);
  }
}

// The height a control needs to show a line of its text in its own font; 0 for a control that
// shows no single line of text (a picture, a list, a multi-line edit).
int LineHeight(QWidget* control) {
  const int line = QFontMetrics(control->font()).height();
  const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
  const DWORD style = StyleBits(control);
  switch (KindOf(control)) {
    case ControlKind::Static:
      return (style & SS_TYPEMASK) <= SS_RIGHT ? line : 0;
    case ControlKind::Edit:
      return (style & ES_MULTILINE) ? 0 : line + 2 * (frame + 1);  // the frame and a pixel inside it
    case ControlKind::PushButton:
      return line + 2 * frame;
    case ControlKind::CheckBox:
      return std::max(line, control->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, control));
    case ControlKind::RadioButton:
      return std::max(line, control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, control));
    default:
      return 0;
  }
}

// Grows a control about its middle to the height its line needs; the template's height came
// from the dialog's font, and a control's own font (a fixed-pitch value line) may be taller.
void FitLineHeight(QWidget* control) {
  const int needed = LineHeight(control);
  const QRect place = control->geometry();
  if (needed <= place.height()) return;
  control->setGeometry(place.x(), place.y() - (needed - place.height()) / 2, place.width(), needed);
}

// Fits the controls of a template again whenever their font changes.
class LineHeightKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FontChange) FitLineHeight(static_cast<QWidget*>(watched));
    return false;
  }
};

QWidget* CreateTemplateControl(const res::DialogControl& control, const DialogUnits& units, QWidget* parent) {
  DWORD style = control.style | (control.visible ? WS_VISIBLE : 0);
  QRect place = units.ToPixels(control.x, control.y, control.w, control.h);
  if (control.kind == ControlKind::Custom) {
    auto* widget = new QWidget(parent);
    SetIdentity(widget, control.id, control.kind, style);
    widget->setGeometry(place);
    widget->setVisible(control.visible);
    return widget;
  }
  QWidget* widget = CreateControl(control.kind, control.id, style, control.text, place, parent);
  AddItems(widget, control.items);
  return widget;
}

}  // namespace

QSize BuildControls(const res::DialogTemplate& dialog, QWidget* parent) {
  DialogUnits units = DialogUnitsOf(parent->font());
  auto* keeper = new LineHeightKeeper(parent);
  QLabel* waiting_label = nullptr;
  for (const res::DialogControl& control : dialog.controls) {
    QWidget* widget = CreateTemplateControl(control, units, parent);
    FitLineHeight(widget);
    widget->installEventFilter(keeper);
    if (waiting_label && control.kind != ControlKind::Static && control.kind != ControlKind::GroupBox) {
      waiting_label->setBuddy(widget);
      waiting_label = nullptr;
    }
    if (auto* label = qobject_cast<QLabel*>(widget); label && control.text && std::strchr(control.text, '&')) {
      label->setBuddy(label);
      waiting_label = label;
    }
  }
  return units.ToPixels(dialog.w, dialog.h);
}

}  // namespace vrel::ui
