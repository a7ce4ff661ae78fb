/*
 * Builds a host connection record whose ten fields are named from kKeys in Field order; all values
 * start empty.
 */
#include "model/HostConnectionRecord.h"

namespace {
const char* const kKeys[CHostConnectionRecord::kFieldTotal] = {
    "Host_Name", "Old_Host_Name", "Host_Operating_System", "Host_Controller", "Host_Port",
    "Host_Address", "Host_Status", "Unit_Offset", "Host_ID", "Port_ID"};
}  // namespace

CHostConnectionRecord::CHostConnectionRecord() : CPairRecord(kKeys) {}
