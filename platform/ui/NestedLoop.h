// The event loops that run inside a handler: modal dialogs and sheets, message boxes, file
// and print dialogs, popup and context menus, the password prompt, sleeps and the status
// box's repaint. While one
// runs, what started it is still on the stack and may hold pointers into the program's
// state, so work that would replace that state (the view's timed refresh, a console call)
// waits.
#pragma once

namespace vrel::ui {

class Waits;

// Marks one nested loop (or a test hook that stands for one) for its lifetime (nothing
// without the program's application).
class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;

 private:
  Waits* waits_;
};

// The nested loops running now; 0 in the program's main loop.
int NestedLoopDepth();

// Paints what waits to be painted, in a nested loop that is a link wait: the user's input is
// dropped and work posted to the program is held (Waits.h). Only on the user-interface
// thread, and only once there is a program.
void PaintWindows();

}  // namespace vrel::ui
