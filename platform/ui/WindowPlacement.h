// Where a new box or dialog opens: above the window that owns it, centred on it.
#pragma once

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

// Centres the window on its owner, or on the first shown window of the owner chain when
// the owner is not shown yet, or on the screen; it is kept on the screen.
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
