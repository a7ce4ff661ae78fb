/*
 * Answers questions about a parsed subsystem model by linear scans over its devices, units,
 * storagesets, remote copy sets, associations, host connections and controllers. Most functions
 * return an index or -1, or 1 or 0 for yes or no, and a null model gives no result. A unit reaches
 * its storageset or device through its kUses value, and devices and sets name their users in
 * used_by lists guarded by a count pair. Type and state codes come from fixed word tables; when no
 * set matches, a single disk in good state is reported.
 */
#include "model/Lookups.h"

#include <algorithm>
#include <iterator>

#include "platform/afx/Crt.h"

namespace {

using D = CDeviceRecord;
using S = CStoragesetRecord;
using U = CUnitRecord;
using R = CRemoteCopySetRecord;
using C = CControllerRecord;

// Lets callers pass a null model without a separate check.
const CUnitRecord* UnitAt(const CSubsystemRecord* model, int unit) {
  return model ? model->Unit(unit) : nullptr;
}

// The list holds an entry equal to the name (exact) within its first count entries.
int PositionInList(const CFieldPair& count, const CPairList& list, const CString& name) {
  // Uses ListCount, so a count larger than the list cannot index past it.
  const int entries = ListCount(count, list);
  for (int i = 0; i < entries; ++i) {
    if (list[static_cast<std::size_t>(i)].value == name) return i;
  }
  return -1;
}

// A used-by count that is not "0" and is above 0 as a number.
bool HasUsers(const CFieldPair& count) {
  // Both tests must pass; a count of "-1" fails the numeric one.
  return count.value != "0" && vrel::crt::AtoI(count.value) > 0;
}

struct TypeRow {
  const char* word;
  int code;
};
// Words are matched exactly, case included, so "concatJBOD" must arrive with that spelling.
constexpr TypeRow kSetTypes[] = {
    {"stripeset", StorageType::kStripeset},       {"mirrorset", StorageType::kMirrorset},
    {"raid10", StorageType::kRaid10},             {"raidset", StorageType::kRaidset},
    {"concatstripeset", StorageType::kConcatStripeset},
    {"concatraidset", StorageType::kConcatRaidset}, {"concatJBOD", StorageType::kConcatJbod},
};

// An unknown word leaves type as the caller set it.
void SetTypeCode(const CString& set_type, int& type) {
  for (const TypeRow& row : kSetTypes) {
    if (set_type == row.word) {
      type = row.code;
      return;
    }
  }
}

// Set_State words, compared ignoring case.
void SetStateCode(const CString& set_state, int& state) {
  // Several failure words all map to kFailed; an unknown word leaves state alone.
  if (set_state.EqualsNoCase("good")) state = StorageState::kGood;
  else if (set_state.EqualsNoCase("inoperative") || set_state.EqualsNoCase("bad") ||
           set_state.EqualsNoCase("failed"))
    state = StorageState::kFailed;
  else if (set_state.EqualsNoCase("reduced")) state = StorageState::kReduced;
  else if (set_state.EqualsNoCase("reconstructing")) state = StorageState::kReconstructing;
}

// Set_Status words, compared exactly.
void SetStatusCode(const CString& set_status, int& state) {
  // Unlike SetStateCode, matching is exact, so "Good" leaves state unchanged.
  if (set_status == "good") state = StorageState::kGood;
  else if (set_status == "reduced") state = StorageState::kReduced;
  else if (set_status == "reconstructing") state = StorageState::kReconstructing;
  else if (set_status == "failed") state = StorageState::kFailed;
}

int UnitTypeCode(const CSubsystemRecord* model, int unit) {
  // No matching set yields kSingleDisk; -1 survives only for a matching set whose type word is
  // unknown.
  int type = -1;
  int state = StorageState::kGood;
  GetUnitStorageset(model, unit, type, state);
  return type;
}

struct DisplayRow {
  const char* word;
  const char* text;
};
// Words compare ignoring case and the first matching row wins; several controller words share one
// label.
constexpr DisplayRow kDisplayTexts[] = {
    {"NORMAL", "Good"},
    {"INOPERATIVE", "Failed"},
    {"REDUCED", "Reduced"},
    {"RECONSTRUCT", "Reconstructing"},
    {"RECONSTRUCTING", "Reconstructing"},
    {"INITIALIZING", "Initializing"},
    {"AVAILABLE", "Good"},
    {"ONLINE", "Good"},
    {"OFFLINE", "Good"},
    {"GOOD", "Good"},
    {"BAD", "Failed"},
    {"SPARESET", "Spare"},
    {"FAILEDSET", "Failed"},
    {"NORMALIZING", "Reconstructing"},
    {"NO VOLUME MOUNTED", "Failed"},
    {"raid10", "RAID0+1"},
    {"raidset", "RAID3/5"},
    {"mirrorset", "RAID1"},
    {"stripeset", "RAID0"},
    {"jbod", "JBOD"},
    {"COPYING", "Copying"},
    {"failsafe locked", "Failed"},
};

}  // namespace

