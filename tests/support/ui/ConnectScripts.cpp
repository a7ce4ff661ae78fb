/*
 * Tells ModalScript and ScriptedUi how each connect dialog and box is answered: the connection
 * choice clicks the given radio button and then OK, and the no-device case adds two boxes, the
 * SCSI choice and OK in the given setup template.
 */
#include "tests/support/ui/ConnectScripts.h"

#include "connect/ConnectResources.h"

namespace vrel::test {

void ExpectConnectionChoice(ModalScript& script, int radio) {
  script.Expect(connect::IDD_CONNECTION_SELECTION, [radio](CDialog& dialog) {
    Click(dialog, radio);
    Click(dialog, IDOK);
  });
}

void ExpectScsiSetupWithoutADevice(ModalScript& script, ScriptedUi& ui, UINT scsi_setup_template) {
  ui.ExpectBoxContaining("Warning : Assure that an agent is not running");
  ui.ExpectBox("No SCSI device was found.", IDOK, "SCSI Setup");
  ExpectConnectionChoice(script, connect::IDC_SCSI);
  script.Expect(scsi_setup_template, [](CDialog& dialog) { Click(dialog, IDOK); });
}

}  // namespace vrel::test
