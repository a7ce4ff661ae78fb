// The change the expand and snapshot dialogs make to their unit's storage: its CLI lines
// sent as one sequence, and after a change the controller took only in part, the unit
// described again from the model as it now is.
#pragma once

#include <functional>
#include <initializer_list>

#include "model/SourceUnit.h"
#include "platform/afx/CString.h"
#include "platform/ui/Dialog.h"

class CSubsystemRecord;

// Sends the lines through the frame's connection under the caption (an empty line is passed
// over), nothing after a refused one; true when every line was accepted. When the
// controller took some of them, model is the model read again and unit is described from
// it: refill then shows it in the dialog, or the dialog ends with IDCANCEL when the unit
// (or the model) is gone.
bool SendUnitChange(CDialog& dialog, const char* caption, std::initializer_list<CString> lines,
                    CSubsystemRecord*& model, CSourceUnit& unit, const std::function<void()>& refill);
