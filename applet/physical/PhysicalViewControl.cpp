/*
 * Draws a loaded ViewDefinition scaled to fit the widget, each slot coloured by the state last set
 * for its location, and passes mouse and key input on to a PhysicalViewEvents sink. The slot
 * states and highlights live in a map keyed by location that is independent of the definition, so
 * they can be set before a file loads and survive a new one. SetDefinitionFile replaces the
 * definition, palette and minimum size. Every painting and hit-test step goes through FitCanvas
 * and SlotRect, so the drawn slots and the clickable slots are always the same rectangles.
 */
#include "applet/physical/PhysicalViewControl.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/ui/VirtualKeys.h"

namespace vrel::physical {

namespace {

// Blank room a slot keeps beside its label, both sides together.
constexpr int kLabelMargin = 6;

// The default cabinet's table is built once; an index outside it gives black.
Rgb DefaultColour(int colour) {
  static const std::vector<Rgb> defaults = DefaultCabinet().colours;
  return colour >= 0 && colour < static_cast<int>(defaults.size()) ? defaults[static_cast<std::size_t>(colour)] : Rgb{0, 0, 0};
}

// Controllers know states 0 to 2 and devices 0 to 5; any other state gives an empty text.
const char* StateText(long kind, long state) {
  if (kind == kControllerSlot) {
    static const char* const kTexts[] = {"Good", "Empty", "Failed"};
    return state >= 0 && state < 3 ? kTexts[state] : "";
  }
  static const char* const kTexts[] = {"Good", "Empty", "Failed", "Available", "Rebuilding", "Spare"};
  return state >= 0 && state < 6 ? kTexts[state] : "";
}

}  // namespace

PhysicalViewControl::PhysicalViewControl(QWidget* parent) : QWidget(parent) {
  // Click focus is needed for keyReleaseEvent to receive keys after the user clicks the view.
  setFocusPolicy(Qt::ClickFocus);
  // paintEvent fills the whole rectangle with the background itself, so Qt need not erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PhysicalViewControl::SetDefinitionFile(const std::string& path) {
  path_ = path;
  ViewDefinition read;
  // An empty path or an unreadable file leaves an empty definition, so palette, minimum size and
  // painting all fall back to no view.
  loaded_ = !path.empty() && ReadDefinitionFile(path, read);
  definition_ = loaded_ ? std::move(read) : ViewDefinition();
  palette_ = LOGPALETTE();
  // The palette holds at most kMaxPaletteEntries of the file's colours.
  palette_.palNumEntries = static_cast<WORD>(std::min<std::size_t>(definition_.colours.size(), kMaxPaletteEntries));
  for (int i = 0; i < palette_.palNumEntries; ++i) {
    const Rgb& c = definition_.colours[static_cast<std::size_t>(i)];
    palette_.palPalEntry[i] = PALETTEENTRY{c.red, c.green, c.blue, 0};
  }
  setMinimumSize(LegibleSize());
  update();
}

// The scale is the larger of two ratios: a two-digit number plus 6 over the narrowest slot, and a
// text line plus 4 over the lowest slot. With "15" 14 wide, slots 34 wide and a text height of 16
// for slots 44 high, the ratios are 20/34 = 0.588 and 20/44 = 0.455, so a 500-wide canvas needs
// ceil(294.1) = 295.
QSize PhysicalViewControl::LegibleSize() const {
  if (!loaded_ || definition_.places.empty()) return QSize();
  int narrowest = definition_.width;
  int lowest = definition_.height;
  for (const SlotPlace& place : definition_.places) {
    if (place.width > 0) narrowest = std::min<int>(narrowest, place.width);
    if (place.height > 0) lowest = std::min<int>(lowest, place.height);
  }
  const QFontMetrics metrics = fontMetrics();
  const double scale = std::max((metrics.horizontalAdvance(QStringLiteral("15")) + 6) / static_cast<double>(std::max(narrowest, 1)),
                                (metrics.height() + 4) / static_cast<double>(std::max(lowest, 1)));
  return QSize(static_cast<int>(std::ceil(definition_.width * scale)), static_cast<int>(std::ceil(definition_.height * scale)));
}

void PhysicalViewControl::SetSlotState(long location, long slot_code, long) {
  // operator[] makes an entry for a new location; a repaint happens only when the code really
  // changes, and the third argument is ignored.
  Slot& slot = slots_[location];
  if (slot.set && slot.code == slot_code) return;
  slot.code = slot_code;
  slot.set = true;
  update();
}

long PhysicalViewControl::GetSlotState(long location) const {
  auto it = slots_.find(location);
  if (it != slots_.end() && it->second.set) return it->second.code;
  // An unset location reports its own kind bits combined with the empty state.
  return (location & kSlotKindMask) | kStateEmpty;
}

long PhysicalViewControl::IsHighlighted(long location) const {
  auto it = slots_.find(location);
  return it != slots_.end() && it->second.highlighted ? 1 : 0;
}

void PhysicalViewControl::SetHighlight(long location, long on) {
  Slot& slot = slots_[location];
  // Any nonzero value means on; an unchanged highlight causes no repaint.
  if (slot.highlighted == (on != 0)) return;
  slot.highlighted = on != 0;
  update();
}

// One scale for both axes, the smaller of the two ratios, with the canvas centred. A 600 by 300
// widget and a 300 by 200 canvas give scale min(2, 1.5) = 1.5, dx (600 - 450) / 2 = 75 and dy 0.
PhysicalViewControl::Fit PhysicalViewControl::FitCanvas() const {
  if (!loaded_ || definition_.width == 0 || definition_.height == 0) return Fit{1.0, 0.0, 0.0};
  const double scale = std::min(width() / static_cast<double>(definition_.width), height() / static_cast<double>(definition_.height));
  return Fit{scale, (width() - definition_.width * scale) / 2, (height() - definition_.height * scale) / 2};
}

QRect PhysicalViewControl::SlotRect(long location) const {
  const Fit fit = FitCanvas();
  // The first place with this location wins, and the fit is recomputed on every call.
  for (const SlotPlace& place : definition_.places) {
    if (static_cast<long>(place.location) != location) continue;
    return QRectF(fit.dx + place.x * fit.scale, fit.dy + place.y * fit.scale, place.width * fit.scale,
                  place.height * fit.scale)
        .toRect();
  }
  return QRect();
}

bool PhysicalViewControl::SlotAt(QPoint point, SlotPlace& slot) const {
  // Places are tried in file order, so where rectangles overlap the earlier place takes the click.
  for (const SlotPlace& place : definition_.places) {
    if (SlotRect(static_cast<long>(place.location)).contains(point)) {
      slot = place;
      return true;
    }
  }
  return false;
}

QColor PhysicalViewControl::ColourOf(int colour) const {
  // An index past the file's table uses the default colour, so a file with fewer than 14 colours
  // still draws every part.
  Rgb c = colour < static_cast<int>(definition_.colours.size()) ? definition_.colours[static_cast<std::size_t>(colour)]
                                                                 : DefaultColour(colour);
  return QColor(c.red, c.green, c.blue);
}

QColor PhysicalViewControl::SlotColour(long location, long code) const {
  // The state is the low 16 bits of the slot code.
  const long state = code & 0xFFFF;
  if ((location & kSlotKindMask) == kControllerSlot) {
    // Controller state 0 is good and 2 failed; every other state is drawn as empty.
    return ColourOf(state == 0 ? kControllerGood : state == 2 ? kControllerFailed : kControllerEmpty);
  }
  static const int kByState[] = {kDeviceGood, kDeviceEmpty, kDeviceFailed, kDeviceAvailable, kDeviceReconstructing, kDeviceSpare};
  return ColourOf(state >= 0 && state < 6 ? kByState[state] : kDeviceEmpty);
}

void PhysicalViewControl::DrawSlot(QPainter& painter, const Fit&, const SlotPlace& place) const {
  const long location = static_cast<long>(place.location);
  const long code = GetSlotState(location);
  const QRect rect = SlotRect(location);
  painter.setPen(QPen(ColourOf(kSlotOutline), 1));
  painter.setBrush(SlotColour(location, code));
  // Inset by one pixel so the outline stays inside the slot's rectangle; the highlight is a 3-wide
  // ring drawn over it.
  painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 3, 3);
  if (IsHighlighted(location)) {
    painter.setPen(QPen(ColourOf(kHighlight), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(1, 1, -2, -2), 3, 3);
  }
  painter.setPen(ColourOf(kText));
  painter.drawText(rect, Qt::AlignCenter, SlotLabel(location));
}

QString PhysicalViewControl::SlotLabel(long location) const {
  const long code = GetSlotState(location);
  const long kind = location & kSlotKindMask;
  if (kind == kControllerSlot) {
    // For example "Top controller: Good"; any location other than kTopController is called Bottom.
    return QStringLiteral("%1 controller: %2")
        .arg(location == static_cast<long>(kTopController) ? "Top" : "Bottom", StateText(kind, code & 0xFFFF));
  }
  if (kind != kDeviceSlot) return QString();
  // The device's number is the low 8 bits of its location.
  const QString number = QString::number(location & 0xFF);
  const QString with_state = number + QStringLiteral(" %1").arg(StateText(kind, code & 0xFFFF));
  // The state shows only where it fits whole beside the number.
  const bool fits = fontMetrics().horizontalAdvance(with_state) + kLabelMargin <= SlotRect(location).width();
  // An empty device shows only its number.
  return (code & 0xFFFF) != kStateEmpty && fits ? with_state : number;
}

void PhysicalViewControl::DrawLabels(QPainter& painter, const Fit& fit) const {
  painter.setPen(ColourOf(kText));
  QFont title = painter.font();
  title.setBold(true);
  painter.setFont(title);
  // The title sits in a band 20 canvas units high, 8 in and 4 down, in bold; the file's 8-bit
  // title is read as Latin-1.
  painter.drawText(QRectF(fit.dx + 8 * fit.scale, fit.dy + 4 * fit.scale, definition_.width * fit.scale, 20 * fit.scale),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(definition_.title.c_str()));
  title.setBold(false);
  painter.setFont(title);
  // Port headings over the first target of each port, or beside it in a cabinet.
  for (int port = 1; port <= kPorts; ++port) {
    QRect first = SlotRect(static_cast<long>(DeviceLocation(port, 0)));
    // A port without a target-0 place in this view gets no heading.
    if (first.isEmpty()) continue;
    QString text = (definition_.layout == Layout::kGrid ? QStringLiteral("Port %1") : QStringLiteral("P%1")).arg(port);
    if (definition_.layout == Layout::kGrid) {
      // Grid: a rectangle of the slot's own size directly above it.
      painter.drawText(QRect(first.left(), first.top() - first.height(), first.width(), first.height()),
                       Qt::AlignCenter, text);
    } else {
      painter.save();
      // Cabinet: the text is turned upright along the slot's left edge, in a strip half the slot's
      // width.
      painter.translate(first.left() - 2, first.bottom());
      painter.rotate(-90);
      painter.drawText(QRect(0, -first.width() / 2, first.height(), first.width() / 2), Qt::AlignCenter, text);
      painter.restore();
    }
  }
}

void PhysicalViewControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), ColourOf(kBackground));
  if (!loaded_) {
    painter.setPen(ColourOf(kText));
    // Without a view only this message is shown over the background colour.
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No view definition"));
    return;
  }
  const Fit fit = FitCanvas();
  painter.setPen(QPen(ColourOf(kFrame), 2));
  painter.setBrush(Qt::NoBrush);
  // Inset by one pixel so the 2-pixel frame pen stays on the canvas.
  painter.drawRect(QRectF(fit.dx + 1, fit.dy + 1, definition_.width * fit.scale - 2, definition_.height * fit.scale - 2));
  DrawLabels(painter, fit);
  // Labels are drawn first, so slots are painted over them.
  for (const SlotPlace& place : definition_.places) DrawSlot(painter, fit, place);
}

