// The resources of the unit dialogs: Expand Unit, Create Snapshot, Add Association,
// Association Properties, Add Remote Copy Set and Move Initiator (their ids are in
// applet/resources/Resource.h).
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// Adds them to a program's set.
void AddUnitResources(ResourceSet& set);

}  // namespace vrel::res
