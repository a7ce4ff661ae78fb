// The program's Qt application. It knows which events are being handled, so that a window
// whose own event is still running is deleted only once that event has returned, and it
// keeps link waits to painting: input made during a wait is dropped (a window manager's close
// is done when it is over), work posted to the program is held until the wait is over, and
// console calls until control is back in the main loop.
#pragma once

#include <QApplication>

#include "platform/ui/HandledEvents.h"
#include "platform/ui/Waits.h"

namespace vrel::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  ~Application() override;

  // The application in force when it is one of these, else null.
  static Application* Instance();

  bool notify(QObject* receiver, QEvent* event) override;

  HandledEvents& Events() { return events_; }
  Waits& LinkWaits() { return waits_; }
  const Waits& LinkWaits() const { return waits_; }

 private:
  HandledEvents events_;
  Waits waits_;
};

}  // namespace vrel::ui
