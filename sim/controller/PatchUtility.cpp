/*
 * Runs the patch dialogue as a state machine over State: Start opens the menu, each Answer moves
 * one step, and Exit decides whether a patch counts as installed, which TakeInstalledPatch reports
 * once.
 */
#include "sim/controller/PatchUtility.h"

namespace vrel::sim {

namespace {

constexpr const char* kMenu =
    "\r\n  0. Exit\r\n  1. List patches\r\n  2. Enter a patch\r\n  3. Delete patches\r\n"
    "Enter function number (0:3) [0] ? ";

}  // namespace

std::string PatchUtility::Start() {
  state_ = State::kMenu;
  lines_.clear();
  refused_ = false;
  return std::string("Software patch utility\r\n") + kMenu;
}

std::string PatchUtility::Exit() {
  state_ = State::kIdle;
  // A patch counts as installed only when lines were entered and no line was refused since Start.
  installed_ = !lines_.empty() && !refused_;
  return "Exiting patch utility\r\n";
}

std::string PatchUtility::Answer(const std::string& line) {
  switch (state_) {
    case State::kIdle: return "";
    case State::kMenu:
      if (line == "0") return Exit();
      if (line == "2") {
        state_ = State::kType;
        return "Enter patch type: 1. Software patch  2. Hardware patch ? ";
      }
      // Only 0 and 2 act on the menu; any other line shows the menu again.
      return kMenu;
    case State::kType:
      if (line == "1") {
        state_ = State::kConfirm;
        return "Patches take effect when the controller restarts. Continue (y/n) [n] ? ";
      }
      state_ = State::kMenu;
      return kMenu;
    case State::kConfirm:
      state_ = line == "y" ? State::kLines : State::kMenu;
      return state_ == State::kLines ? "Enter the patch lines, 0 to end:\r\n" : kMenu;
    case State::kLines:
      if (line == "0") return Exit();
      if (static_cast<int>(lines_.size()) == refusal_at_) {
        refused_ = true;
        state_ = State::kMenu;
        return "Patch refused: " + refusal_ + "\r\n" + kMenu;
      }
      lines_.push_back(line);
      return "Line " + std::to_string(lines_.size()) + " accepted\r\n";
  }
  return "";
}

void PatchUtility::SetRefusal(std::string text, int line_index) {
  refusal_ = std::move(text);
  refusal_at_ = line_index;
}

bool PatchUtility::TakeInstalledPatch() {
  const bool installed = installed_;
  installed_ = false;
  return installed;
}

}  // namespace vrel::sim
