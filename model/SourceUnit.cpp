/*
 * Describes one existing unit of a subsystem model for the Expand and snapshot commands.
 * Initialize resets the descriptor, finds the unit by name, then finds either the JBOD device or
 * the storage set behind it. It then lists the physical devices under the unit and reads the
 * unit's flag fields. BuildMembers depends on m_singleDisk, m_unit and m_storageset, so it runs
 * only after they are set. IsExpandable and the free functions read only the filled descriptor and
 * ask the model about free storage.
 */
#include "model/SourceUnit.h"

#include "model/Capacity.h"
#include "model/Lookups.h"
#include "platform/win/UiService.h"

namespace {

using U = CUnitRecord;
using S = CStoragesetRecord;
using D = CDeviceRecord;

// IsExpandable needs fewer member devices than this, so a unit that already has 24 devices is
// never expandable.
constexpr int kMaxMembers = 24;
// CanCreateSnapshot refuses a unit whose m_capacity is at or above this many gigabytes.
constexpr double kMaxSnapshotGigabytes = 512.0;

// format must take exactly one %s, which receives the unit name; when report is false nothing is
// shown.
void Report(bool report, const char* format, const CString& name) {
  if (!report) return;
  CString text;
  text.Format(format, name.GetString());
  MessageBox(nullptr, text, "Initializing Source Unit", MB_OK);
}

// The display prefixes of the lists' names, in the order they are tried.
void RemoveDisplayPrefix(CString& name) {
  // Only the first prefix that matches is removed, in this order: "Rcs1" loses "Rc" and keeps
  // "s1".
  for (const char* prefix : {"Rc", "t", "l", "s"}) {
    const int length = static_cast<int>(CString(prefix).GetLength());
    if (name.Left(length) == prefix) {
      name = name.Mid(length);
      return;
    }
  }
}

}  // namespace

// The descriptor is reset first, so pointers and flags from an earlier call never survive a failed
// lookup.
int CSourceUnit::Initialize(const CSubsystemRecord* model, CString& name, bool report) {
  *this = CSourceUnit();
  m_model = model;
  RemoveDisplayPrefix(name);
  m_unitName = name;
  m_unitIndex = FindUnit(model, name);
  // A null model leaves m_unit null and takes the not-found path.
  m_unit = model ? model->Unit(m_unitIndex) : nullptr;
  if (!m_unit) {
    Report(report, "Unit %s not found in sub system.", name);
    return 0;
  }
  int state = 0;
  // m_storageType is filled through the reference parameter, and it picks the branch below.
  m_setIndex = GetUnitStorageset(model, m_unitIndex, m_storageType, state);
  const CString& uses = m_unit->Value(U::kUses);
  // model is non-null here because m_unit was found in it.
  if (m_storageType == StorageType::kSingleDisk) {
    m_singleDisk = 1;
    m_transportableDisk = IsJbodDeviceTransportable(model, uses);
    m_deviceIndex = FindDeviceByName(model, uses);
    m_device = model->Device(m_deviceIndex);
    if (!m_device) {
      Report(report, "Unit %s is a JBOD but device not found.", name);
      return 0;
    }
    m_storageName = m_device->Value(D::kNameStart);
  } else {
    // If the set is not found, m_storageset stays null and the name stays empty; BuildMembers then
    // lists nothing, yet Initialize still returns 1.
    m_storageset = model->Storageset(m_setIndex);
    if (m_storageset) m_storageName = m_storageset->Value(S::kNameStart);
  }
  BuildMembers();
  m_memberCount = static_cast<int>(m_members.size());
  m_capacity = BlocksToGigabytes(m_unit->Value(U::kSize));
  // Any value other than "disable" counts as on, even an empty field; partitioning below needs
  // exactly "enable".
  m_writeback = m_unit->Value(U::kWritebackCache) != "disable" ? 1 : 0;
  m_isSnapshot = m_unit->Value(U::kSnapshotSource) != "disable" ? 1 : 0;
  m_hasSnapshot = m_unit->Value(U::kCurrentSnapshot) != "disable" ? 1 : 0;
  m_partitioned = m_unit->Value(U::kPartition) == "enable" ? 1 : 0;
  m_inRemoteCopySet = IsUnitInRemoteCopySet(model, m_unitIndex);
  m_usedByOther = IsUnitUsedByOther(model, m_unitIndex);
  m_writeHistoryLog = m_unit->Value(U::kWriteHistoryLog) != "disable" ? 1 : 0;
  return 1;
}

