// The controller-resident patch utility ("run pelk"): a menu, the patch type, a
// confirmation, then the patch lines, answered line by line until the exit line "0". A
// refusal text can be set for one patch line.
#pragma once

#include <string>
#include <vector>

namespace vrel::sim {

class PatchUtility {
 public:
  // The answer to "run pelk"; the utility then takes every line until it exits.
  std::string Start();
  bool Active() const { return state_ != State::kIdle; }
  std::string Answer(const std::string& line);
  // The controller restarted: the utility ends without installing anything.
  void Abandon() { state_ = State::kIdle; }

  // The patch line of that index (from 0) is refused with the text.
  void SetRefusal(std::string text, int line_index);
  // True once after the utility exited with a whole patch entered and none refused.
  bool TakeInstalledPatch();
  // The patch lines of the last dialogue, as typed.
  const std::vector<std::string>& PatchLines() const { return lines_; }

 private:
  enum class State { kIdle, kMenu, kType, kConfirm, kLines };

  std::string Exit();

  State state_ = State::kIdle;
  std::vector<std::string> lines_;
  bool refused_ = false;
  bool installed_ = false;
  std::string refusal_;
  int refusal_at_ = -1;
};

}  // namespace vrel::sim
