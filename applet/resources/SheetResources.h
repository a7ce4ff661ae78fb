// The resources of the property sheets: the page forms of the physical device and
// controller sheets with their control ids.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// The caption resource the sheets are built with ("Applet"; their titles replace it).
constexpr UINT kAppletTitleString = 57344;

// Physical device sheet.
constexpr int kDeviceGeneralPage = 8554;
constexpr int kDeviceMembershipPage = 8323;
constexpr int kDeviceSupportPage = 8324;

namespace device {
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
constexpr int kHostPortsPage = 170;
constexpr int kCachePage = 115;
constexpr int kCommunicationsLunPage = 172;
constexpr int kBatteryPage = 332;
constexpr int kConnectionsPage = 334;

namespace controller {
// General page.
constexpr int kThisHeading = 1151;
constexpr int kOtherHeading = 1152;
constexpr int kThisType = 1154, kOtherType = 1155;
constexpr int kThisSerial = 1008, kOtherSerial = 1009;
constexpr int kThisScsiAddress = 1157, kOtherScsiAddress = 1158;
constexpr int kThisFirmware = 1163, kOtherFirmware = 1164;
constexpr int kThisHardware = 1166, kOtherHardware = 1167;
constexpr int kOtherSeparator = 1256;
constexpr int kConfiguredFor = 1007;
constexpr int kThisNodeId = 1011, kOtherNodeId = 1012;
constexpr int kAllocationClass = 1257;
constexpr int kScsiVersion = 1096;
constexpr int kLunAliasEnabled = 1092;
constexpr int kLunAlias = 1260;
constexpr int kAutospare = 1020;
constexpr int kTime = 1254;
constexpr int kDate = 1255;
constexpr int kRemoteCopyEnabled = 1093;
constexpr int kRemoteCopyNode = 1261;
}  // namespace controller

namespace hostports {
constexpr int kThisHeading = 1151, kOtherHeading = 1152;
constexpr int kSeparator = 1254;
// THIS / OTHER of each row, port 1 then port 2.
constexpr int kPort1Id[2] = {1225, 1226};
constexpr int kPort1Topology[2] = {1237, 1015};
constexpr int kPort1TopologyState[2] = {1233, 1013};
constexpr int kPort1Address[2] = {1239, 1016};
constexpr int kPort1AddressState[2] = {1236, 1014};
constexpr int kPort2Id[2] = {1230, 1238};
constexpr int kPort2Topology[2] = {1250, 1019};
constexpr int kPort2TopologyState[2] = {1246, 1017};
constexpr int kPort2Address[2] = {1252, 1020};
constexpr int kPort2AddressState[2] = {1248, 1018};
constexpr int kPort1AddressLabel = 1231, kPort1AddressStateLabel = 1235;
constexpr int kPort2AddressLabel = 1251, kPort2AddressStateLabel = 1247;
constexpr int kTopologyCombo1 = 1285, kTopologyCombo2 = 1286;
}  // namespace hostports

namespace cache {
constexpr int kThisHeading = 1195, kOtherHeading = 1196;
constexpr int kSize[2] = {1198, 1199};
constexpr int kVersion[2] = {1201, 1202};
constexpr int kState[2] = {1204, 1205};
constexpr int kBatteryLabel = 1206;
constexpr int kBattery[2] = {1207, 1208};
constexpr int kUnflushed[2] = {1210, 1211};
constexpr int kTimer[2] = {1015, 1016};
constexpr int kMirroredCache = 1276;
constexpr int kUps = 1285;
constexpr int kPolicy = 1095, kPolicyLabel = 1160;
constexpr int kCautionIcon = 1091, kCaution = 1122;
}  // namespace cache

namespace commlun {
constexpr int kStatus = 1018;
constexpr int kFloating = 1080, kFixed = 1081;
constexpr int kTarget = 1086, kLun = 1085;
constexpr int kTargetLabel = 1083, kLunLabel = 1084;
}  // namespace commlun

namespace battery {
constexpr int kThisHeading = 1266, kOtherHeading = 1267;
constexpr int kCharge[2] = {1263, 1271};
constexpr int kExpiration[2] = {1264, 1272};
constexpr int kWarning[2] = {1265, 1273};
constexpr int kChargeLabel[2] = {1260, 1268};
constexpr int kExpirationLabel[2] = {1261, 1269};
constexpr int kWarningLabel[2] = {1262, 1270};
}  // namespace battery

namespace connections {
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
constexpr int kDeleteCheck = 1094;
constexpr int kPrevious = 1326, kNext = 1038, kDelete = 1368;
}  // namespace connections

// Adds them to a program's set.
void AddSheetResources(ResourceSet& set);

}  // namespace vrel::res
