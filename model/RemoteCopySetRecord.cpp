/*
 * Gives each remote copy set field its reply key, in the order of the field enum; the fifth
 * field's key is empty.
 */
#include "model/RemoteCopySetRecord.h"

namespace {
const char* const kKeys[CRemoteCopySetRecord::kFieldTotal] = {
    "RC_Status", "RC_Name", "RC_Uses", "RC_UsedBy", "", "RC_Run_State", "RC_State",
    "RC_Initiator", "RC_Operation_Mode", "RC_Error_Mode", "RC_Failover_Mode",
    "RC_Target_Num", "RC_Lun_Id", "RC_Outstanding_IO"};
}  // namespace

CRemoteCopySetRecord::CRemoteCopySetRecord() : CPairRecord(kKeys) {}
