/*
 * Simulates a storage controller's command line. Each line sent to Execute is recorded and checked
 * against the subsystem name. Unless the patch utility's dialogue is running, the line is then
 * matched against a table of word lists whose handlers build the reply from the shared
 * SimSubsystem. The constructor builds that table from the show replies, the config and copy
 * commands, and run, shutdown and restart; AddCommand appends entries later, and a parallel
 * counter table records which entries were reached. LoadSoftware, StagePatch, the patch dialogue
 * and Restart move revisions between each controller's pending and running firmware and set an
 * outage that TakeOutage hands out once. The public methods other than Subsystems, Patches and
 * Config take the one mutex before touching this state.
 */
#include "sim/controller/SimController.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "sim/controller/ConfigCommands.h"
#include "sim/controller/CopyCommands.h"
#include "sim/controller/SimReplies.h"

namespace vrel::sim {

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127, which would be negative
  // as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits on any run of whitespace, so leading, trailing and repeated blanks and a trailing CR-LF
// give no empty words; a blank line gives an empty vector.
std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A typed word stands for a keyword when it is the keyword or a prefix of at least three
// characters of it, both in any case.
bool Abbreviates(const std::string& typed, const std::string& keyword) {
  const std::string word = Lower(typed);
  const std::string key = Lower(keyword);
  // The exact word is accepted at any length, so a keyword of one or two characters still matches
  // when typed in full.
  if (word == key) return true;
  // compare stops at the keyword's end, so a word longer than the keyword fails: "SHO" matches
  // "show", "sh" is too short, and "showx" does not match.
  return word.size() >= 3 && key.compare(0, word.size(), word) == 0;
}

using Show = std::string (*)(const SimSubsystem&);
using List = std::string (*)(const SimSubsystem&, Listing);

// Adapts a reply that needs only the configuration; any words typed after the command are ignored.
SimController::Handler Reply(Show show) {
  return [show](SimController& controller, const std::vector<std::string>&) {
    return show(controller.Config());
  };
}

// Same for replies with a brief and a full form; the table binds each form to its own word list.
SimController::Handler Reply(List list, Listing listing) {
  return [list, listing](SimController& controller, const std::vector<std::string>&) {
    return list(controller.Config(), listing);
  };
}

SimController::Handler ControllerReply(int index) {
  return [index](SimController& controller, const std::vector<std::string>&) {
    // Index 1 is the partner. A single controller answers that it is absent, and this is checked
    // first, so a single controller never reports "not responding".
    if (index == 1 && !controller.Config().dual) {
      return std::string("Error: other controller not present\r\n");
    }
    if (index == 1 && controller.Config().other_down) {
      return std::string("Error: other controller not responding\r\n");
    }
    return ShowController(controller.Config(), index);
  };
}

}  // namespace

// Names only the first word, so "frob this now" gives "Error: Unknown command 'frob'"; a blank
// line gives empty quotes.
std::string UnknownCommandReply(const std::string& line) {
  const std::vector<std::string> words = SplitWords(line);
  return "Error: Unknown command '" + (words.empty() ? std::string() : words[0]) + "'\r\n";
}

SimController::SimController(SimSubsystem subsystem) : subsystem_(std::move(subsystem)) {
  // Accepts the command and answers with an empty reply.
  const Handler nothing = [](SimController&, const std::vector<std::string>&) {
    return std::string();
  };
  commands_ = {
      {{"show", "this_controller"}, ControllerReply(0)},
      {{"show", "other_controller"}, ControllerReply(1)},
      {{"show", "release_version"}, Reply(ShowReleaseVersion)},
      {{"show", "connections"}, Reply(ShowConnections)},
      {{"show", "devices"}, Reply(ShowDevices, Listing::kBrief)},
      {{"show", "devices", "full"}, Reply(ShowDevices, Listing::kFull)},
      {{"show", "storagesets"}, Reply(ShowStoragesets, Listing::kBrief)},
      {{"show", "storagesets", "full"}, Reply(ShowStoragesets, Listing::kFull)},
      {{"show", "units"}, Reply(ShowUnits, Listing::kBrief)},
      {{"show", "units", "full"}, Reply(ShowUnits, Listing::kFull)},
      {{"show", "remote_copy_sets"}, Reply(ShowRemoteCopies, Listing::kBrief)},
      {{"show", "remote_copy_sets", "full"}, Reply(ShowRemoteCopies, Listing::kFull)},
      {{"show", "associations"}, Reply(ShowAssociations, Listing::kBrief)},
      {{"show", "associations", "full"}, Reply(ShowAssociations, Listing::kFull)},
      {{"clear_errors", "cli"}, nothing},
  };
  // These register further commands on the table being built. They run before built_in_ is set, so
  // their entries count as built-in and never show in UnusedCommands.
  AddConfigCommands(*this);
  AddCopyCommands(*this);
  commands_.push_back({{"run"}, [](SimController& c, const std::vector<std::string>& args) { return c.RunUtility(args); }});
  commands_.push_back({{"shutdown"}, [](SimController& c, const std::vector<std::string>& args) { return c.Shutdown(args); }});
  commands_.push_back({{"restart"}, [](SimController& c, const std::vector<std::string>& args) { return c.Restart(args); }});
  // Every entry up to here is built-in; later AddCommand calls append beyond this index.
  built_in_ = commands_.size();
  // Resets the counters to one zero per entry, so uses_ matches commands_ whatever the two Add
  // calls above left in it.
  uses_.assign(commands_.size(), 0);
}