int FindDeviceByName(const CSubsystemRecord* model, CString name) {
  if (!model) return -1;
  // Text from "partition" on is cut off unless it starts the name, so "D1partition2" looks up
  // "D1".
  const int cut = name.Find("partition");
  if (cut > 0) name = name.Left(cut);
  int found = -1;
  for (int i = 0; i < model->DeviceCount(); ++i) {
    const D* device = model->Device(i);
    // Later matches overwrite earlier ones, so the last matching device wins.
    if (device && device->Value(D::kNameStart) == name) found = i;
  }
  return found;
}

// The last device with that port and target wins, as in FindDeviceByName.
int FindDeviceByPortTarget(const CSubsystemRecord* model, int port, int target) {
  if (!model) return -1;
  int found = -1;
  for (int i = 0; i < model->DeviceCount(); ++i) {
    const D* device = model->Device(i);
    if (device && vrel::crt::AtoI(device->Value(D::kPort)) == port &&
        vrel::crt::AtoI(device->Value(D::kTarget)) == target)
      found = i;
  }
  return found;
}

// Exact, case-sensitive name; the first match wins.
int FindUnitByName(const CSubsystemRecord* model, CString name) {
  if (!model) return -1;
  for (int i = 0; i < model->UnitCount(); ++i) {
    const U* unit = model->Unit(i);
    if (unit && unit->Value(U::kNameStart) == name) return i;
  }
  return -1;
}

int FindUnit(const CSubsystemRecord* model, const CString& name) { return FindUnitByName(model, name); }

// The set name compares ignoring case, and type and state change only for known words, the state
// coming from kStatus with exact words.
int GetStoragesetType(const CSubsystemRecord* model, const CString& set_name, int& type, int& state) {
  if (model) {
    for (int i = 0; i < model->StoragesetCount(); ++i) {
      const S* set = model->Storageset(i);
      if (!set || !set->Value(S::kNameStart).EqualsNoCase(set_name)) continue;
      SetTypeCode(set->Value(S::kType), type);
      SetStatusCode(set->Value(S::kStatus), state);
      return i;
    }
  }
  type = StorageType::kSingleDisk;
  state = StorageState::kGood;
  return -1;
}

// Unlike GetStoragesetType, the set name must equal the unit's kUses exactly, and the state comes
// from kState with case-insensitive words.
int GetUnitStorageset(const CSubsystemRecord* model, int unit, int& type, int& state) {
  if (const U* record = UnitAt(model, unit)) {
    for (int i = 0; i < model->StoragesetCount(); ++i) {
      const S* set = model->Storageset(i);
      if (!set || set->Value(S::kNameStart) != record->Value(U::kUses)) continue;
      SetTypeCode(set->Value(S::kType), type);
      SetStateCode(set->Value(S::kState), state);
      return i;
    }
  }
  type = StorageType::kSingleDisk;
  state = StorageState::kGood;
  return -1;
}

bool IsStorageKindWord(const CString& type) {
  return std::any_of(std::begin(kSetTypes), std::end(kSetTypes), [&](const TypeRow& row) { return type == row.word; });
}

int FindDeviceUsedBy(const CSubsystemRecord* model, CString name) {
  if (!model) return -1;
  // A name containing "DVGRPSM" is replaced by the first member of the set of that name, and the
  // device using that member is searched for.
  if (name.Find("DVGRPSM") >= 0) name = GetFirstSetMember(model, name);
  for (int i = 0; i < model->DeviceCount(); ++i) {
    const D* device = model->Device(i);
    if (device && HasUsers(device->Pair(D::kUsedByNum)) &&
        UsedByPosition(device->Pair(D::kUsedByNum), device->used_by, name) >= 0)
      return i;
  }
  return -1;
}

CString GetFirstSetMember(const CSubsystemRecord* model, const CString& set_name) {
  int type = -1;
  int state = StorageState::kGood;
  // GetStoragesetType's index, -1 included, goes straight to Storageset.
  const S* set = model ? model->Storageset(GetStoragesetType(model, set_name, type, state)) : nullptr;
  if (!set) return CString();
  // Empty text when the set has no members.
  return ListEntry(set->members, 0);
}

