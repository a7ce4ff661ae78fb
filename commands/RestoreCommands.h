// The re-creation of a saved configuration on the controller.
#pragma once

#include "model/SubsystemRecord.h"
#include "commands/ConfigCmd.h"

// The restore steps in their order on one command object: the controller settings, "run
// config", each device's settings (its requested rate as the device sheet sends it) and,
// when load_only is set, its partitions, the storage sets (initialized unless load_only is
// set) and the units. A failed controller-settings step or "run config" skips the rest;
// later failures have shown their boxes and the next record follows.
void RestoreSavedConfiguration(CConfigCmd& command, CSubsystemRecord& saved, int load_only);
