#include "platform/ui/Application.h"

#include <QThread>
#include <QWindow>

#include <optional>

#include "platform/ui/NestedLoop.h"

namespace vrel::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() { events_.DeleteDueWidgets(); }

Application* Application::Instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
  // Objects of other threads (the bus's, a test peer's) are no window's and wait for no link.
  if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  if (waits_.Running() && IsUserInput(*event)) {
    auto* window = qobject_cast<QWindow*>(receiver);
    if (window && event->type() == QEvent::Close && WindowTakesCloseNow(*window)) waits_.KeepClose(window);
    return true;
  }
  const HandledEvents::Scope handling(events_, receiver);
  // A widget's own context menu (a scroll bar's, a spin box's) runs a loop of its own.
  std::optional<NestedLoop> menu;
  if (event->type() == QEvent::ContextMenu) menu.emplace();
  return QApplication::notify(receiver, event);
}

}  // namespace vrel::ui
