// Numeric ids of Vessaview's resources: dialogs, controls, menus, commands and strings.
#pragma once

#include "platform/win/WinTypes.h"

namespace vessaview {

// The caption of the program's own boxes.
constexpr const char* kProgramCaption = "Oriel";

// Frames, menus, toolbars, accelerators and the document template string.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_SRVR_INPLACE = 4;
constexpr UINT IDR_SRVR_EMBEDDED = 5;
constexpr UINT IDR_POPUP_MENU = 133;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_APPLET_FORM = 101;
constexpr UINT IDD_CONNECTION_SELECTION = 132;
constexpr UINT IDD_CODELOAD = 134;
constexpr UINT IDD_SUBSYSTEM_STATUS = 137;
constexpr UINT IDD_CONNECT_NETWORK = 138;
constexpr UINT IDD_SECURITY_CHECK = 139;
constexpr UINT IDD_SCSI_SETUP = 215;
constexpr UINT IDD_DELETE_VIRTUAL_DISK = 339;
constexpr UINT IDD_CONNECT_SERIAL = 2133;

// Controls.
constexpr int IDC_VIRTUAL_DISK_LIST = 1000;
constexpr int IDC_PHYSICAL_VIEW = 1001;
constexpr int IDC_ASSOCIATION_LIST = 1002;
constexpr int IDC_VIRTUAL_DISK_CAPTION = 1088;
constexpr int IDC_DEVICE_CAPTION = 1090;
constexpr int IDC_ASSOCIATION_CAPTION = 1091;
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
constexpr int IDC_BROWSE = 1022;
constexpr int IDC_START_UPDATE = 1023;
constexpr int IDC_THIS_NAME = 1254;
constexpr int IDC_THIS_SOFTWARE = 1255;
constexpr int IDC_OTHER_NAME = 1256;
constexpr int IDC_OTHER_SOFTWARE = 1257;
constexpr int IDC_SOFTWARE_FILE = 1278;
constexpr int IDC_CODELOAD_LOG = 1279;
// Delete Virtual Disk: the question, and the buttons whose ids are the dialog's answers.
constexpr int IDC_DELETE_VIRTUAL_DISK_TEXT = 1316;
constexpr int IDC_DELETE_REMOTE_COPY_SET = 1315;
constexpr int IDC_DELETE_BOTH = 1038;
constexpr int IDC_SKIP = 1052;

// Commands.
constexpr UINT ID_ADD_VIRTUAL_DISK = 32784;
constexpr UINT ID_LOCATE = 32785;
constexpr UINT ID_PROPERTIES = 32786;
constexpr UINT ID_VIEW_LARGE_ICONS = 32789;
constexpr UINT ID_VIEW_SMALL_ICONS = 32790;
constexpr UINT ID_VIEW_LIST = 32792;
constexpr UINT ID_VIEW_DETAILS = 32793;
constexpr UINT ID_VIEW_REFRESH = 32795;
constexpr UINT ID_DEVICE_ADD = 32796;
constexpr UINT ID_DELETE = 32797;
constexpr UINT ID_VIEW_GRID = 32800;
constexpr UINT ID_VIEW_CABINET = 32801;
constexpr UINT ID_UPDATE_CONTROLLER_SOFTWARE = 32803;
constexpr UINT ID_DEVICE_MAKE_SPARE = 32804;
constexpr UINT ID_STORAGE_LOCATE = 32805;
// Locate again, reached by its id only (no menu item).
constexpr UINT ID_STORAGE_LOCATE_OTHER = 32806;
constexpr UINT ID_VIEW_LEGEND = 32810;
constexpr UINT ID_CONFIGURATION_LOAD = 32811;
constexpr UINT ID_CONFIGURATION_SAVE = 32812;
constexpr UINT ID_SECURITY_VIEW_ONLY = 32815;
constexpr UINT ID_SECURITY_MAKE_CHANGES = 32816;
constexpr UINT ID_POPUP_MAKE_SPARE = 32834;
constexpr UINT ID_VIRTUAL_DISK_REMOVE_MEMBER = 32836;
constexpr UINT ID_POPUP_REMOVE_SPARE = 32838;
constexpr UINT ID_DEVICE_REMOVE_SPARE = 32840;
constexpr UINT ID_CONFIGURATION_OPEN = 32844;
constexpr UINT ID_HELP_GLOSSARY = 32847;
constexpr UINT ID_VIEW_CHANGE_VIEW = 32850;
constexpr UINT ID_RESTART_CONTROLLER = 32851;
constexpr UINT ID_RESTART_BOTH = 32853;
constexpr UINT ID_DEVICE_DELETE = 32854;
constexpr UINT ID_ADD_REMOTE_COPY_SET = 32855;
constexpr UINT ID_MOVE_INITIATOR = 32856;
constexpr UINT ID_ADD_ASSOCIATION = 32858;
constexpr UINT ID_DELETE_ASSOCIATION = 32860;
constexpr UINT ID_CREATE_SNAPSHOT = 32864;
constexpr UINT ID_EXPAND = 32865;
constexpr UINT ID_STORAGE_ENABLE_VOLUME_SHADOWING = 32866;
constexpr UINT ID_ENABLE_VOLUME_SHADOWING = 32867;
constexpr UINT ID_DISABLE_VOLUME_SHADOWING = 32868;
constexpr UINT ID_STORAGE_DISABLE_VOLUME_SHADOWING = 32869;

// Strings.
constexpr UINT IDS_OLE_INIT_FAILED = 100;
constexpr UINT ID_INDICATOR_PICTURES = 59145;
constexpr UINT IDS_CONNECTION_LOST = 61446;
constexpr UINT IDS_CONSOLE_NAME = 61447;
constexpr UINT IDS_CONTROLLER_PROBLEM = 61448;

// Icons.
constexpr int IDI_PROGRAM = 128;

}  // namespace vessaview
