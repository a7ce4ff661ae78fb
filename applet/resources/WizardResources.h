// The resources of the add-virtual-disk wizard: its five page forms with their control ids.
#pragma once

#include "platform/ui/ResourceSet.h"

namespace vrel::res {

// These page ids and the control ids below need only be unique within one page. The same number
// recurs across namespaces: for example, raidlevel::kDescription, capacity::kEntered,
// options::kReadSource and confirm::kPathValue reuse values from other pages.
constexpr int kWizardRaidLevelPage = 136;
constexpr int kWizardDevicesPage = 157;
constexpr int kWizardCapacityPage = 2039;
constexpr int kWizardOptionsPage = 9008;
constexpr int kWizardConfirmPage = 9007;

namespace raidlevel {
// The radio group in its order: RAID 0, 1, 0+1, 3/5, JBOD.
constexpr int kRaid0 = 1009;
// The values do not follow the radio order. Grouping depends on the order in which the controls
// are created, not on these numbers.
constexpr int kRaid1 = 1010;
constexpr int kRaid10 = 1008;
constexpr int kRaid5 = 1005;
constexpr int kJbod = 1006;
constexpr int kDescription = 1027;
}  // namespace raidlevel

namespace devices {
constexpr int kSelectedCount = 1164;
constexpr int kAvailableCount = 1165;
constexpr int kHint = 1048;
// Both lists are report-style list controls, and each has a count field beside its heading.
constexpr int kSelected = 1272;
constexpr int kAvailable = 1271;
}  // namespace devices

namespace capacity {
constexpr int kMaximum = 1094;
constexpr int kEntered = 1027;
constexpr int kRaidLevel = 1040;
}  // namespace capacity

namespace options {
constexpr int kWriteTransfer = 1337;
constexpr int kReadTransfer = 1336;
constexpr int kReadahead = 1332;
constexpr int kAccessAll = 1331;
constexpr int kAccessNone = 1335;
constexpr int kAccessSelective = 1290;
constexpr int kPathGroup = 1322;
constexpr int kPathThis = 1321;
constexpr int kPathNone = 1320;
constexpr int kPathOther = 1289;
constexpr int kReadCache = 1333;
constexpr int kWriteback = 1325;
constexpr int kStripSize = 1324;
constexpr int kHosts = 1283;
constexpr int kTransfer = 1323;
constexpr int kName = 1342;
constexpr int kCopySpeed = 1326;
constexpr int kReadSource = 1327;
constexpr int kReconstruct = 1328;
constexpr int kPolicy = 1329;
constexpr int kSaveConfiguration = 1330;
constexpr int kWriteProtect = 1334;
// These label ids are the ones that let the three transfer rows be addressed. Their values differ
// from the confirm page's 1385 to 1390.
constexpr int kTransferLabel = 1382;
constexpr int kReadTransferLabel = 1383;
constexpr int kWriteTransferLabel = 1384;
}  // namespace options

namespace confirm {
// This shares a number with options::kReconstruct, which is allowed because the two belong to
// different pages.
constexpr int kPathValue = 1328;
constexpr int kPathLabel = 1327;
constexpr int kHostAccess = 1284;
constexpr int kMembers = 1303;
constexpr int kCapacity = 1306;
constexpr int kStripSize = 1307;
constexpr int kSaveConfiguration = 1308;
constexpr int kCopySpeed = 1309;
constexpr int kTransfer = 1310;
constexpr int kRaidLevel = 1311;
constexpr int kReadSource = 1312;
constexpr int kPolicy = 1313;
constexpr int kReconstruct = 1314;
constexpr int kWriteback = 1315;
constexpr int kMemberCount = 1317;
constexpr int kName = 1305;
constexpr int kReadahead = 1323;
constexpr int kReadCache = 1324;
constexpr int kWriteProtect = 1325;
// The only label id among the left-column rows, apart from kStripSizeLabel and kPathLabel.
constexpr int kTransferLabel = 1385;
// The labels of the rows shown by RAID level.
constexpr int kStripSizeLabel = 1386;
constexpr int kCopySpeedLabel = 1387;
constexpr int kReadSourceLabel = 1388;
constexpr int kPolicyLabel = 1389;
constexpr int kReconstructLabel = 1390;
}  // namespace confirm

// Adds them to a program's set.
void AddWizardResources(ResourceSet& set);

}  // namespace vrel::res
