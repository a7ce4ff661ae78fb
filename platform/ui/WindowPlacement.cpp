/*
 * Picks the owner of a new box or dialog and places it. SafeOwner sends it to an open modal
 * window, HideToOwner gives the activation back when a window hides, and CentreOnOwner centres a
 * window on the first shown window of its owner chain, inside that screen's free area. The window
 * manager's frame is only known once a window is on the screen, so CountedFrame borrows the
 * owner's frame or the style's metrics until then. The last move turns the framed position back
 * into the client position that Qt expects.
 */
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace vrel::ui {

namespace {

// The next window up the owner chain of window, or null.
QWidget* OwnerWindow(const QWidget& window) {
  QWidget* parent = window.parentWidget();
  // The parent's window() is its nearest top-level ancestor, so a child control's owner is the
  // top-level window that holds it.
  return parent ? parent->window() : nullptr;
}

bool OwnedBy(QWidget* window, const QWidget* owner) {
  // The walk starts with window itself, so a window counts as owned by itself.
  for (; window; window = OwnerWindow(*window)) {
    if (window == owner) return true;
  }
  return false;
}

QWidget* ShownOwner(const QWidget& window) {
  for (QWidget* owner = OwnerWindow(window); owner; owner = OwnerWindow(*owner)) {
    if (owner->isVisible()) return owner;
  }
  return nullptr;
}

// The window manager's frame around a shown window, once known: none before the manager has
// framed it; an empty one once the window is on the screen unframed.
std::optional<QMargins> KnownFrame(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle) return std::nullopt;
  const QMargins frame = handle->frameMargins();
  // Zero margins on an exposed window mean it really is unframed; on an unexposed one they only
  // mean the frame is not known yet.
  if (frame.isNull() && !handle->isExposed()) return std::nullopt;
  return frame;
}

}  // namespace

QWidget* SafeOwner(QWidget* wanted) {
  QWidget* owner = wanted ? wanted->window() : nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  // A null owner is owned by nothing, so while a modal window is open it gets the modal window.
  return modal && !OwnedBy(owner, modal) ? modal : owner;
}

void HideToOwner(QWidget& window) {
  // Read before hide, because hiding drops the activation.
  const bool active = window.isActiveWindow();
  window.hide();
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (active && owner && owner->isVisible()) owner->activateWindow();
}

QRect PlacementArea(const QWidget& window) {
  const QWidget* owner = ShownOwner(window);
  const QScreen* screen = owner ? owner->screen() : window.screen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect FrameGeometry(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return window.geometry().marginsAdded(handle ? handle->frameMargins() : QMargins());
}

QMargins CountedFrame(const QWidget& window) {
  if (const std::optional<QMargins> own = KnownFrame(window)) return *own;
  const QWidget* owner = ShownOwner(window);
  if (const std::optional<QMargins> owners = owner ? KnownFrame(*owner) : std::nullopt) return *owners;
  const QStyle* style = window.style();
  // As a last resort, the MDI subwindow border width is used for left, right and bottom, and the
  // title bar height for the top.
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), border, border};
}

void CentreOnOwner(QWidget& window) {
  const QWidget* owner = ShownOwner(window);
  const QRect area = PlacementArea(window);
  const QPoint centre = owner ? FrameGeometry(*owner).center() : area.center();
  const QMargins frame = CountedFrame(window);
  const QSize size = window.size().grownBy(frame);
  // Top-left of the framed window, for example centre (500,400) and framed size 200x100 give
  // (400,350).
  QPoint place = centre - QPoint(size.width() / 2, size.height() / 2);
  if (area.isValid()) {
    // Keeps the framed rectangle inside the area; the max lets the left edge win when the window
    // is wider than the area. With an area of 0..1919 and a width of 300, x may go up to 1620.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  }
  // Its client area within the frame; Qt moves a shown window by the frame it found first.
  const QPoint client = place + QPoint(frame.left(), frame.top());
  // geometry().topLeft() minus pos() is the frame offset Qt assumes now; taking it off makes move
  // put the client area at client.
  window.move(client - (window.geometry().topLeft() - window.pos()));
}

}  // namespace vrel::ui
