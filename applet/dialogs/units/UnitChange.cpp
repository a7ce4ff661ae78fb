/*
 * Sends a unit change's lines in one change sequence, stopping at the first refused line. The
 * sequence is scoped so that it finishes before the unit is described again from the model read
 * back.
 */
#include "applet/dialogs/units/UnitChange.h"

#include "applet/view/ChangeSequence.h"
#include "applet/dialogs/sheets/SheetSupport.h"

bool SendUnitChange(CDialog& dialog, const char* caption, std::initializer_list<CString> lines,
                    CSubsystemRecord*& model, CSourceUnit& unit, const std::function<void()>& refill) {
  CConnectionManager* connection = SheetConnection();
  if (!connection) return false;
  bool done = true;
  {
    CChangeSequence change(*connection, caption);
    for (const CString& line : lines) {
      if (!line.IsEmpty() && !change.Send(line)) {
        done = false;
        break;
      }
    }
    // When nothing was accepted, model is left as it was and the dialog is untouched.
    if (!change.AnyAccepted()) return false;
    model = change.Finish();
  }
  if (done) return true;
  CString name = unit.m_unitName;
  // After a partial change, a unit that can no longer be described closes the dialog.
  if (!model || !unit.Initialize(model, name)) {
    dialog.EndDialog(IDCANCEL);
    return false;
  }
  // Refill shows the partly changed unit, and false still reports that the change was incomplete.
  refill();
  return false;
}
