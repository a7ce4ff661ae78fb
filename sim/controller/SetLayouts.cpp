/*
 * Keeps, finds and clears the partition layouts that sets leave on their disks, each keyed by set
 * type and member list, and empties a configuration using them. DisksUnder walks a set's members
 * down to devices, so every disk under a set of sets receives the same copy.
 */
#include "sim/controller/SetLayouts.h"

#include <algorithm>

#include "sim/controller/CliWords.h"

namespace vrel::sim {

namespace {

// The devices under a set or device of that name, in member order.
void DisksUnder(SimSubsystem& s, const std::string& name, std::vector<SimDevice*>& disks) {
  if (SimDevice* device = cli::ByName(s.devices, name)) {
    disks.push_back(device);
  } else if (const SimStorageset* set = cli::ByName(s.storagesets, name)) {
    // Recurses through member sets; a member that is neither a device nor a set adds nothing.
    for (const std::string& member : set->members) DisksUnder(s, member, disks);
  }
}

std::vector<SimDevice*> DisksUnder(SimSubsystem& s, const std::string& name) {
  std::vector<SimDevice*> disks;
  DisksUnder(s, name, disks);
  return disks;
}

bool Keyed(const SimSetLayout& layout, const SimStorageset& set) {
  return layout.type == set.type && layout.members == set.members;
}

const SimSetLayout* Kept(const SimDevice& disk, const SimStorageset& set) {
  const auto found = std::find_if(disk.set_layouts.begin(), disk.set_layouts.end(),
                                  [&](const SimSetLayout& layout) { return Keyed(layout, set); });
  return found == disk.set_layouts.end() ? nullptr : &*found;
}

}  // namespace

void KeepLayout(SimSubsystem& subsystem, const SimStorageset& set) {
  SimSetLayout layout{set.type, set.members, set.partitions};
  // Partitions are kept without their units.
  for (SimPartition& p : layout.partitions) p.user.clear();
  for (SimDevice* disk : DisksUnder(subsystem, set.name)) {
    // A disk keeps one layout for each type and member list, and a new one replaces it.
    std::erase_if(disk->set_layouts, [&](const SimSetLayout& kept) { return Keyed(kept, set); });
    disk->set_layouts.push_back(layout);
  }
}

std::vector<SimPartition> KeptLayout(SimSubsystem& subsystem, const SimStorageset& set) {
  std::vector<SimDevice*> disks;
  for (const std::string& member : set.members) DisksUnder(subsystem, member, disks);
  // Needs at least one disk and a layout on every disk; then the first disk's copy is returned.
  const bool everywhere = !disks.empty() && std::all_of(disks.begin(), disks.end(), [&](const SimDevice* disk) {
    return Kept(*disk, set) != nullptr;
  });
  return everywhere ? Kept(*disks.front(), set)->partitions : std::vector<SimPartition>();
}

void ForgetLayouts(SimSubsystem& subsystem, const std::string& name) {
  for (SimDevice* disk : DisksUnder(subsystem, name)) disk->set_layouts.clear();
}

void EmptyConfiguration(SimSubsystem& s) {
  s.units.clear();
  s.remote_copies.clear();
  s.associations.clear();
  const auto kept = [](const SimStorageset& set) { return set.type == "spareset" || set.type == "failedset"; };
  for (const SimStorageset& set : s.storagesets) {
    // Layouts are kept before the sets are erased, because DisksUnder finds member sets through
    // storagesets.
    if (!kept(set)) KeepLayout(s, set);
  }
  std::erase_if(s.storagesets, [&](const SimStorageset& set) { return !kept(set); });
  for (SimStorageset& set : s.storagesets) {
    if (set.type == "spareset") set.members.clear();
  }
  for (SimDevice& device : s.devices) {
    // Only a device whose users are exactly FAILEDSET keeps them.
    if (device.users != std::vector<std::string>{"FAILEDSET"}) device.users.clear();
    device.partitions.clear();
  }
}

}  // namespace vrel::sim