void PhysicalViewControl::FireSlotEvent(int event, QMouseEvent* mouse) {
  SlotPlace place{};
  const QPoint at = mouse->position().toPoint();
  // Nothing is reported without a sink or off every slot.
  if (!events_ || !SlotAt(at, place)) return;
  const long location = static_cast<long>(place.location);
  // Any button other than the right one is reported as 1.
  const short button = mouse->button() == Qt::RightButton ? 2 : 1;
  events_->OnSlotEvent(event, location, GetSlotState(location), 0, at.x(), at.y(), button);
}

void PhysicalViewControl::mousePressEvent(QMouseEvent* event) {
  // Focus is taken on every press so that later key releases reach this control.
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) FireSlotEvent(kClick, event);
  if (event->button() == Qt::RightButton) FireSlotEvent(kRightClick, event);
}

void PhysicalViewControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FireSlotEvent(kDoubleClick, event);
}

void PhysicalViewControl::keyReleaseEvent(QKeyEvent* event) {
  short key = static_cast<short>(vrel::ui::VirtualKeyOf(event->key()));
  // A key VirtualKeyOf maps to 0 and the releases of auto-repeat are not reported.
  if (!events_ || key == 0 || event->isAutoRepeat()) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Shift, control and alt are bits 1, 2 and 4; shift with control gives 3.
  const short shift = static_cast<short>(((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                                         ((modifiers & Qt::AltModifier) ? 4 : 0));
  events_->OnKeyUp(key, shift);
}

}  // namespace vrel::physical
