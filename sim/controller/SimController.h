// A simulated controller subsystem: its configuration and a CLI interpreter over it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/CliEndpoint.h"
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

  // Adds a command to the dispatch table; a later entry with the same words wins.
  void AddCommand(Command command);

  // Every line received, in order.
  std::vector<std::string> ReceivedLines() const;
  // The configuration (the caller keeps to one thread or holds no reference across calls).
  SimSubsystem& Config() { return subsystem_; }
  const SimSubsystem& Config() const { return subsystem_; }

 private:
  // The command whose words the line starts with, and the words after them; null for none.
  const Command* Match(const std::vector<std::string>& words, std::vector<std::string>& args) const;

  SimSubsystem subsystem_;
  std::vector<Command> commands_;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
};

// The controller's answer to a line it does not know.
std::string UnknownCommandReply(const std::string& line);

}  // namespace vrel::sim
