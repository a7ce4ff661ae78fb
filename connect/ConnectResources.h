// Ids and dialog forms of the connection dialogs, the status box and the password prompt that
// both applets show, and the ids of their code load dialogs (each applet has its own form).
#pragma once

#include <vector>

#include "connect/ConnectionVariant.h"
#include "platform/ui/ResourceSet.h"
#include "platform/win/WinTypes.h"

namespace vrel::connect {

// The caption of the programs' own boxes.
constexpr const char* kProgramCaption = "Oriel";

// Dialogs. The terminal has its own reduced Connect Serial and SCSI Setup.
constexpr UINT IDD_CONNECTION_SELECTION = 132;
constexpr UINT IDD_SUBSYSTEM_STATUS = 137;
constexpr UINT IDD_CONNECT_NETWORK = 138;
constexpr UINT IDD_SECURITY_CHECK = 139;
constexpr UINT IDD_SCSI_SETUP = 215;
constexpr UINT IDD_CONNECT_SERIAL = 2133;
constexpr UINT IDD_TERMINAL_CONNECT_SERIAL = 133;
constexpr UINT IDD_TERMINAL_SCSI_SETUP = 212;
constexpr UINT IDD_CODELOAD = 134;

// Controls.
constexpr int IDC_SERIAL = 1011;
constexpr int IDC_SCSI = 1012;
constexpr int IDC_NETWORK = 1013;
constexpr int IDC_SCSI_DEVICE = 1000;
constexpr int IDC_SCSI_PHYSICAL_FILE = 1001;
constexpr int IDC_SCSI_CABINET_DEFAULT = 1165;
constexpr int IDC_SCSI_GRID_DEFAULT = 1166;
constexpr int IDC_GRID_FILE = 1285;
constexpr int IDC_COM_PORT = 1002;
constexpr int IDC_BAUD_RATE = 1003;
constexpr int IDC_SERIAL_PHYSICAL_FILE = 1018;
constexpr int IDC_SERIAL_CABINET_DEFAULT = 1160;
constexpr int IDC_SERIAL_GRID_DEFAULT = 1161;
constexpr int IDC_HOST = 1008;
constexpr int IDC_DETECT_SUBSYSTEMS = 1004;
constexpr int IDC_SUBSYSTEM_NAME = 1005;
constexpr int IDC_NETWORK_PHYSICAL_FILE = 1142;
constexpr int IDC_NETWORK_CABINET_DEFAULT = 1143;
constexpr int IDC_NETWORK_GRID_DEFAULT = 1148;
constexpr int IDC_STATUS_TITLE = 1254;
constexpr int IDC_STATUS_PROGRESS = 1255;
constexpr int IDC_PASSWORD = 1254;
// The code load dialogs.
constexpr int IDC_BROWSE = 1022;
constexpr int IDC_START_UPDATE = 1023;
constexpr int IDC_THIS_NAME = 1254;
constexpr int IDC_THIS_SOFTWARE = 1255;
constexpr int IDC_OTHER_NAME = 1256;
constexpr int IDC_OTHER_SOFTWARE = 1257;
constexpr int IDC_SOFTWARE_FILE = 1278;
constexpr int IDC_CODELOAD_LOG = 1279;

// The forms of these dialogs in the given program's variant.
std::vector<res::DialogTemplate> ConnectionDialogs(ConnectionVariant variant);

}  // namespace vrel::connect
