// The connection dialogs of both programs' connect routines, answered as the user answers them.
#pragma once

#include "tests/support/ScriptedUi.h"
#include "tests/support/ui/ModalScript.h"

namespace vrel::test {

// Connection Selection: the way in's radio button, then OK.
void ExpectConnectionChoice(ModalScript& script, int radio);
// SCSI chosen, and OK in SCSI Setup (the program's form of it) that lists no device: its
// warning, then the box saying that no SCSI device was found.
void ExpectScsiSetupWithoutADevice(ModalScript& script, ScriptedUi& ui, UINT scsi_setup_template);

}  // namespace vrel::test
