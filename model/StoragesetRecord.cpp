/*
 * Names the storage set record's fields in the order of its Field enum; a new record starts with
 * status "good".
 */
#include "model/StoragesetRecord.h"

namespace {
const char* const kKeys[CStoragesetRecord::kFieldTotal] = {
    "Set_Status", "Set_Name_Start", "Set_Type", "Set_UsedBy_Num", "Set_Member_Num",
    "Set_State", "Set_Size", "Set_Policy", "Set_Reconstruct", "Set_Chunksize",
    "Set_Autospare", "Set_ReadSource", "Set_Copy", "Set_Members_Present"};
}  // namespace

CStoragesetRecord::CStoragesetRecord() : CPairRecord(kKeys) { Value(kStatus) = "good"; }