std::vector<std::string> SimController::Subsystems() const { return {subsystem_.name}; }

std::string SimController::Execute(const std::string& subsystem, const std::string& line) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Recorded before any check, so rejected lines and patch answers appear in ReceivedLines too.
  received_.push_back(line);
  // An empty subsystem name means this controller.
  if (!subsystem.empty() && subsystem != subsystem_.name) {
    return "Error: Unknown subsystem '" + subsystem + "'\r\n";
  }
  // While the patch utility holds the dialogue, every line is its answer and no command matching
  // happens.
  if (patches_.Active()) return PatchLine(line);
  std::vector<std::string> args;
  const Command* command = Match(SplitWords(line), args);
  if (!command) return UnknownCommandReply(line);
  // The entry's offset in commands_ is its index in uses_, which stays in step because both grow
  // together.
  ++uses_[static_cast<std::size_t>(command - commands_.data())];
  // Handlers run with the mutex held. std::mutex is not recursive, so a handler that calls
  // Execute, AddCommand or another locking method would deadlock.
  return command->handler(*this, args);
}

SimController::Handler SimController::AddCommand(Command command) {
  std::lock_guard<std::mutex> hold(mutex_);
  Handler previous;
  for (const Command& entry : commands_) {
    // There is no break, so among several entries with the same words the last one is returned,
    // which is the one Match currently picks.
    if (entry.words == command.words) previous = entry.handler;
  }
  // The earlier entry stays in the table; it is Match's tie rule that makes the new one win.
  commands_.push_back(std::move(command));
  uses_.push_back(0);
  return previous;
}

std::vector<std::string> SimController::UnusedCommands() const {
  std::lock_guard<std::mutex> hold(mutex_);
  std::vector<std::string> unused;
  // Only entries added after construction are reported, in the order they were added.
  for (std::size_t i = built_in_; i < commands_.size(); ++i) {
    if (uses_[i] > 0) continue;
    std::string words;
    // Joins the words with single blanks, e.g. {"set","this"} gives "set this".
    for (const std::string& word : commands_[i].words) words += (words.empty() ? "" : " ") + word;
    unused.push_back(words);
  }
  return unused;
}

std::vector<std::string> SimController::ReceivedLines() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return received_;
}

const SimController::Command* SimController::Match(const std::vector<std::string>& words,
                                                   std::vector<std::string>& args) const {
  const Command* found = nullptr;
  for (const Command& command : commands_) {
    // A command with more words than the line cannot match; line words beyond the command's words
    // become arguments.
    if (command.words.size() > words.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < command.words.size(); ++i) {
      same = Abbreviates(words[i], command.words[i]);
    }
    // The longest matching word list wins, and on equal length the later entry wins. So "sho dev
    // full" picks "show devices full" with no arguments, while "restart oth" picks "restart" with
    // {"oth"}. An empty line matches nothing.
    if (same && (!found || command.words.size() >= found->words.size())) found = &command;
  }
  // args is only filled on a match; otherwise the caller's vector is left as it came.
  if (found) args.assign(words.begin() + static_cast<long>(found->words.size()), words.end());
  return found;
}

std::string NextRevision(const std::string& revision) {
  std::size_t digits = revision.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(revision[digits - 1]))) --digits;
  // Text with no trailing digits, an empty one included, gets "-1" appended ("ABC" gives "ABC-1").
  // So does a trailing number of more than six digits, which keeps stoi within int range.
  // Otherwise the number is counted up: "V85S-9" gives "V85S-10".
  if (digits == revision.size() || revision.size() - digits > 6) return revision + "-1";
  return revision.substr(0, digits) + std::to_string(std::stoi(revision.substr(digits)) + 1);
}

namespace {

// "REV=<revision>" on the image's first line, when it is a plain revision word.
std::string ImageRevision(const std::vector<unsigned char>& image) {
  const std::string prefix = "REV=";
  // An image that is exactly "REV=", or does not start with it, has no revision.
  if (image.size() <= prefix.size() || !std::equal(prefix.begin(), prefix.end(), image.begin())) return "";
  std::string revision;
  // Reading stops at the first newline or the end of the image. The size check stops after the
  // 17th character so that an overlong word is rejected below, leaving at most 16 characters.
  for (std::size_t i = prefix.size(); i < image.size() && image[i] != '\n' && revision.size() <= 16; ++i) {
    const char c = static_cast<char>(image[i]);
    // Any other character, a carriage return included, means the line is not a plain revision, and
    // the caller falls back to counting up.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return "";
    revision += c;
  }
  return revision.size() <= 16 ? revision : "";
}

bool IsThisOrOther(const std::vector<std::string>& args, const char* which) {
  // Exactly one argument, abbreviated as any keyword: "this" or "THI" both match
  // "this_controller".
  return args.size() == 1 && Abbreviates(args[0], which);
}

}  // namespace

