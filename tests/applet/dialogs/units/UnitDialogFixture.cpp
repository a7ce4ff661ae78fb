/*
 * Adds disks, storagesets and units to the simulated subsystem, and reads list boxes by the names
 * at the start of their rows. AddSet marks its member disks as used and sizes the set from them,
 * so the disks must be added before a set that uses them. Select and AddRows build on ListNames to
 * pick rows by name.
 */
#include "tests/applet/dialogs/units/UnitDialogFixture.h"

#include <algorithm>

namespace vrel::test {

void UnitDialogFixture::AddDisk(int port, int target, std::vector<std::string> users) {
  sim::SimDevice disk;
  // The target is written with two digits, so port 1 at target 6 gives DISK10600 and port 5 at
  // target 16 gives DISK51600.
  disk.name = "DISK" + std::to_string(port) + std::to_string(target / 10) + std::to_string(target % 10) + "00";
  disk.port = port;
  disk.target = target;
  disk.users = std::move(users);
  Sim().devices.push_back(disk);
}

void UnitDialogFixture::AddSet(const std::string& name, const std::string& type,
                               const std::vector<std::string>& members, const std::string& unit) {
  sim::SimStorageset set;
  set.name = name;
  set.type = type;
  set.members = members;
  long long smallest = 0;
  // Members that are not among the devices are skipped and add no size. Each member found is used
  // by this set alone, and smallest tracks the smallest member size.
  for (sim::SimDevice& device : Sim().devices) {
    if (std::find(members.begin(), members.end(), device.name) == members.end()) continue;
    device.users = {name};
    smallest = smallest == 0 ? device.size : std::min(smallest, device.size);
  }
  const long long n = static_cast<long long>(members.size());
  // A raidset loses one member's worth: three members of size s give 2s, while a stripeset of two
  // gives 2s.
  set.size = type == "raidset" ? (n - 1) * smallest : n * smallest;
  set.chunksize = 128;
  // With a unit, the set is used by that unit, and a unit on the whole set is added, preferring
  // THIS.
  if (!unit.empty()) {
    set.users = {unit};
    sim::SimUnit u;
    u.name = unit;
    u.uses = name;
    u.size = set.size;
    u.preferred = "THIS";
    u.lun_id = "6000-1FE1-0000-0D60-0009-8080-0000-" + unit;
    Sim().units.push_back(u);
  }
  Sim().storagesets.push_back(set);
}

std::vector<std::string> UnitDialogFixture::ListNames(const CListBox& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    const std::string row = text.GetString();
    // The text before the first tab, or the whole row when there is none.
    names.push_back(row.substr(0, row.find('\t')));
  }
  return names;
}

void UnitDialogFixture::Select(CListBox& list, const std::string& name) {
  const std::vector<std::string> names = ListNames(list);
  const auto found = std::find(names.begin(), names.end(), name);
  // On failure the ASSERT returns from Select only, leaving the selection unchanged, and the
  // caller goes on.
  ASSERT_NE(found, names.end()) << name;
  list.SetCurSel(static_cast<int>(found - names.begin()));
}

void UnitDialogFixture::AddRows(CDialog& d, int available, int add, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    Select(List(d, available), name);
    Click(d, add);
  }
}

int UnitDialogFixture::ReReads() const {
  const Lines sent = Sent();
  // Counts the sent lines that are exactly the full connection read.
  return static_cast<int>(std::count(sent.begin(), sent.end(), "sho connection full"));
}

std::unique_ptr<CConnectionManager> UnitDialogFixture::HoldLockElsewhere() {
  auto other = environment_.Connect(Sim().name.c_str());
  EXPECT_TRUE(other);
  if (!other) return other;
  EXPECT_EQ(other->ValidatePassword("", CConnectionManager::kModifyAccess), 1);
  // The CString returned by the lock call is freed when held goes out of scope. The connection is
  // returned, so the caller decides how long it lives.
  std::unique_ptr<CString> held(other->ObtainConfigLock());
  return other;
}

}  // namespace vrel::test
