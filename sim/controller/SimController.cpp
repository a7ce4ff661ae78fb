#include "sim/controller/SimController.h"

#include <cctype>
#include <sstream>

#include "sim/controller/ConfigCommands.h"
#include "sim/controller/SimReplies.h"

namespace vrel::sim {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A typed word stands for a keyword when it is the keyword or a prefix of at least three
// characters of it.
bool Abbreviates(const std::string& typed, const std::string& keyword) {
  const std::string word = Lower(typed);
  if (word == keyword) return true;
  return word.size() >= 3 && keyword.compare(0, word.size(), word) == 0;
}

using Show = std::string (*)(const SimSubsystem&);

SimController::Handler Reply(Show show) {
  return [show](SimController& controller, const std::vector<std::string>&) {
    return show(controller.Config());
  };
}

SimController::Handler ControllerReply(int index) {
  return [index](SimController& controller, const std::vector<std::string>&) {
    if (index == 1 && !controller.Config().dual) {
      return std::string("Error: other controller not present\r\n");
    }
    return ShowController(controller.Config(), index);
  };
}

}  // namespace

std::string UnknownCommandReply(const std::string& line) {
  const std::vector<std::string> words = SplitWords(line);
  return "Error: Unknown command '" + (words.empty() ? std::string() : words[0]) + "'\r\n";
}

SimController::SimController(SimSubsystem subsystem) : subsystem_(std::move(subsystem)) {
  const Handler nothing = [](SimController&, const std::vector<std::string>&) {
    return std::string();
  };
  commands_ = {
      {{"show", "this_controller"}, ControllerReply(0)},
      {{"show", "other_controller"}, ControllerReply(1)},
      {{"show", "release_version"}, Reply(ShowReleaseVersion)},
      {{"show", "connections", "full"}, Reply(ShowConnections)},
      {{"show", "devices", "full"}, Reply(ShowDevices)},
      {{"show", "storagesets", "full"}, Reply(ShowStoragesets)},
      {{"show", "units", "full"}, Reply(ShowUnits)},
      {{"show", "remote_copy_sets", "full"}, Reply(ShowRemoteCopies)},
      {{"show", "associations", "full"}, Reply(ShowAssociations)},
      {{"clear_errors", "cli"}, nothing},
  };
  AddConfigCommands(*this);
}

std::vector<std::string> SimController::Subsystems() const { return {subsystem_.name}; }

std::string SimController::Execute(const std::string& subsystem, const std::string& line) {
  std::lock_guard<std::mutex> hold(mutex_);
  received_.push_back(line);
  if (!subsystem.empty() && subsystem != subsystem_.name) {
    return "Error: Unknown subsystem '" + subsystem + "'\r\n";
  }
  std::vector<std::string> args;
  const Command* command = Match(SplitWords(line), args);
  return command ? command->handler(*this, args) : UnknownCommandReply(line);
}

void SimController::AddCommand(Command command) {
  std::lock_guard<std::mutex> hold(mutex_);
  commands_.push_back(std::move(command));
}

std::vector<std::string> SimController::ReceivedLines() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return received_;
}

const SimController::Command* SimController::Match(const std::vector<std::string>& words,
                                                   std::vector<std::string>& args) const {
  const Command* found = nullptr;
  for (const Command& command : commands_) {
    if (command.words.size() > words.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < command.words.size(); ++i) {
      same = Abbreviates(words[i], command.words[i]);
    }
    if (same && (!found || command.words.size() >= found->words.size())) found = &command;
  }
  if (found) args.assign(words.begin() + static_cast<long>(found->words.size()), words.end());
  return found;
}

}  // namespace vrel::sim
