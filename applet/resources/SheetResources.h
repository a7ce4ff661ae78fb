// The resources of the property sheets: the page forms of the physical device, controller
// and virtual disk sheets (their ids are in applet/resources/Resource.h).
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// Adds them to a program's set.
void AddSheetResources(ResourceSet& set);
// The virtual disk sheet's pages (AddSheetResources adds them too).
void AddVirtualDiskSheetResources(ResourceSet& set);

}  // namespace vrel::res
