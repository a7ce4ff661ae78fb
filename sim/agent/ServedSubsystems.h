// What vrelsim serves for each "--subsystem" choice: the subsystem and the agent's options.
#pragma once

#include <string>

#include "sim/agent/AgentServer.h"
#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

// The choices, in the order the usage names them.
inline constexpr const char* kServedSubsystems[] = {"default", "large", "faults"};

// Fills both for a choice; false for a name that is no choice. Every choice describes an
// Ostrelos host, so units may be volume shadowed where the software allows it.
bool ServedSubsystem(const std::string& choice, SimSubsystem& subsystem, AgentOptions& options);

}  // namespace vrel::sim