void CSourceUnit::AddDevice(const CString& name, bool with_status) {
  // A member that names no device of the model adds nothing.
  const D* device = m_model->Device(FindDeviceByName(m_model, name));
  if (!device) return;
  // Every entry made here is typed as a single disk, with its size converted from blocks.
  m_members.push_back({device->Value(D::kNameStart), BlocksToGigabytes(device->Value(D::kSize)),
                       StorageType::kSingleDisk, with_status ? device->Value(D::kStatus) : CString()});
}

void CSourceUnit::AddSetMembers(const S& set) {
  // ListCount combines the set's member count field with its list, and the loop visits that many
  // entries.
  const int count = ListCount(set.Pair(S::kMemberNum), set.members);
  for (int i = 0; i < count; ++i) AddDevice(ListEntry(set.members, i), true);
}

void CSourceUnit::BuildMembers() {
  m_members.clear();
  if (m_singleDisk) {
    AddDevice(m_unit->Value(U::kUses), false);
    return;
  }
  if (!m_storageset) return;
  const CString& type = m_storageset->Value(S::kType);
  // Every other set type, for example a stripeset or a raidset, lists its own member devices
  // directly.
  if (type != "raid10" && type.Find("concat") < 0) {
    AddSetMembers(*m_storageset);
    return;
  }
  // The members of a raid10 or a concatenation are sets (a concatenation of disks aside):
  // the list holds their devices.
  const int count = ListCount(m_storageset->Pair(S::kMemberNum), m_storageset->members);
  for (int i = 0; i < count; ++i) {
    const CString member = ListEntry(m_storageset->members, i);
    // A raid10 of mirrorsets M1 and M2, with two disks each, yields four entries: M1's disks, then
    // M2's.
    if (type == "concatJBOD") {
      AddDevice(member, true);
      continue;
    }
    int member_type = 0, member_state = 0;
    // A member set the model does not have is skipped.
    if (const S* set = m_model->Storageset(GetStoragesetType(m_model, member, member_type, member_state))) {
      AddSetMembers(*set);
    }
  }
}

int CSourceUnit::IsExpandable() const {
  if (m_partitioned || m_inRemoteCopySet || m_usedByOther || m_writeHistoryLog || m_hasSnapshot || m_isSnapshot) {
    return 0;
  }
  // Only stripesets, raidsets and single disks can be expanded.
  if (m_storageType != StorageType::kStripeset && m_storageType != StorageType::kRaidset &&
      m_storageType != StorageType::kSingleDisk) {
    return 0;
  }
  return CanExpandUnit(*this) && m_memberCount < kMaxMembers ? 1 : 0;
}

// Each case accepts either free good devices, asked for with the count shown, or a free set of the
// same type. The single-disk case returns the count call's result unchanged.
int CanExpandUnit(const CSourceUnit& unit) {
  switch (unit.m_storageType) {
    case StorageType::kStripeset:
      return CountFreeGoodDevices(unit.m_model, 2) || HasFreeStorageset(unit.m_model, StorageType::kStripeset) ? 1 : 0;
    case StorageType::kRaidset:
      return CountFreeGoodDevices(unit.m_model, 3) || HasFreeStorageset(unit.m_model, StorageType::kRaidset) ? 1 : 0;
    case StorageType::kSingleDisk:
      return CountFreeGoodDevices(unit.m_model, 1);
    default:
      return 0;
  }
}

// Any one of the three kinds of free storage, each asked for with the unit's capacity, is enough.
int HasSnapshotCapacity(const CSourceUnit& unit) {
  return HasFreeDiskCapacity(unit.m_model, unit.m_capacity) || HasFreeDisksCapacity(unit.m_model, unit.m_capacity) ||
                 HasFreeStripesetCapacity(unit.m_model, unit.m_capacity)
             ? 1
             : 0;
}

// The checks refuse in order. A 600 GB unit stops at the capacity check before its record or
// writeback is looked at.
int CanCreateSnapshot(const CSourceUnit& unit) {
  const CSubsystemRecord* model = unit.m_model;
  if (IsAssociationLogUnit(model, unit.m_unitIndex) || IsUnitInRemoteCopySet(model, unit.m_unitIndex)) return 0;
  if (unit.m_capacity >= kMaxSnapshotGigabytes) return 0;
  // A null m_unit refuses here, after the index lookups above have already run.
  if (!unit.m_unit || unit.m_unit->Value(U::kPreferredPath) == "none") return 0;
  if (unit.m_transportableDisk || unit.m_hasSnapshot || unit.m_isSnapshot) return 0;
  return HasSnapshotCapacity(unit) && unit.m_writeback ? 1 : 0;
}
