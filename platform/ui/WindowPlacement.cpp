#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

namespace vrel::ui {

namespace {

// The next window up the owner chain of window, or null.
QWidget* OwnerWindow(const QWidget& window) {
  QWidget* parent = window.parentWidget();
  return parent ? parent->window() : nullptr;
}

bool OwnedBy(QWidget* window, const QWidget* owner) {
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

}  // namespace

QWidget* SafeOwner(QWidget* wanted) {
  QWidget* owner = wanted ? wanted->window() : nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  return modal && !OwnedBy(owner, modal) ? modal : owner;
}

void HideToOwner(QWidget& window) {
  const bool active = window.isActiveWindow();
  window.hide();
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (active && owner && owner->isVisible()) owner->activateWindow();
}

void CentreOnOwner(QWidget& window) {
  QWidget* owner = ShownOwner(window);
  QScreen* screen = owner ? owner->screen() : window.screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
  const QSize size = window.frameGeometry().size();
  QPoint place = centre - QPoint(size.width() / 2, size.height() / 2);
  if (area.isValid()) {
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  }
  window.move(place);
}

}  // namespace vrel::ui
