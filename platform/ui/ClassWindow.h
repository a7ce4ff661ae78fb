// Top-level windows found by their window class (a frame takes its class name from
// PreCreateWindow). Windows of this process are found directly; a class that another
// process of the user serves is reached over a local socket named from the class name.
#pragma once

#include <functional>
#include <memory>

#include "platform/afx/CString.h"
#include "platform/ui/WinUi.h"

class QSocketNotifier;
class QWidget;

namespace vrel {
class UserSocketServer;
}

// The top-level window of this process with that class name (any case) and, when
// window_name is not null, that title; null for none.
HWND FindWindow(LPCTSTR class_name, LPCTSTR window_name);

namespace vrel::ui {

// Keeps the class name on a top-level window.
void SetWindowClassName(QWidget* window, LPCTSTR class_name);

// Answers the calls of later starts for a class name: each call from a process of this
// user runs on_call from the event loop. Only one process may serve a name at a time (the
// caller holds a lock that says so).
class ClassWindowServer {
 public:
  ClassWindowServer(const CString& class_name, std::function<void()> on_call);
  ~ClassWindowServer();
  ClassWindowServer(const ClassWindowServer&) = delete;
  ClassWindowServer& operator=(const ClassWindowServer&) = delete;

  bool Valid() const;

 private:
  std::unique_ptr<UserSocketServer> socket_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> on_call_;
};

// Calls the process of this user that serves a class name; TRUE when one answered.
BOOL CallClassWindowServer(LPCTSTR class_name);

}  // namespace vrel::ui
