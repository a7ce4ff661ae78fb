/*
 * Holds one controller's fields as a fixed record named from the kKeys table, plus an open list of
 * extra keyword fields. The constructor names each fixed field from kKeys in Field order and marks
 * the controller good. ExtraField and SetExtraField look up extra_fields by exact key, so while
 * only SetExtraField adds to that list, each key appears in it at most once.
 */
#include "model/ControllerRecord.h"

namespace {
// Entry i is the key of Field i, so this order must follow ControllerFields; the thirteen empty
// keys from kNodeWord5 to kUnused45 leave those fields unnamed, so FindField and IndexOf never
// find them.
const char* const kKeys[CControllerRecord::kFieldTotal] = {
    "Controller_Status", "Controller_Object", "Controller_Name_Start", "Controller_Family",
    "Controller_Serial_Number", "Controller_Firmware", "Controller_Release_Version",
    "Controller_Harware", "Controller_Redundancy", "Controller_String", "Controller_Vendor",
    "Controller_Prompt", "Controller_Scsi_Id", "Controller_Time",
    "Controller_Scsi_Target_Num", "Controller_Pref_Target_Num",
    "Controller_Host_Functionality_Num", "Controller_Transfer_Rate",
    "Controller_Virtual_Target", "Controller_Virtual_Lun", "Controller_Cache_Size",
    "Controller_Cache_Type", "Controller_Cache_Version", "Controller_Cache_Data",
    "Controller_Cache_State", "Controller_Cache_Battery", "Controller_Cache_Timer",
    "Controller_Cache_Policy", "Controller_Cache_Ups", "Controller_Mirror_Cache",
    "Controller_Mirror_Cache_State", "Controller_Mirror_Cache_Battery",
    "", "", "", "", "", "", "", "", "", "", "", "", "",
    "Controller_Node_ID", "Controller_Port_1_PORT_ID", "Controller_Port_1_Profile",
    "Controller_Port_1_Topology", "Controller_Port_1_Top_State", "Controller_Port_1_AL_PA",
    "Controller_Port_1_AL_PA_State", "Controller_Port_2_PORT_ID", "Controller_Port_2_Profile",
    "Controller_Port_2_Topology", "Controller_Port_2_Top_State", "Controller_Port_2_AL_PA",
    "Controller_Port_2_AL_PA_State", "Controller_Allocation_Class", "Controller_Scsi_Version",
    "Controller_Identifier", "Controller_Remote_Copy_Node", "Controller_Battery_Charge",
    "Controller_Battery_Expiration", "Controller_Battery_Warning"};
}  // namespace

// Every new controller starts with status good; all other fixed values start empty.
CControllerRecord::CControllerRecord() : CPairRecord(kKeys) { Value(kStatus) = "good"; }

// Linear search with exact, case-sensitive key comparison; the first match wins.
CString CControllerRecord::ExtraField(const char* key) const {
  for (const CFieldPair& field : extra_fields) {
    if (field.name == key) return field.value;
  }
  return CString();
}

void CControllerRecord::SetExtraField(const char* key, const CString& value) {
  for (CFieldPair& field : extra_fields) {
    if (field.name == key) {
      field.value = value;
      return;
    }
  }
  // A key not seen before is appended, so extra fields keep the order in which they were first
  // set.
  extra_fields.push_back(CFieldPair(key, value));
}
