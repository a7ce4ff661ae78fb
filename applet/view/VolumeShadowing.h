// When host based volume shadowing (a unit's write history log) may be switched for a unit.
#pragma once

#include "platform/afx/CString.h"

class CConnectionManager;
class CSubsystemRecord;

// The unit's volume shadowing value when the switch applies to it: the host description of
// the connection names "Ostrelos", the unit is a single disk or a set of a known kind, and
// THIS controller's firmware has 'W' fifth (any case). Null when it does not apply, or for a
// unit the model lacks.
const CString* ShadowingValueIfSwitchable(const CSubsystemRecord* model, const CConnectionManager* connection,
                                          int unit);
