// The simulator's show replies parsed straight into a model, with no transport between:
// the model a full acquisition of that subsystem must produce.
#pragma once

#include <string>

#include "model/SubsystemData.h"
#include "sim/controller/SimController.h"

namespace vrel::sim {

// How a transport frames each reply: after the echo of the line (serial), before an end
// marker (agent).
struct ReplyFraming {
  bool echo = false;
  std::string end;
};

// Parses every show reply a full pass reads, in the pass's order.
void ParseSimulatedReplies(SimController& controller, CSubsystemData& data, const ReplyFraming& framing = {});

}  // namespace vrel::sim