int UsedByPosition(const CFieldPair& count, const CPairList& used_by, const CString& name) {
  return HasUsers(count) ? PositionInList(count, used_by, name) : -1;
}

// Returns the name's position within the first set that lists it, not that set's index.
int FindSetUsedByIndex(const CSubsystemRecord* model, const CString& name) {
  if (!model) return -1;
  for (int i = 0; i < model->StoragesetCount(); ++i) {
    const S* set = model->Storageset(i);
    const int position = set ? UsedByPosition(set->Pair(S::kUsedByNum), set->used_by, name) : -1;
    if (position >= 0) return position;
  }
  return -1;
}

// Returns the position within the first device's used_by list, not the device's index.
int FindDeviceUsedByIndex(const CSubsystemRecord* model, const CString& name) {
  if (!model) return -1;
  for (int i = 0; i < model->DeviceCount(); ++i) {
    const D* device = model->Device(i);
    const int position = device ? UsedByPosition(device->Pair(D::kUsedByNum), device->used_by, name) : -1;
    if (position >= 0) return position;
  }
  return -1;
}

int FindRemoteCopySetOfUnit(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  if (!record) return -1;
  for (int i = 0; i < model->RemoteCopySetCount(); ++i) {
    const R* set = model->RemoteCopySet(i);
    // A remote copy set's kUses names its unit, compared ignoring case.
    if (set && set->Value(R::kUses).EqualsNoCase(record->Value(U::kNameStart))) return i;
  }
  return -1;
}

int FindUnitOfRemoteCopySet(const CSubsystemRecord* model, int remote_copy_set) {
  const R* set = model ? model->RemoteCopySet(remote_copy_set) : nullptr;
  if (!set) return -1;
  for (int i = 0; i < model->UnitCount(); ++i) {
    const U* unit = model->Unit(i);
    if (unit && unit->Value(U::kNameStart).EqualsNoCase(set->Value(R::kUses))) return i;
  }
  return -1;
}

CString GetRemoteCopySetUnit(const CSubsystemRecord* model, const CString& set_name) {
  if (!model) return CString();
  for (int i = 0; i < model->RemoteCopySetCount(); ++i) {
    const R* set = model->RemoteCopySet(i);
    if (set && set->Value(R::kName).EqualsNoCase(set_name)) return set->Value(R::kUses);
  }
  return CString();
}

CString GetFailedsetAutospare(const CSubsystemRecord* model) {
  if (model) {
    for (int i = 0; i < model->StoragesetCount(); ++i) {
      const S* set = model->Storageset(i);
      if (set && set->Value(S::kNameStart).EqualsNoCase("failedset")) return set->Value(S::kAutospare);
    }
  }
  // A single blank when no set is named failedset.
  return CString(" ");
}

int IsUnitInRemoteCopySet(const CSubsystemRecord* model, int unit) {
  return FindRemoteCopySetOfUnit(model, unit) >= 0 ? 1 : 0;
}

// A log unit is one whose name equals some association's kLog exactly.
int IsAssociationLogUnit(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  if (!record) return 0;
  for (const auto& [name, association] : model->associations) {
    if (association && association->Value(CAssociation::kLog) == record->Value(U::kNameStart)) return 1;
  }
  return 0;
}

// Used by another only when kUsedBy isn't "disable" and the unit is neither an association log nor
// in a remote copy set.
int IsUnitUsedByOther(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  if (!record || record->Value(U::kUsedBy) == "disable") return 0;
  return !IsAssociationLogUnit(model, unit) && !IsUnitInRemoteCopySet(model, unit) ? 1 : 0;
}

int UnitHasSnapshot(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  // Any value other than "disable", empty included, counts as having a snapshot.
  return record && record->Value(U::kSnapshotSource) != "disable" ? 1 : 0;
}

int IsUnitUsable(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  if (!record) return 0;
  int type = -1;
  int state = StorageState::kGood;
  const S* set = model->Storageset(GetUnitStorageset(model, unit, type, state));
  CString state_text;
  // The state comes from the unit's set, or, with no set, from the device named by kUses; a unit
  // with neither has no state text and is not treated as failed.
  if (set) {
    state_text = StateDisplayText(set->Value(S::kState));
  } else if (const D* device = model->Device(FindDeviceByName(model, record->Value(U::kUses)))) {
    state_text = StateDisplayText(device->Value(D::kStatus));
  }
  if (state_text == "Failed") return 0;
  // Other kinds, single disks included, are usable once not failed.
  if (type != StorageType::kStripeset && type != StorageType::kRaid10 && type != StorageType::kRaidset)
    return 1;
  // Striped kinds also need a chunk size of at least 64; 32 gives 0.
  return set && vrel::crt::AtoI(set->Value(S::kChunksize)) < 64 ? 0 : 1;
}

