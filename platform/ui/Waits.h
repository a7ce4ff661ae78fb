// Link waits. While one runs on the user-interface thread the windows paint and nothing else
// of the program runs there: what the user clicks or types meanwhile is dropped, and work
// posted to the program (its messages, console calls) is held and served in order once no
// wait runs, when control is back in an event loop.
#pragma once

#include <QEvent>

#include <deque>
#include <functional>

namespace vrel::ui {

class Waits {
 public:
  bool Running() const { return depth_ > 0; }
  void Begin() { ++depth_; }
  void End();
  // Queues work for the event loop, behind everything held before it.
  void Post(std::function<void()> work);
  // Runs work now when no wait runs and nothing is held, else queues it.
  void Serve(std::function<void()> work);

 private:
  void ScheduleRelease();
  void Release();

  int depth_ = 0;
  std::deque<std::function<void()>> held_;
  bool release_posted_ = false;
};

// Marks a link wait for its lifetime (nothing without the program's application).
class LinkWait {
 public:
  LinkWait();
  ~LinkWait();
  LinkWait(const LinkWait&) = delete;
  LinkWait& operator=(const LinkWait&) = delete;

 private:
  Waits* waits_;
};

// What a wait drops: the user's keys, clicks, wheel and touches, and the window manager's close.
bool IsUserInput(const QEvent& event);

// Work for the event loop, never served inside a wait.
void PostToProgram(std::function<void()> work);
// Work that arrived from outside (a console call): now, unless a wait runs on this thread or
// work is held.
void ServeOutsideWaits(std::function<void()> work);

}  // namespace vrel::ui
