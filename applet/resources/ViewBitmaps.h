// The bitmaps of the applet's views, legend, status bar and toolbars, and its icons, by resource id.
#pragma once

#include <vector>

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// Every view bitmap (paths into the program's Qt resources).
const std::vector<ImageEntry>& ViewBitmaps();
// The program's icons.
const std::vector<ImageEntry>& ViewIcons();

}  // namespace vrel::res
