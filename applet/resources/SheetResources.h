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

// Adds them to a program's set.
void AddSheetResources(ResourceSet& set);

}  // namespace vrel::res
