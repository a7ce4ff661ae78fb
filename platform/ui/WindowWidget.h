// A plain window of the layer (views, generic child windows): its paint, size and mouse
// events reach the attached object as WM_PAINT, WM_SIZE and the mouse messages.
#pragma once

#include <QWidget>

class QPainter;

namespace vrel::ui {

class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  // The painter of the paint event that runs for widget, or null outside one.
  static QPainter* CurrentPainter(const QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// A top-level window that knows which of the windows it owns was active last.
class PopupOwner {
 public:
  virtual ~PopupOwner() = default;
  // That window while it is shown, else null.
  virtual QWidget* LastActivePopup() const = 0;
};

// Packs a point into a message's LPARAM.
long long PointParam(int x, int y);

}  // namespace vrel::ui
