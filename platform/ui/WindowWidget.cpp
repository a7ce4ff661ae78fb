/*
 * Turns the Qt events of a plain widget into window messages, sent at once to the CWnd attached to
 * it, with coordinates packed by PointParam. During WM_PAINT a file-level record holds the event's
 * QPainter, so the owner's paint handler can draw through CurrentPainter. The record is saved and
 * restored around the send, so a nested paint does not lose the outer one.
 */
#include "platform/ui/WindowWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/Wnd.h"

namespace vrel::ui {

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001;

struct PaintInProgress {
  const QWidget* widget = nullptr;
  QPainter* painter = nullptr;
};
PaintInProgress g_paint;

void SendToOwner(QWidget* widget, UINT message, WPARAM wparam, LPARAM lparam) {
  if (CWnd* wnd = CWnd::FromWidget(widget)) wnd->SendMessage(message, wparam, lparam);
}

void SendMouse(QWidget* widget, UINT message, QMouseEvent* event) {
  // Only the left button shows in the key state; other buttons and the modifier keys give 0.
  WPARAM keys = (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
  QPoint p = event->position().toPoint();
  SendToOwner(widget, message, keys, static_cast<LPARAM>(PointParam(p.x(), p.y())));
}

}  // namespace

// Each coordinate keeps its low 16 bits, x in the low word and y in the high word; (3, 2) gives
// 0x00020003.
long long PointParam(int x, int y) { return static_cast<long long>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

QPainter* WindowWidget::CurrentPainter(const QWidget* widget) {
  // Null for any widget other than the one being painted now.
  return g_paint.widget == widget ? g_paint.painter : nullptr;
}

void WindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintInProgress outer = g_paint;
  g_paint = PaintInProgress{this, &painter};
  SendToOwner(this, WM_PAINT, 0, 0);
  // Restored after the send, so a paint still in progress further out keeps its painter.
  g_paint = outer;
}

void WindowWidget::resizeEvent(QResizeEvent*) {
  SendToOwner(this, WM_SIZE, 0, static_cast<LPARAM>(PointParam(width(), height())));
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  // Only left-button presses and releases are passed on.
  if (event->button() == Qt::LeftButton) SendMouse(this, WM_LBUTTONDOWN, event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SendMouse(this, WM_LBUTTONUP, event);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) { SendMouse(this, WM_MOUSEMOVE, event); }

}  // namespace vrel::ui
