// Where a new box or dialog opens: above the window that owns it, centred on it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QShowEvent>
#include <QWidget>

namespace vrel::ui {

// The window a new box or dialog belongs to: the modal window in front of the user while
// one is open (a box owned by the window behind it would open hidden and blocked), else
// the window of wanted.
QWidget* SafeOwner(QWidget* wanted);

// Hides a top-level window; when it held the activation, its owner gets it back (with the
// keyboard focus it had there), as an owned window's owner does when that window goes.
void HideToOwner(QWidget& window);

// The area of the screen the window opens on (that of the first shown window of its owner
// chain), less the panels of the desktop.
QRect PlacementArea(const QWidget& window);

// The window and the window manager's frame around it on the screen (Qt's own frame geometry
// of a widget keeps the frame it found first until the window is moved).
QRect FrameGeometry(const QWidget& window);

// The window manager's frame around the window: its own once it is known, else that of the
// first shown window of the owner chain (the program's main window; none without a window
// manager), else the style's title bar and borders.
QMargins CountedFrame(const QWidget& window);

// Centres a window being shown on its owner, or on the first shown window of the owner chain
// when the owner is not shown yet, or on the screen; it is kept on the screen, frame and all.
void CentreOnOwner(QWidget& window);

// A top-level window that is centred on its owner each time it is shown, once its size is
// final.
template <class Base>
class OwnerCentred : public Base {
 public:
  using Base::Base;

 protected:
  void showEvent(QShowEvent* event) override {
    Base::showEvent(event);
    if (!event->spontaneous()) CentreOnOwner(*this);
  }
};

}  // namespace vrel::ui
