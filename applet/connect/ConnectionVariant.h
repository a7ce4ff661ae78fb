// Which program's form of the connection dialogs: the manager applet's, with the view
// definition files and the default view, or the terminal's reduced one (its own templates for
// Connect Serial and SCSI Setup, no view choice, every detected subsystem listed, an
// unlimited password field checked on OK).
#pragma once

#include "platform/win/WinTypes.h"

enum class ConnectionVariant { kManager, kTerminal };

// The templates of the terminal's own Connect Serial and SCSI Setup dialogs.
constexpr UINT kTerminalConnectSerialTemplate = 133;
constexpr UINT kTerminalScsiSetupTemplate = 212;
