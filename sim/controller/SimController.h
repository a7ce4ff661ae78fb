// A simulated controller subsystem: its configuration and a CLI interpreter over it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/CliEndpoint.h"
#include "sim/controller/PatchUtility.h"
#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

class SimController : public CliEndpoint {
 public:
  // The words of a command (matched as the CLI matches them: any case, each word may be cut
  // to a prefix of at least three characters) and what answers it.
  using Handler = std::function<std::string(SimController&, const std::vector<std::string>& args)>;
  struct Command {
    std::vector<std::string> words;
    Handler handler;
  };

  explicit SimController(SimSubsystem subsystem = DefaultSubsystem());

  std::vector<std::string> Subsystems() const override;
  std::string Execute(const std::string& subsystem, const std::string& line) override;

  // Adds a command to the dispatch table; a later entry with the same words wins. Gives the
  // handler of the entry it wins over (empty for none), for a command that passes on the
  // lines it does not take.
  Handler AddCommand(Command command);

  // Every line received, in order.
  std::vector<std::string> ReceivedLines() const;
  // The words of each command added after construction that no line has reached yet.
  std::vector<std::string> UnusedCommands() const;

  // Code load. How long THIS is unreachable while it restarts, and while its partner takes
  // over after "shutdown this".
  struct Outages {
    int restart_s = 90;
    int takeover_s = 30;
  };
  void SetOutages(Outages outages);
  // Installs an image: its revision is the image's first line "REV=<revision>" when it has
  // one, else the running one with its last number counted up.
  int LoadSoftware(const std::string& subsystem, const std::vector<unsigned char>& image, bool pair) override;
  bool StagePatch(const std::string& subsystem, const std::vector<unsigned char>& patch) override;
  int TakeOutage() override;
  // The reset button of the shut-down controller: it runs again, as OTHER.
  void PressResetButton();
  // The patch utility's dialogue (its refusal set by a test).
  PatchUtility& Patches() { return patches_; }
  // The configuration (the caller keeps to one thread or holds no reference across calls).
  SimSubsystem& Config() { return subsystem_; }
  const SimSubsystem& Config() const { return subsystem_; }

 private:
  // The command whose words the line starts with, and the words after them; null for none.
  const Command* Match(const std::vector<std::string>& words, std::vector<std::string>& args) const;
  // "run pelk", "shutdown this" and "restart this|other"; called with the lock held.
  std::string RunUtility(const std::vector<std::string>& args);
  std::string Shutdown(const std::vector<std::string>& args);
  std::string Restart(const std::vector<std::string>& args);
  std::string PatchLine(const std::string& line);

  SimSubsystem subsystem_;
  std::vector<Command> commands_;
  // Lines each entry of commands_ answered; the entries from built_in_ on were added later.
  std::vector<int> uses_;
  std::size_t built_in_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  PatchUtility patches_;
  Outages outages_;
  int outage_s_ = 0;
};

// The revision after next: the last number of the text counted up ("V85S-0" -> "V85S-1").
std::string NextRevision(const std::string& revision);

// The controller's answer to a line it does not know.
std::string UnknownCommandReply(const std::string& line);

}  // namespace vrel::sim
