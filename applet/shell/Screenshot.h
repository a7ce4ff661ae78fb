// A picture of the main window for runs without a screen: with VESSAVIEW_SCREENSHOT set to
// a file path, the window is saved there as PNG once it is shown, its caption is printed on
// the standard output, and the program ends.
#pragma once

class CWnd;

namespace vessaview {

void ScheduleScreenshot(CWnd& window);

}  // namespace vessaview
