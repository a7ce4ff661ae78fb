// Numeric ids of Vessaterm's resources: dialogs, controls, menus, commands and strings.
#pragma once

#include "connect/ConnectResources.h"
#include "platform/win/WinTypes.h"

namespace vessaterm {

// The ids of the connection and code load dialogs.
using namespace vrel::connect;

// Frames, menus, toolbars, accelerators and the document template string.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_SRVR_INPLACE = 4;
constexpr UINT IDR_SRVR_EMBEDDED = 5;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_APPLET_FORM = 101;

// Controls.
constexpr int IDC_OUTPUT = 1121;
constexpr int IDC_COMMAND_LINE = 1122;

// Commands.
constexpr UINT ID_CANCEL_EDIT_SRVR = 32769;
constexpr UINT ID_ADD_VIRTUAL_DISK = 32784;
constexpr UINT ID_PROPERTIES = 32786;
constexpr UINT ID_VIEW_REFRESH = 32795;
constexpr UINT ID_DEVICE_ADD = 32796;
constexpr UINT ID_CLEAR_SCREEN = 32802;
constexpr UINT ID_UPDATE_CONTROLLER_SOFTWARE = 32803;
constexpr UINT ID_HELP_GLOSSARY = 32805;

// Strings.
constexpr UINT IDS_OLE_INIT_FAILED = 100;

}  // namespace vessaterm
