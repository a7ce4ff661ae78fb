// The resources of the view's change commands: the Delete Virtual Disk dialog.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

constexpr int kDeleteVirtualDiskDialog = 339;
// Its controls: the question, and the buttons whose ids are the dialog's answers.
constexpr int kDeleteVirtualDiskText = 1316;
constexpr int kDeleteRemoteCopySetButton = 1315;
constexpr int kDeleteBothButton = 1038;
constexpr int kSkipButton = 1052;

// Adds them to a program's set.
void AddViewCommandResources(ResourceSet& set);

}  // namespace vrel::res
