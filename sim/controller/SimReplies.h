// The show command replies of a simulated subsystem, in the controller's text layout.
#pragma once

#include <string>

#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

// index 0 THIS, 1 OTHER.
std::string ShowController(const SimSubsystem& subsystem, int index);
std::string ShowReleaseVersion(const SimSubsystem& subsystem);
std::string ShowConnections(const SimSubsystem& subsystem);
std::string ShowDevices(const SimSubsystem& subsystem);
std::string ShowStoragesets(const SimSubsystem& subsystem);
std::string ShowUnits(const SimSubsystem& subsystem);
std::string ShowRemoteCopies(const SimSubsystem& subsystem);
std::string ShowAssociations(const SimSubsystem& subsystem);

}  // namespace vrel::sim