void SimController::SetOutages(Outages outages) {
  std::lock_guard<std::mutex> hold(mutex_);
  outages_ = outages;
}

int SimController::LoadSoftware(const std::string& subsystem, const std::vector<unsigned char>& image, bool pair) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Returns how many controllers were loaded: 0 for an empty image or another subsystem's name.
  if (image.empty() || (!subsystem.empty() && subsystem != subsystem_.name)) return 0;
  const std::string revision = ImageRevision(image);
  // Both controllers are loaded only when a pair load is asked for and the subsystem is dual;
  // otherwise only THIS.
  const int count = pair && subsystem_.dual ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    SimControllerConfig& controller = subsystem_.controllers[i];
    // With no revision in the image, each controller counts up from its own running firmware, so
    // two controllers that differ stay different.
    controller.firmware = revision.empty() ? NextRevision(controller.firmware) : revision;
    controller.pending_firmware.clear();
  }
  // Pending revisions were cleared above, and the patch utility is told to abandon its dialogue.
  patches_.Abandon();
  // The load restarts THIS, and TakeOutage reports that once.
  outage_s_ = outages_.restart_s;
  return count;
}

bool SimController::StagePatch(const std::string& subsystem, const std::vector<unsigned char>& patch) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (patch.empty() || (!subsystem.empty() && subsystem != subsystem_.name)) return false;
  // Only THIS gets the patch staged; it becomes the running firmware at "restart this".
  SimControllerConfig& controller = subsystem_.controllers[0];
  const std::string revision = ImageRevision(patch);
  controller.pending_firmware = revision.empty() ? NextRevision(controller.firmware) : revision;
  return true;
}

int SimController::TakeOutage() {
  std::lock_guard<std::mutex> hold(mutex_);
  // Read-and-clear, so each outage reaches one caller, and later calls get 0 until the next load,
  // shutdown or restart.
  const int outage = outage_s_;
  outage_s_ = 0;
  return outage;
}

void SimController::PressResetButton() {
  std::lock_guard<std::mutex> hold(mutex_);
  // After Shutdown swapped the controllers, the one brought back sits at index 1 and so answers as
  // OTHER.
  subsystem_.other_down = false;
}

std::string SimController::RunUtility(const std::vector<std::string>& args) {
  // Unlike command words, the program name must be typed whole, in any case.
  if (args.size() != 1 || Lower(args[0]) != "pelk") return "Error: Unknown program\r\n";
  return patches_.Start();
}

std::string SimController::PatchLine(const std::string& line) {
  std::string typed = line;
  while (!typed.empty() && (typed.back() == '\r' || typed.back() == '\n')) typed.pop_back();
  std::string answer = patches_.Answer(typed);
  if (patches_.TakeInstalledPatch()) {
    SimControllerConfig& controller = subsystem_.controllers[0];
    // An installed patch stages the running revision counted up, not a revision read from the
    // patch, and it takes effect at the next restart of THIS.
    controller.pending_firmware = NextRevision(controller.firmware);
  }
  return answer;
}

std::string SimController::Shutdown(const std::vector<std::string>& args) {
  // Only "shutdown this" is accepted; "shutdown other" gets this error too.
  if (!IsThisOrOther(args, "this_controller")) return "Error: Shutdown this_controller only\r\n";
  // With a single controller, or a partner already down, THIS just restarts and is out for the
  // restart time.
  if (!subsystem_.dual || subsystem_.other_down) {
    outage_s_ = outages_.restart_s;
    return "";
  }
  // The partner takes over: it answers as THIS from now on.
  std::swap(subsystem_.controllers[0], subsystem_.controllers[1]);
  // The partner (the old THIS, now at index 1) stays down until PressResetButton.
  subsystem_.other_down = true;
  outage_s_ = outages_.takeover_s;
  return "";
}

std::string SimController::Restart(const std::vector<std::string>& args) {
  const bool this_one = IsThisOrOther(args, "this_controller");
  if (!this_one && !IsThisOrOther(args, "other_controller")) return "Error 1010: Restart this or other\r\n";
  // Applies staged firmware to the chosen controller; with nothing staged, its firmware stays as
  // it is.
  SimControllerConfig& controller = subsystem_.controllers[this_one ? 0 : 1];
  if (!controller.pending_firmware.empty()) controller.firmware = controller.pending_firmware;
  controller.pending_firmware.clear();
  // Host based logging marked on a unit takes effect with the restart.
  for (SimUnit& unit : subsystem_.units) {
    // Applies to every unit, whichever controller restarts.
    if (unit.host_logging == "NOT Enabled") unit.host_logging = "NOT Active";
  }
  // Only restarting THIS makes the CLI unreachable; restarting OTHER sets no outage.
  if (this_one) outage_s_ = outages_.restart_s;
  return "";
}

}  // namespace vrel::sim
