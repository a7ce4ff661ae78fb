/*
 * Names the thirteen device fields from kKeys in Field order and starts each device with status
 * good.
 */
#include "model/DeviceRecord.h"

namespace {
const char* const kKeys[CDeviceRecord::kFieldTotal] = {
    "Device_Status", "Device_Type", "Device_Name_Start", "Device_Port", "Device_Target",
    "Device_Lun", "Device_UsedBy_Num", "Device_Information", "Device_Transportable",
    "Device_Transfer", "Device_Negotiate", "Device_Size", "Device_Save_Config"};
}  // namespace

CDeviceRecord::CDeviceRecord() : CPairRecord(kKeys) { Value(kStatus) = "good"; }
