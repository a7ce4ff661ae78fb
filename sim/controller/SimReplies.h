// The show command replies of a simulated subsystem, in the controller's text layout.
#pragma once

#include <string>

#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

// A list's form: one entry a line (with the continuation lines of its columns), or each
// entry with its details, as after FULL.
enum class Listing { kBrief, kFull };

// index 0 THIS, 1 OTHER.
std::string ShowController(const SimSubsystem& subsystem, int index);
std::string ShowReleaseVersion(const SimSubsystem& subsystem);
std::string ShowConnections(const SimSubsystem& subsystem);
std::string ShowDevices(const SimSubsystem& subsystem, Listing listing = Listing::kFull);
std::string ShowStoragesets(const SimSubsystem& subsystem, Listing listing = Listing::kFull);
std::string ShowUnits(const SimSubsystem& subsystem, Listing listing = Listing::kFull);
std::string ShowRemoteCopies(const SimSubsystem& subsystem, Listing listing = Listing::kFull);
std::string ShowAssociations(const SimSubsystem& subsystem, Listing listing = Listing::kFull);

}  // namespace vrel::sim
