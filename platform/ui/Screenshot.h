// A picture of a program's window for runs without a screen: with the environment variable
// `setting` naming a file, the window is saved there as PNG once it is shown, its caption is
// printed on the standard output, and the window closes (a dialog ends as by Cancel), so
// that the program ends.
#pragma once

class CWnd;

namespace vrel::ui {

void ScheduleScreenshot(CWnd& window, const char* setting);

}  // namespace vrel::ui
