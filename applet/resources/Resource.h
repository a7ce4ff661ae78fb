// Numeric ids of Vessaview's resources: dialogs, controls, menus, commands and strings.
#pragma once

#include "connect/ConnectResources.h"
#include "platform/win/WinTypes.h"

namespace vessaview {

// The program's box caption and the ids of the connection and code load dialogs.
using namespace vrel::connect;

// Frames, menus, toolbars, accelerators and the document template string.
constexpr UINT IDR_MAINFRAME = 128;
// The in-place toolbar bitmap, 4.bmp, holds seven 16-pixel view buttons and so is 112 pixels wide.
// The one under IDR_MAINFRAME, 128.bmp, puts Connect before the same seven and is 128 pixels wide.
// IDI_PROGRAM is also 128, which is why the icon's bitmap is written under its own name,
// icon128.bmp.
constexpr UINT IDR_SRVR_INPLACE = 4;
constexpr UINT IDR_SRVR_EMBEDDED = 5;
constexpr UINT IDR_POPUP_MENU = 133;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_APPLET_FORM = 101;
constexpr UINT IDD_MOVE_INITIATOR = 337;
constexpr UINT IDD_ADD_REMOTE_COPY_SET = 338;
constexpr UINT IDD_DELETE_VIRTUAL_DISK = 339;
// Judging by the association namespace below, this dialog and IDD_ASSOCIATION_PROPERTIES share one
// layout and differ in the set of ids they take, association::kAdd and association::kProperties.
constexpr UINT IDD_ADD_ASSOCIATION = 342;
constexpr UINT IDD_ASSOCIATION_PROPERTIES = 345;
constexpr UINT IDD_CREATE_SNAPSHOT = 346;
constexpr UINT IDD_EXPAND_UNIT = 347;

// Controls.
constexpr int IDC_VIRTUAL_DISK_LIST = 1000;
constexpr int IDC_PHYSICAL_VIEW = 1001;
constexpr int IDC_ASSOCIATION_LIST = 1002;
constexpr int IDC_VIRTUAL_DISK_CAPTION = 1088;
constexpr int IDC_DEVICE_CAPTION = 1090;
constexpr int IDC_ASSOCIATION_CAPTION = 1091;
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
// Make spare and remove spare each have two distinct ids, this device one and a popup one
// (ID_POPUP_MAKE_SPARE, ID_POPUP_REMOVE_SPARE).
constexpr UINT ID_DEVICE_MAKE_SPARE = 32804;
constexpr UINT ID_STORAGE_LOCATE = 32805;
// Locate again, reached by its id only (no menu item).
constexpr UINT ID_STORAGE_LOCATE_OTHER = 32806;
constexpr UINT ID_VIEW_LEGEND = 32810;
// Storage > Controller Configuration > Load restores a file's configuration; Save writes one.
constexpr UINT ID_CONFIGURATION_LOAD = 32811;
constexpr UINT ID_CONFIGURATION_SAVE = 32812;
constexpr UINT ID_SECURITY_VIEW_ONLY = 32815;
constexpr UINT ID_SECURITY_MAKE_CHANGES = 32816;
// Restore and Save again, reached by their ids only (no menu item).
constexpr UINT ID_CONFIGURATION_RESTORE = 32830;
constexpr UINT ID_CONFIGURATION_SAVE_FILE = 32831;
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
// Volume shadowing has four ids: an enable and a disable under the Storage prefix (32866, 32869),
// and a plain enable and disable (32867, 32868).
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

// The unit dialogs' controls.
namespace expand {
// kAdd and kRemove have the same values as snapshot::kAdd and snapshot::kRemove, 1367 and 1368.
// The namespaces keep the names apart in code while the numbers repeat.
constexpr int kAvailable = 1373, kSelected = 1376, kCurrent = 1377;
constexpr int kAdd = 1367, kRemove = 1368;
constexpr int kInfo = 1379;
}  // namespace expand

namespace snapshot {
// kLunId, kJbod and kStripeset have no counterpart in expand, and kInfo differs: 1369 here, 1379
// there.
constexpr int kLunId = 1366;
constexpr int kAvailable = 1370, kSelected = 1371;
constexpr int kAdd = 1367, kRemove = 1368;
constexpr int kInfo = 1369;
constexpr int kJbod = 1380, kStripeset = 1381;
}  // namespace snapshot

namespace association {
// The Add and Properties dialogs share one layout under two sets of ids.
struct Ids {
  int name;  // an edit in Add, a static in Properties
  // available and selected have the same values in both sets, 1348 and 1352, while add and remove
  // differ.
  int available, selected, add, remove;
  int logging, log_unit, order;
  int fail_all, fail_independently;
};
// In field order: name 1346, available 1348, selected 1352, add 1349, remove 1350, logging 1092,
// log_unit 1285, order 1094, fail_all 1353, fail_independently 1354.
constexpr Ids kAdd{1346, 1348, 1352, 1349, 1350, 1092, 1285, 1094, 1353, 1354};
// After name (1356), every field except available and selected takes its own id, in field order:
// add 1358 through fail_independently 1364.
constexpr Ids kProperties{1356, 1348, 1352, 1358, 1359, 1360, 1361, 1362, 1363, 1364};
// kReset is not a field of Ids, so both sets leave it out and it stands as a single id.
constexpr int kReset = 1365;
}  // namespace association

namespace rcset {
constexpr int kName = 1287;
constexpr int kInitiators = 1273;
constexpr int kSynchronous = 1300, kAsynchronous = 1301, kRecoverySynchronous = 1299;
constexpr int kManual = 1297, kAutomatic = 1298;
constexpr int kOutstandingSpin = 1339, kOutstanding = 1340;
// kTargetNode is 1285, the same number as association log_unit and device::kTransferRate; control
// ids repeat across the templates throughout this file.
constexpr int kTargetNode = 1285, kTargetLun = 1293;
constexpr int kAddTarget = 1294, kRemoveTarget = 1295, kTargets = 1296;
constexpr int kClear = 1310;
// Move Initiator.
constexpr int kMoveTargets = 1317;
}  // namespace rcset

// Property sheet pages and their controls.
// The caption resource the sheets are built with ("Applet"; their titles replace it).
constexpr UINT kAppletTitleString = 57344;

// Physical device sheet.
constexpr int kDeviceGeneralPage = 8554;
// SheetResources builds Membership as a caption over a report-style list (kMemberCaption,
// kMemberList). General (8554) and Support (8324) are built as label and value rows.
constexpr int kDeviceMembershipPage = 8323;
constexpr int kDeviceSupportPage = 8324;

namespace device {
// kTransportable is a checkbox and kTransferRate a drop-down of four rates on the General page.
// kStateIcon is an icon static, kMemberList the list, and the rest are statics.
constexpr int kTransportable = 1286;
constexpr int kCapacity = 8619;
constexpr int kState = 8618;
constexpr int kTransferRate = 1285;
constexpr int kStateIcon = 8608;
constexpr int kName = 9491;
constexpr int kSystem = 8612;
constexpr int kTarget = 8617;
constexpr int kChannel = 8616;
constexpr int kMemberList = 8610;
constexpr int kMemberCaption = 8649;
constexpr int kFirmware = 8630;
constexpr int kHardware = 8632;
constexpr int kProductId = 8625;
constexpr int kSerialNumber = 8628;
constexpr int kVendorId = 8623;
constexpr int kSupportNote = 1019;
}  // namespace device

// Controller sheet.
constexpr int kControllerGeneralPage = 113;
// These pages are built at 290 by 200, except Connections, which is 330 by 262.
constexpr int kHostPortsPage = 170;
constexpr int kCachePage = 115;
constexpr int kCommunicationsLunPage = 172;
constexpr int kBatteryPage = 332;
constexpr int kConnectionsPage = 334;

namespace controller {
// General page.
constexpr int kThisHeading = 1151;
constexpr int kOtherHeading = 1152;
// Each This and Other pair fills one row, with This at x 104 and Other at x 196. kConfiguredFor
// and kScsiVersion have a This column only.
constexpr int kThisType = 1154, kOtherType = 1155;
constexpr int kThisSerial = 1008, kOtherSerial = 1009;
constexpr int kThisScsiAddress = 1157, kOtherScsiAddress = 1158;
constexpr int kThisFirmware = 1163, kOtherFirmware = 1164;
constexpr int kThisHardware = 1166, kOtherHardware = 1167;
// An etched line one unit high, drawn under the Other heading only.
constexpr int kOtherSeparator = 1256;
constexpr int kConfiguredFor = 1007;
constexpr int kThisNodeId = 1011, kOtherNodeId = 1012;
constexpr int kAllocationClass = 1257;
constexpr int kScsiVersion = 1096;
// kLunAliasEnabled is the checkbox beside the kLunAlias edit, and kRemoteCopyEnabled the one
// before the kRemoteCopyNode edit. kAllocationClass, kTime and kDate are edits too.
constexpr int kLunAliasEnabled = 1092;
constexpr int kLunAlias = 1260;
constexpr int kAutospare = 1020;
constexpr int kTime = 1254;
constexpr int kDate = 1255;
constexpr int kRemoteCopyEnabled = 1093;
constexpr int kRemoteCopyNode = 1261;
}  // namespace controller

namespace hostports {
// The headings have the same ids as controller's, and kSeparator 1254 equals controller::kTime;
// these ids need to differ only within one page.
constexpr int kThisHeading = 1151, kOtherHeading = 1152;
constexpr int kSeparator = 1254;
// THIS / OTHER of each row, port 1 then port 2.
constexpr int kPort1Id[2] = {1225, 1226};
// Each array must hold exactly two ints, because AddPairRow in SheetResources binds const int
// (&)[2].
constexpr int kPort1Topology[2] = {1237, 1015};
constexpr int kPort1TopologyState[2] = {1233, 1013};
constexpr int kPort1Address[2] = {1239, 1016};
constexpr int kPort1AddressState[2] = {1236, 1014};
constexpr int kPort2Id[2] = {1230, 1238};
constexpr int kPort2Topology[2] = {1250, 1019};
constexpr int kPort2TopologyState[2] = {1246, 1017};
constexpr int kPort2Address[2] = {1252, 1020};
constexpr int kPort2AddressState[2] = {1248, 1018};
// These four labels carry their own ids instead of IDC_STATIC; on this page, only the address
// rows' labels can be found by id.
constexpr int kPort1AddressLabel = 1231, kPort1AddressStateLabel = 1235;
constexpr int kPort2AddressLabel = 1251, kPort2AddressStateLabel = 1247;
// Both combos are created hidden in the same place, below the port 2 rows, each offering FABRIC,
// LOOP_HARD, LOOP_SOFT and OFFLINE.
constexpr int kTopologyCombo1 = 1285, kTopologyCombo2 = 1286;
}  // namespace hostports

namespace cache {
constexpr int kThisHeading = 1195, kOtherHeading = 1196;
// As in hostports, index 0 is This and index 1 is Other. kTimer pairs two edits rather than two
// statics.
constexpr int kSize[2] = {1198, 1199};
constexpr int kVersion[2] = {1201, 1202};
constexpr int kState[2] = {1204, 1205};
// The battery row's label has its own id, unlike the other cache row labels.
constexpr int kBatteryLabel = 1206;
constexpr int kBattery[2] = {1207, 1208};
constexpr int kUnflushed[2] = {1210, 1211};
constexpr int kTimer[2] = {1015, 1016};
constexpr int kMirroredCache = 1276;
constexpr int kUps = 1285;
// The policy label and its combo, with choices A and B, are created hidden.
constexpr int kPolicy = 1095, kPolicyLabel = 1160;
constexpr int kCautionIcon = 1091, kCaution = 1122;
}  // namespace cache

namespace commlun {
constexpr int kStatus = 1018;
// kFloating and kFixed are the two radios of the Mode group; the target and LUN values and their
// labels form the Address group.
constexpr int kFloating = 1080, kFixed = 1081;
constexpr int kTarget = 1086, kLun = 1085;
constexpr int kTargetLabel = 1083, kLunLabel = 1084;
}  // namespace commlun

namespace battery {
constexpr int kThisHeading = 1266, kOtherHeading = 1267;
// Index 0 goes under the heading shown as Top Controller and index 1 under Bottom Controller.
// Every value static has a label with an id of its own.
constexpr int kCharge[2] = {1263, 1271};
constexpr int kExpiration[2] = {1264, 1272};
constexpr int kWarning[2] = {1265, 1273};
constexpr int kChargeLabel[2] = {1260, 1268};
constexpr int kExpirationLabel[2] = {1261, 1269};
constexpr int kWarningLabel[2] = {1262, 1270};
}  // namespace battery

namespace connections {
// With eight rows, each base plus 7 stays below the next base: kName runs 1400 to 1407 and
// kHostIdLabel starts at 1410. The bases must stay at least kRows apart.
constexpr int kRows = 8;
// Row r's controls are the base plus r.
constexpr int kName = 1400;
constexpr int kHostIdLabel = 1410, kHostId = 1420;
constexpr int kProfile = 1430;
constexpr int kPort = 1460;
constexpr int kAddress = 1470;
constexpr int kStatus = 1480;
constexpr int kOffset = 1490;
constexpr int kAdapterIdLabel = 1500, kAdapterId = 1510;
// kDeleteCheck is also a row base, so rows 0 to 7 use 1094 to 1101.
constexpr int kDeleteCheck = 1094;
// kNext (1038) and kDelete (1368) repeat numbers used by controls of other dialogs.
constexpr int kPrevious = 1326, kNext = 1038, kDelete = 1368;
}  // namespace connections

// Virtual disk sheet.
constexpr int kVirtualDiskGeneralPage = 8556;
constexpr int kVirtualDiskSettingsPage = 8326;
constexpr int kVirtualDiskMembershipPage = 8604;
constexpr int kRemoteCopyPage = 341;

namespace vdisk {
// General page.
constexpr int kName = 8613;
constexpr int kState = 8604;
constexpr int kLunId = 1214;
constexpr int kRaidLevel = 8601;
constexpr int kCapacity = 8597;
constexpr int kShadowing = 1388;
constexpr int kDeviceGroup = 1153;
constexpr int kUsedByLabel = 1314, kUsedBy = 1315;
constexpr int kSystem = 8611;
constexpr int kHostPort = 1242;
constexpr int kConfiguration = 1159;
constexpr int kSnapshot = 1372;
constexpr int kLunLabel = 9498, kLun = 9500, kControllerLabel = 8652, kController = 8609;
constexpr int kIcon = 8627;
// The three access choices; kAccessSelective 1289 is also vdsettings::kPathOther and
// remotecopy::kSynchronous, on other pages.
constexpr int kAccessAll = 1336, kAccessNone = 1337, kAccessSelective = 1289;
constexpr int kHosts = 1267;
}  // namespace vdisk

namespace vdsettings {
// Each setting below that has a label gives the label an id different from its value's, so the two
// can be reached apart.
constexpr int kWriteback = 9510, kReadahead = 9512, kReadCache = 9514, kWriteProtect = 9515;
constexpr int kIdentifierEnabled = 9513, kIdentifier = 1256;
constexpr int kTransferLabel = 1026, kTransfer = 1254;
constexpr int kReadTransferLabel = 1027, kReadTransfer = 1257;
constexpr int kWriteTransferLabel = 1028, kWriteTransfer = 1258;
constexpr int kReconstruct = 9502, kReconstructLabel = 9505;
constexpr int kPolicy = 9503, kPolicyLabel = 9506;
constexpr int kCopy = 9504, kCopyLabel = 9507;
constexpr int kReadSource = 9508, kReadSourceLabel = 9509;
constexpr int kChunkSize = 1255, kChunkSizeLabel = 8663;
constexpr int kPathNone = 1320, kPathThis = 1321, kPathOther = 1289, kPathGroup = 1322;
// The geometry ids are consecutive, 1218 to 1220.
constexpr int kHeads = 1218, kCylinders = 1219, kSectors = 1220;
constexpr int kAccessId = 9511;
}  // namespace vdsettings

namespace vdmember {
constexpr int kHeading = 8586;
constexpr int kList = 8581;
}  // namespace vdmember

namespace remotecopy {
constexpr int kName = 1303, kInitiator = 1305, kAssociation = 1306;
constexpr int kOutstandingSpin = 1343, kOutstanding = 1342;
constexpr int kSynchronous = 1289, kAsynchronous = 1292, kRecoverySynchronous = 1309;
constexpr int kNormal = 1308, kFailsafe = 1293;
constexpr int kAutomatic = 1291, kManual = 1290;
// Modify, Add Targets and Delete Targets take 1318, 1311 and 1312, and kReset 1313 follows them.
constexpr int kModify = 1318, kAddTargets = 1311, kDeleteTargets = 1312;
constexpr int kNode = 1255, kLun = 1286;
constexpr int kAdd = 1053, kRemove = 1039, kReset = 1313;
constexpr int kTargets = 1274;
constexpr int kSuspend = 1344;
}  // namespace remotecopy

}  // namespace vessaview
