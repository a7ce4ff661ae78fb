// The simulated controller's commands that grow and copy units: concatenated sets and
// their added members, snapshot units, remote copy sets and their initiator, associations
// of remote copy sets with their switches, and the write history log of a unit. Lines of
// "set" and "delete" that name none of these pass on to the configuration commands.
#pragma once

#include "sim/controller/SimController.h"

namespace vrel::sim {

// Adds them after the configuration commands (AddConfigCommands).
void AddCopyCommands(SimController& controller);

}  // namespace vrel::sim