int IsRemoteCopySetUnitUsable(const CSubsystemRecord* model, int remote_copy_set) {
  const int unit = FindUnitOfRemoteCopySet(model, remote_copy_set);
  return unit < 0 ? 0 : IsUnitUsable(model, unit);
}

int IsJbodDeviceTransportable(const CSubsystemRecord* model, const CString& device_name) {
  const D* device = model ? model->Device(FindDeviceByName(model, device_name)) : nullptr;
  return device && device->Value(D::kTransportable).EqualsNoCase("enable") ? 1 : 0;
}

int IsLogUnitCandidate(const CSubsystemRecord* model, int unit) {
  const U* record = UnitAt(model, unit);
  if (!record) return 0;
  const int type = UnitTypeCode(model, unit);
  // Only mirrorset and raid10 units qualify.
  if (type != StorageType::kMirrorset && type != StorageType::kRaid10) return 0;
  struct Want {
    U::Field field;
    const char* value;
    bool equal;
  };
  constexpr Want kWants[] = {
      {U::kState, "online", true},           {U::kUsedBy, "disable", true},
      {U::kPartition, "enable", false},      {U::kWritebackCache, "disable", true},
      {U::kRunState, "enable", true},        {U::kWriteProtect, "disable", true},
      {U::kReadCache, "enable", true},       {U::kReadaheadCache, "enable", true},
      {U::kHostAccess, "None", true},
  };
  // Each row must hold ignoring case: equal where equal is true, so kPartition may be anything but
  // "enable".
  for (const Want& want : kWants) {
    if (record->Value(want.field).EqualsNoCase(want.value) != want.equal) return 0;
  }
  return 1;
}

int HasRemoteCopyConnections(const CSubsystemRecord* model) {
  const C* self = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  // Needs THIS's remote copy node to be something other than "none", then any host connection
  // whose operating system is a PPRC initiator or target.
  if (!self || self->Value(C::kRemoteCopyNode).EqualsNoCase("none")) return 0;
  for (int i = 0; i < model->HostConnectionCount(); ++i) {
    const CHostConnectionRecord* host = model->HostConnection(i);
    if (!host) continue;
    const CString& os = host->Value(CHostConnectionRecord::kOperatingSystem);
    if (os.EqualsNoCase("PPRC_INITIATOR") || os.EqualsNoCase("PPRC_TARGET")) return 1;
  }
  return 0;
}

int IsTopController(const CSubsystemRecord* model, const CString& controller_name) {
  if (!model) return -1;
  int top = -1;
  for (int i = CSubsystemRecord::kThis; i <= CSubsystemRecord::kOther; ++i) {
    const C* controller = model->Controller(i);
    if (!controller || !controller->Value(C::kObject).EqualsNoCase(controller_name)) continue;
    const bool id_is_7 = vrel::crt::AtoI(controller->Value(C::kScsiId)) == 7;
    const CString& family = controller->Value(C::kFamily);
    const bool newer_family = family.EqualsNoCase("70") || family.EqualsNoCase("80");
    // Top means SCSI ID 7 in other families, and any ID but 7 in families 70 and 80; family "80"
    // with ID 6 gives 1. If both controllers match, the later one decides.
    top = (newer_family ? !id_is_7 : id_is_7) ? 1 : 0;
  }
  return top;
}

void UnitNameToTargetLun(const CString& name, int& lun, int& target) {
  // By name length: "D5" gives lun 5 and target 0; "D1203" gives target 12 and lun 3; any other
  // length, such as "D34", gives target 3 and lun 4.
  switch (name.GetLength()) {
    case 2:
      lun = vrel::crt::AtoI(name.Right(1));
      target = 0;
      break;
    case 5:
      lun = vrel::crt::AtoI(name.Right(2));
      target = vrel::crt::AtoI(name.Mid(1, 2));
      break;
    default:
      lun = vrel::crt::AtoI(name.Right(1));
      target = vrel::crt::AtoI(name.Mid(1, 1));
      break;
  }
}

// The word is returned unchanged when no row matches.
CString StateDisplayText(const CString& word) {
  for (const DisplayRow& row : kDisplayTexts) {
    if (word.EqualsNoCase(row.word)) return CString(row.text);
  }
  return word;
}
