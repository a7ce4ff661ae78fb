/*
 * Decides whether a unit's volume shadowing value may be switched, returning a pointer into the
 * model's unit record, or null.
 */
#include "applet/view/VolumeShadowing.h"

#include "link/ConnectionManager.h"
#include "model/Lookups.h"

const CString* ShadowingValueIfSwitchable(const CSubsystemRecord* model, const CConnectionManager* connection,
                                          int unit) {
  const CUnitRecord* record = model ? model->Unit(unit) : nullptr;
  // The host description must contain the expected system name.
  if (!record || !connection || connection->GetHostDescription().Find("Ostrelos") < 0) return nullptr;
  int kind = StorageType::kSingleDisk, state = 0;
  const CStoragesetRecord* set = model->Storageset(GetUnitStorageset(model, unit, kind, state));
  // A unit on a set qualifies only when the set's type is a known kind word; a single disk passes.
  if (set && !IsStorageKindWord(set->Value(CStoragesetRecord::kType))) return nullptr;
  const CControllerRecord* self = model->Controller(CSubsystemRecord::kThis);
  const CString firmware = self ? self->Value(CControllerRecord::kFirmware) : CString();
  // The fifth character is index 4, so a firmware string of four characters or fewer never
  // qualifies.
  if (firmware.GetLength() <= 4 || (firmware[4] != 'W' && firmware[4] != 'w')) return nullptr;
  // Points into the model's record and lives only as long as the record does.
  return &record->Value(CUnitRecord::kVolumeShadowing);
}
