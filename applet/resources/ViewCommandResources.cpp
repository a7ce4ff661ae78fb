/*
 * Builds the Delete Virtual Disk dialog under the ids declared in ViewCommandResources.h and
 * appends it to a set.
 */
#include "applet/resources/ViewCommandResources.h"

#include "platform/ui/WinUi.h"

namespace vrel::res {

namespace {

// Only the first button has BS_DEFPUSHBUTTON and WS_GROUP, so it is the default and opens a single
// group that runs through all four buttons.
DialogTemplate DeleteVirtualDiskDialog() {
  return {kDeleteVirtualDiskDialog,
          "Delete Virtual Disk",
          262,
          74,
          {
              {kDeleteVirtualDiskText, ControlKind::Static,
               "This virtual disk is an initiator of a remote copy set.", 7, 7, 248, 40},
              {kDeleteRemoteCopySetButton, ControlKind::PushButton, "Delete Remote Copy Set", 7, 53, 92, 14,
               BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
              {kDeleteBothButton, ControlKind::PushButton, "Delete both", 105, 53, 50, 14, WS_TABSTOP},
              {kSkipButton, ControlKind::PushButton, "Skip", 161, 53, 44, 14, WS_TABSTOP},
              {IDCANCEL, ControlKind::PushButton, "Cancel", 211, 53, 44, 14, WS_TABSTOP},
          }};
}

}  // namespace

void AddViewCommandResources(ResourceSet& set) { set.dialogs.push_back(DeleteVirtualDiskDialog()); }

}  // namespace vrel::res
