// The bitmaps of the applet's views, legend, status bar and toolbars, by resource id.
#pragma once

#include <vector>

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// Every view bitmap (paths into the program's Qt resources).
const std::vector<ImageEntry>& ViewBitmaps();

}  // namespace vrel::res
