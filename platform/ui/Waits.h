// Link waits and nested event loops. While a link wait runs on the user-interface thread the
// windows paint and nothing else of the program runs there: what the user clicks or types
// meanwhile is dropped (a window manager's close is kept and done when the wait is over, unless
// its window refuses a close then), and the program's posted work is held until the wait is
// over. Console calls are served only in
// the program's main event loop: never inside a wait, a modal dialog, a sheet, a menu or a
// box; calls that come meanwhile are held and served there in order, after a close kept
// meanwhile, each once the main loop has taken the input queued since the call before and
// been free for the user for a moment; none once the program's main window has gone.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>
#include <vector>

namespace vrel::ui {

class Waits {
 public:
  // How long the main loop stays free for the user after a console call before the next held
  // call is served.
  static constexpr int kUserMomentMs = 1000;

  Waits();

  // A link wait runs.
  bool Running() const { return waits_ > 0; }
  // The nested event loops running now; 0 in the program's main loop.
  int NestedLoops() const { return loops_; }
  void BeginWait() { ++waits_; }
  void EndWait();
  void BeginLoop() { ++loops_; }
  void EndLoop();

  // The program's own work (its posted messages): queued for the event loop, behind what
  // was held before it; held while a wait runs.
  void Post(std::function<void()> work);
  // Work from outside (a console call): now when the main loop runs, nothing is held before it
  // and no call was served in the user's moment just past; else held for the main loop, which
  // serves one held call a turn once the moment after the last call is over (a wait or a loop
  // that runs then puts the call off until it ends); what a call posts is served before the
  // next call.
  void Serve(std::function<void()> work);
  // The program's main window has gone: no held call is served any more (the bus answers each
  // with an error when the program leaves it).
  void EndCalls() { calls_ended_ = true; }
  // A window manager's close of a window that came during a wait: asked again once the wait
  // is over, before the work and the console calls held meanwhile and before a timer that came
  // due (the event loop sends posted events before it fires timers); while a modal window
  // blocks the window, once that one's loop has ended.
  void KeepClose(QWindow* window);
  // The console calls held now (for tests).
  std::size_t HeldCalls() const { return calls_.size(); }

 private:
  bool InMainLoop() const { return waits_ == 0 && loops_ == 0; }
  void ScheduleRelease();
  // Does what is due in the main loop: the kept closes, the program's posted work, then a held
  // call unless the user's moment runs.
  void ReleaseDue();
  void ReleaseCloses();
  void ReleasePosted();
  void ReleaseCall();

  int waits_ = 0;
  int loops_ = 0;
  std::deque<std::function<void()>> posted_;
  std::deque<std::function<void()>> calls_;
  std::vector<QPointer<QWindow>> closes_;
  bool release_posted_ = false;
  // Runs while the main loop stays free for the user after a call.
  QTimer user_moment_;
  bool calls_ended_ = false;
};

// A window that may refuse a window manager's close for now, as a dialog does while its
// Close button is disabled. Such a close asked during a wait is dropped, not kept.
class CloseRule {
 public:
  virtual bool TakesCloseNow() = 0;

 protected:
  ~CloseRule() = default;
};

// Whether a window manager's close of window would be taken now.
bool WindowTakesCloseNow(const QWindow& window);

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
// Work that arrived from outside (a console call): now in the program's main loop, else held
// until control is back there.
void ServeInMainLoop(std::function<void()> work);

}  // namespace vrel::ui
