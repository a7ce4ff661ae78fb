/*
 * Maps a --subsystem choice to the subsystem and agent options served, resetting the status first
 * so an earlier faults choice leaves no warning; unknown names return false.
 */
#include "sim/agent/ServedSubsystems.h"

namespace vrel::sim {

bool ServedSubsystem(const std::string& choice, SimSubsystem& subsystem, AgentOptions& options) {
  options.host_description = kDemoHostDescription;
  options.status = AgentOptions().status;
  if (choice == "default") {
    subsystem = DemoSubsystem();
  } else if (choice == "large") {
    subsystem = LargeSubsystem();
  } else if (choice == "faults") {
    subsystem = FaultySubsystem();
    options.status = "00010000000";  // the fan warning digit
  } else {
    return false;
  }
  return true;
}

}  // namespace vrel::sim
