// Texts that the code load's agent and SCSI paths share.
#pragma once

namespace codeload_text {

constexpr const char* kCompleteCaption = "Codeload Complete";
// Follows the result in the box that asks the user to restart the shut-down controller.
constexpr const char* kRestartPrompt =
    "\nTo restore dual-controller operation, you must manually restart the\n"
    "controller that was shutdown.  "
    "Press the green, controller reset button \nthat is solidly lit"
    " and not flashing.  Then click OK to continue.";
// The wait after the user has pressed the reset button.
constexpr unsigned kRestartWaitMs = 200 * 1000;

}  // namespace codeload_text
