/*
 * Finds this process's top-level windows by a class name kept as a Qt property, and links later
 * starts of the program through a per-user local socket named from the class name.
 * SetWindowClassName stores the property that FindWindow compares without regard to case.
 * ClassWindowServer turns read readiness on its socket into on_call, and CallClassWindowServer is
 * the calling side.
 */
#include "platform/ui/ClassWindow.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include "platform/ui/QtText.h"
#include "platform/ui/Wnd.h"
#include "platform/win/UserSocket.h"

namespace {

constexpr const char* kClassProperty = "vrelWindowClass";

}  // namespace

HWND FindWindow(LPCTSTR class_name, LPCTSTR window_name) {
  if (!class_name) return nullptr;
  const QString wanted = vrel::ui::ToQt(class_name);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->property(kClassProperty).toString().compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (window_name && window->windowTitle() != vrel::ui::ToQt(window_name)) continue;
    return CWnd::HandleOf(window);
  }
  return nullptr;
}

namespace vrel::ui {

void SetWindowClassName(QWidget* window, LPCTSTR class_name) {
  if (window) window->setProperty(kClassProperty, ToQt(class_name ? class_name : ""));
}

ClassWindowServer::ClassWindowServer(const CString& class_name, std::function<void()> on_call)
    : socket_(std::make_unique<UserSocketServer>(class_name.GetString())), on_call_(std::move(on_call)) {
  // Without a valid socket no notifier is made, so on_call never runs and Valid reports false.
  if (!socket_->Valid()) return;
  notifier_ = std::make_unique<QSocketNotifier>(socket_->Descriptor(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    if (socket_->AcceptCall() && on_call_) on_call_();
  });
}

ClassWindowServer::~ClassWindowServer() = default;

bool ClassWindowServer::Valid() const { return socket_->Valid(); }

BOOL CallClassWindowServer(LPCTSTR class_name) { return class_name && CallUserSocket(class_name) ? TRUE : FALSE; }

}  // namespace vrel::ui
