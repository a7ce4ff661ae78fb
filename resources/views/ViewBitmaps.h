// The bitmaps of the applet's views, legend and status bar, by resource id.
#pragma once

#include <vector>

#include "resources/ResourceSet.h"

namespace vrel::res {

// Every view bitmap (paths into the program's Qt resources).
const std::vector<ImageEntry>& ViewBitmaps();

}  // namespace vrel::res
