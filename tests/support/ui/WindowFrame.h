// What the X server shows of a window under a window manager: the frame the manager put
// around it, once it has framed the window and placed it as the program last asked.
#pragma once

#include <gtest/gtest.h>

class QWidget;

namespace vrel::test {

// Whether a window manager manages the screen (only under X).
bool WindowManagerRuns();

// Handles events until window is on the screen and, under a window manager, until the manager
// has framed it and the server shows the window and its frame where Qt has them (Qt's window,
// not its widget, whose frame geometry keeps the frame it found first); at most 20 s each.
// A failure tells what the server shows.
::testing::AssertionResult AwaitFrame(const QWidget& window);

}  // namespace vrel::test
