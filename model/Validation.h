// Checks of the names a user types before a dialog composes a CLI command. Each validator
// shows its own message box and returns whether the caller may go on.
#pragma once

#include "platform/afx/CString.h"
#include "model/DialogControls.h"
#include "model/SubsystemRecord.h"

// A remote copy node, association or remote copy set name: trimmed in place; 1 to 8
// characters, a letter first, then letters, digits, '.', '-' or '_'. 1 valid, 0 not.
int ValidateName(CString& name);
// The association dialog's name check (the same rules as ValidateName).
int ValidateAssociationName(CString& name);
// A LUN name: D (any case) and a number from 0 to 199, 2 to 4 characters after trimming.
// When valid the name is rewritten as its first character and the number (D007 -> D7).
int ValidateLunName(CString& name);
// 1 (after a box) when a unit of the model has that name, ignoring case; else 0.
int IsUnitNameUsed(const CSubsystemRecord* root, const CString& name);
// 1 (after a box) when an entry "node\unit" of the list names the node, ignoring case.
int IsNodeListed(const CListBoxControl& list, const CString& node);
// Digits only (no sign), a number from minimum to maximum: value is trimmed in place; otherwise the
// box "<label> must be between <minimum> and <maximum>" captioned "Error". 1 valid, 0 not.
int ValidateRange(const CString& label, CString& value, double minimum, double maximum);
