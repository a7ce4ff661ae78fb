// The form of one CLI line on its way to a controller.
#pragma once

#include "platform/afx/CString.h"

// The longest CLI line sent, its carriage return not counted. A longer one is refused: what
// a controller or agent does with a line past its input buffer is unknown.
constexpr int kMaxCliLineLength = 1024;

// A line may end in one carriage return; any other control character could start a second
// command at the controller.
bool IsSingleCliLine(const CString& line);
// Longer than kMaxCliLineLength, the carriage return it may end in not counted.
bool IsTooLongCliLine(const CString& line);
// The line may go to the controller as it stands.
inline bool IsSendableCliLine(const CString& line) { return !IsTooLongCliLine(line) && IsSingleCliLine(line); }
// Why a line that is not sendable was refused, as the command error text.
CString CliLineRefusal(const CString& line);
// A line as a box names it: its first kShownCliLineLength characters, and "..." when it is
// longer.
constexpr int kShownCliLineLength = 200;
CString ShownCliLine(const CString& line);
// Appends a carriage return unless the line holds one.
void AppendCarriageReturn(CString& line);
