/*
 * Watches every event in the application; each message box shown by the program, not by the
 * system, gets a zero-delay call that runs inside_, then closes the box with Ok and counts it.
 */
#include "tests/support/ui/BoxCloser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace vrel::test {

BoxCloser::BoxCloser(std::function<void()> inside) : inside_(std::move(inside)) {
  QCoreApplication::instance()->installEventFilter(this);
}

BoxCloser::~BoxCloser() { QCoreApplication::instance()->removeEventFilter(this); }

bool BoxCloser::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box && event->type() == QEvent::Show && !event->spontaneous()) {
    // Once the box's loop runs.
    QTimer::singleShot(0, box, [this, shown = QPointer<QMessageBox>(box)] {
      if (inside_) inside_();
      // The box may be gone once inside_ returns; the QPointer then reads null and nothing is
      // counted.
      if (!shown) return;
      ++closed_;
      shown->done(QMessageBox::Ok);
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vrel::test
