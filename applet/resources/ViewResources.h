// The resources of the applet's views: the Legend, Change View Selection, Load
// Configuration and Delete Virtual Disk dialogs and the view bitmaps.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

constexpr int kChangeViewSelectionDialog = 229;
constexpr int kLoadConfigurationDialog = 303;
constexpr int kLegendDialog = 304;

// Adds them to a program's set.
void AddViewResources(ResourceSet& set);

}  // namespace vrel::res
