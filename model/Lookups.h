// Questions asked of a subsystem model: records found by name or number, the storage type
// and state behind a unit, display texts of CLI state words, and yes/no tests of units.
// None of them changes the model. A null model answers like an empty one.
#pragma once

#include "platform/afx/CString.h"
#include "model/SubsystemRecord.h"

// Storage type codes of the set behind a unit.
struct StorageType {
  enum : int {
    kStripeset = 0,
    kMirrorset = 1,
    kRaid10 = 2,
    kRaidset = 4,
    kSingleDisk = 5,
    kConcatStripeset = 6,
    kConcatRaidset = 10,
    kConcatJbod = 11,
  };
};

// Storage state codes.
struct StorageState {
  enum : int { kGood = 0, kReduced = 1, kReconstructing = 2, kFailed = 3 };
};

// Index lookups: an array position, or -1 for none.

// The name is first cut before "partition" when that occurs after its first character;
// the last device of that exact name wins.
int FindDeviceByName(const CSubsystemRecord* model, CString name);
// The last device whose port and target, read as decimal numbers, are these.
int FindDeviceByPortTarget(const CSubsystemRecord* model, int port, int target);
// The first unit of exactly that name.
int FindUnitByName(const CSubsystemRecord* model, CString name);
int FindUnit(const CSubsystemRecord* model, const CString& name);
// The first storage set of that name, ignoring case. type: by "Set_Type" (5 without a set;
// a type outside the codes leaves it); state: by "Set_Status" (0 without a set; another
// word leaves it).
int GetStoragesetType(const CSubsystemRecord* model, const CString& set_name, int& type, int& state);
// Whether the text is one of the storage set kind words (exact): "stripeset", "mirrorset",
// "raid10", "raidset", "concatstripeset", "concatraidset", "concatJBOD".
bool IsStorageKindWord(const CString& type);
// The first storage set named exactly by the unit's "Unit_Uses"; -1, type 5 and state 0
// for a single-disk unit. The state comes from "Set_State", ignoring case.
int GetUnitStorageset(const CSubsystemRecord* model, int unit, int& type, int& state);
// The first device that a name uses (a "DVGRPSM" set name stands for its first member).
int FindDeviceUsedBy(const CSubsystemRecord* model, CString name);
// The first member of the set that GetStoragesetType finds; empty for none.
CString GetFirstSetMember(const CSubsystemRecord* model, const CString& set_name);
// The position of the name (exact) in a used-by list whose count is above 0, or -1.
int UsedByPosition(const CFieldPair& count, const CPairList& used_by, const CString& name);
// The position of the name in the used-by list of the first set whose list holds it.
int FindSetUsedByIndex(const CSubsystemRecord* model, const CString& name);
// The position of the name in the used-by list of the first device whose list holds it.
int FindDeviceUsedByIndex(const CSubsystemRecord* model, const CString& name);
// The first remote copy set that copies the unit (names compared ignoring case).
int FindRemoteCopySetOfUnit(const CSubsystemRecord* model, int unit);
// The first unit that the remote copy set copies (ignoring case); -1 for a set of -1.
int FindUnitOfRemoteCopySet(const CSubsystemRecord* model, int remote_copy_set);
// "RC_Uses" of the first remote copy set of that name (ignoring case); empty for none.
CString GetRemoteCopySetUnit(const CSubsystemRecord* model, const CString& set_name);
// "Set_Autospare" of the set named failedset (ignoring case); a single blank without one.
CString GetFailedsetAutospare(const CSubsystemRecord* model);

// Unit questions: 1 or 0; a unit index of -1 gives 0.
int IsUnitInRemoteCopySet(const CSubsystemRecord* model, int unit);
int IsAssociationLogUnit(const CSubsystemRecord* model, int unit);
int IsUnitUsedByOther(const CSubsystemRecord* model, int unit);
int UnitHasSnapshot(const CSubsystemRecord* model, int unit);
int IsUnitUsable(const CSubsystemRecord* model, int unit);
int IsRemoteCopySetUnitUsable(const CSubsystemRecord* model, int remote_copy_set);
int IsJbodDeviceTransportable(const CSubsystemRecord* model, const CString& device_name);
int IsLogUnitCandidate(const CSubsystemRecord* model, int unit);
int HasRemoteCopyConnections(const CSubsystemRecord* model);
// 1 top, 0 bottom, -1 when no controller record has that name.
int IsTopController(const CSubsystemRecord* model, const CString& controller_name);

// Target and LUN of a unit name of the form D<target><LUN>.
void UnitNameToTargetLun(const CString& name, int& lun, int& target);
// The display text of a CLI state or type word; an unknown word unchanged.
CString StateDisplayText(const CString& word);
