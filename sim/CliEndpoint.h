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

  // A software image downloaded to a subsystem's THIS controller (pair: to both controllers,
  // as the host agent installs it). The number of controllers that took it, 0 when refused.
  virtual int LoadSoftware(const std::string& subsystem, const std::vector<unsigned char>& image, bool pair) {
    static_cast<void>(subsystem);
    static_cast<void>(image);
    static_cast<void>(pair);
    return 0;
  }
  // A patch downloaded to a subsystem's THIS controller: it runs from the controller's next
  // restart. False when the endpoint takes no patches (the download is then a load).
  virtual bool StagePatch(const std::string& subsystem, const std::vector<unsigned char>& patch) {
    static_cast<void>(subsystem);
    static_cast<void>(patch);
    return false;
  }
  // The seconds the THIS controller stays unreachable after the last line or load (a
  // restart, a shutdown and takeover); 0 when none began. Each outage is reported once.
  virtual int TakeOutage() { return 0; }
};

}  // namespace vrel::sim
