/*
 * Turns counts of 512-byte blocks into decimal gigabytes and answers, as 1 or 0, whether the
 * model's free devices or storage sets can hold a given size. Free is decided by exact text
 * compares of the used-by count and status fields, so " 0" or "GOOD" is not free. Storage set
 * capacities fall back to summing member devices when the set has no size of its own. Each query
 * takes a null model as an answer of 0.
 */
#include "model/Capacity.h"

#include "platform/afx/Crt.h"
#include "model/Lookups.h"

namespace {

// Example: 2,000,000 blocks * 512 bytes / 1e9 gives 1.024 gigabytes.
constexpr double kBlockBytes = 512.0;
constexpr double kGigabyte = 1e9;

double DeviceCapacity(const CDeviceRecord& device) {
  return BlocksToGigabytes(device.Value(CDeviceRecord::kSize));
}

}  // namespace

bool IsFreeDevice(const CDeviceRecord& device) {
  return device.Value(CDeviceRecord::kUsedByNum) == "0" && device.Value(CDeviceRecord::kStatus) == "good";
}

bool IsFreeStorageset(const CStoragesetRecord& set) { return set.Value(CStoragesetRecord::kUsedByNum) == "0"; }

double BlocksToGigabytes(CString blocks) {
  return static_cast<double>(vrel::crt::AtoI64(blocks)) * kBlockBytes / kGigabyte;
}

double GetStoragesetCapacity(const CSubsystemRecord* model, int set) {
  // A null model or an index with no record gives 0.0.
  const CStoragesetRecord* record = model ? model->Storageset(set) : nullptr;
  if (!record) return 0.0;
  // The set's own size wins over the sum of its members.
  if (!record->Value(CStoragesetRecord::kSize).IsEmpty()) {
    return BlocksToGigabytes(record->Value(CStoragesetRecord::kSize));
  }
  double capacity = 0.0;
  // ListCount combines the member count field with the members list to give how many entries to
  // visit.
  const int members = ListCount(record->Pair(CStoragesetRecord::kMemberNum), record->members);
  for (int i = 0; i < members; ++i) {
    // A member name that FindDeviceByName does not resolve gives no device record and adds
    // nothing.
    if (const CDeviceRecord* device = model->Device(FindDeviceByName(model, ListEntry(record->members, i)))) {
      capacity += DeviceCapacity(*device);
    }
  }
  return capacity;
}

int CountFreeGoodDevices(const CSubsystemRecord* model, int count) {
  int free = 0;
  if (model) {
    for (const auto& device : model->devices) {
      // Counting stops once count free devices are found; a count of 0 or less gives 1 without
      // looking.
      if (free >= count) break;
      if (device && IsFreeDevice(*device)) ++free;
    }
  }
  return free >= count ? 1 : 0;
}

int HasFreeStorageset(const CSubsystemRecord* model, int type_code) {
  // Any nonzero code means a raidset.
  const char* type = type_code == 0 ? "stripeset" : "raidset";
  if (!model) return 0;
  for (const auto& set : model->storagesets) {
    if (set && IsFreeStorageset(*set) && set->Value(CStoragesetRecord::kType) == type) return 1;
  }
  return 0;
}

int HasFreeDiskCapacity(const CSubsystemRecord* model, double gigabytes) {
  if (!model) return 0;
  for (const auto& device : model->devices) {
    if (device && IsFreeDevice(*device) && DeviceCapacity(*device) >= gigabytes) return 1;
  }
  return 0;
}

int HasFreeDisksCapacity(const CSubsystemRecord* model, double gigabytes) {
  if (!model) return 0;
  int free = 0;
  double capacity = 0.0;
  for (const auto& device : model->devices) {
    if (!device || !IsFreeDevice(*device)) continue;
    ++free;
    capacity += DeviceCapacity(*device);
  }
  // Two free devices are needed even if one alone is big enough: devices of 10 and 5 GB give 1 for
  // 12 GB, a single free device of 20 GB gives 0.
  return free >= 2 && capacity >= gigabytes ? 1 : 0;
}

int HasFreeStripesetCapacity(const CSubsystemRecord* model, double gigabytes) {
  if (!model) return 0;
  for (int i = 0; i < model->StoragesetCount(); ++i) {
    const CStoragesetRecord* set = model->Storageset(i);
    if (set && IsFreeStorageset(*set) && set->Value(CStoragesetRecord::kType) == "stripeset" &&
        GetStoragesetCapacity(model, i) >= gigabytes) {
      return 1;
    }
  }
  return 0;
}
