// The configuration commands of the simulated controller: storage sets and their members,
// partitions, units, spares, the device scan, locate, controller and unit switches, host
// connections and restarts, carried out on the in-memory configuration. A command that
// succeeds answers with an empty text; one the controller refuses answers
// "Error <number>: <reason>".
#pragma once

#include "sim/controller/SimController.h"

namespace vrel::sim {

// Error numbers that callers key on.
inline constexpr const char* kErrorSetHasPartitions = "9070";    // delete of a partitioned set
inline constexpr const char* kErrorDeviceHasPartitions = "9260";  // initialize of a partitioned disk

void AddConfigCommands(SimController& controller);

}  // namespace vrel::sim
