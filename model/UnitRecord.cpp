/*
 * Builds a unit record on the pair-record base: it passes the table of keys indexed by the unit's
 * fields, then sets defaults for four fields.
 */
#include "model/UnitRecord.h"

namespace {
// There is one key per UnitFields::Field, in enum order, so the array needs exactly kFieldTotal
// entries; the last three fields (write history log, current snapshot, snapshot source) get empty
// strings here.
const char* const kKeys[CUnitRecord::kFieldTotal] = {
    "Unit_Status", "Unit_Name_Start", "Unit_Uses", "Unit_UsedBy", "Unit_Partition",
    "Unit_Run_State", "Unit_Write_Protect", "Unit_Read_Cache", "Unit_Writeback_Cache",
    "Unit_Volume_Shadowing", "Unit_Cache_Transfer", "Unit_Read_Cache_Transfer",
    "Unit_Write_Cache_Transfer", "Unit_Access_Id", "Unit_Partition_Number",
    "Unit_Tape_Format", "Unit_State", "Unit_Preferred_Path", "Unit_Size", "Unit_Lun_ID",
    "Unit_Readahead_Cache", "Unit_Num_Heads", "Unit_Num_Cyl", "Unit_Num_Sectors_Track",
    "Identifier", "Host_Access", "", "", ""};
}  // namespace

CUnitRecord::CUnitRecord() : CPairRecord(kKeys) {
  // Status starts as "good", and the write-history and snapshot fields start as "disable".
  Value(kStatus) = "good";
  Value(kWriteHistoryLog) = "disable";
  Value(kCurrentSnapshot) = "disable";
  Value(kSnapshotSource) = "disable";
}
