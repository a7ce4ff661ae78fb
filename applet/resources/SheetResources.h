// The resources of the property sheets: the page forms of the physical device and
// controller sheets (their ids are in applet/resources/Resource.h).
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// Adds them to a program's set.
void AddSheetResources(ResourceSet& set);

}  // namespace vrel::res
