/*
 * Checks a CLI line before sending: it may hold no control character except one closing carriage
 * return, and without that return it may be at most kMaxCliLineLength long.
 */
#include "link/CliLine.h"

bool IsSingleCliLine(const CString& line) {
  const int length = line.GetLength();
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const bool control = c < 0x20 || c == 0x7f;
    // "sho this\r" passes; "a\rb" fails because its carriage return is not last.
    if (control && !(c == '\r' && i == length - 1)) return false;
  }
  return true;
}

bool IsTooLongCliLine(const CString& line) {
  const int length = line.GetLength();
  // A 1025-character line ending in '\r' counts as 1024 and passes.
  return (length > 0 && line[length - 1] == '\r' ? length - 1 : length) > kMaxCliLineLength;
}

CString CliLineRefusal(const CString& line) {
  CString text;
  if (IsTooLongCliLine(line)) {
    text.Format("Command Execution Error: [the command is longer than %d characters and was not sent]",
                kMaxCliLineLength);
  } else {
    text = "Command Execution Error: [the command holds a line break or a control character and was not sent]";
  }
  return text;
}

CString ShownCliLine(const CString& line) {
  return line.GetLength() > kShownCliLineLength ? line.Left(kShownCliLineLength) + "..." : line;
}

void AppendCarriageReturn(CString& line) {
  if (line.Find('\r') < 0) line += '\r';
}
