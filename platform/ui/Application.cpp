#include "platform/ui/Application.h"

#include <QThread>

namespace vrel::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() { events_.DeleteDueWidgets(); }

Application* Application::Instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
  // Objects of other threads (the bus's, a test peer's) are no window's and wait for no link.
  if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  if (waits_.Running() && IsUserInput(*event)) {
    if (event->type() == QEvent::Close) waits_.KeepClose(receiver);
    return true;
  }
  const HandledEvents::Scope handling(events_, receiver);
  return QApplication::notify(receiver, event);
}

}  // namespace vrel::ui
