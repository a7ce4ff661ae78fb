// What every simulated transport (agent, serial line, SCSI target) forwards CLI lines to.
#pragma once

#include <string>
#include <vector>

namespace vrel::sim {

class CliEndpoint {
 public:
  virtual ~CliEndpoint() = default;
  // The names of the subsystems behind this endpoint.
  virtual std::vector<std::string> Subsystems() const = 0;
  // Executes one CLI line (without its line end) on a subsystem and returns the reply text.
  virtual std::string Execute(const std::string& subsystem, const std::string& line) = 0;
};

}  // namespace vrel::sim
