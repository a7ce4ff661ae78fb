// The partition layouts storage sets keep on their disks: a set that leaves the
// configuration leaves its layout (numbers, sizes, starts and free areas) on the disks under
// it, its member devices and, for a set of sets, their members' devices. An "add" of a set
// of the same type with the same members in the same order takes it back; "initialize"
// writes the disks fresh.
#pragma once

#include <string>
#include <vector>

#include "sim/controller/SimSubsystem.h"

namespace vrel::sim {

// Records the set's layout on the disks under it, in place of one they kept for the same set.
void KeepLayout(SimSubsystem& subsystem, const SimStorageset& set);
// The layout that every disk under the set keeps for its type and members, unassigned;
// empty when a disk keeps none.
std::vector<SimPartition> KeptLayout(SimSubsystem& subsystem, const SimStorageset& set);
// The disks under the named set, or the named device, keep no layout.
void ForgetLayouts(SimSubsystem& subsystem, const std::string& name);

// Empties the configuration as a user does: the units, remote copy sets, associations and
// storage sets leave it, each set's layout kept on its disks as a delete keeps it; the
// spareset empties and the devices' own partitions are destroyed. The failed set keeps its
// devices.
void EmptyConfiguration(SimSubsystem& subsystem);

}  // namespace vrel::sim
