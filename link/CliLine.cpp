#include "link/CliLine.h"

bool IsSingleCliLine(const CString& line) {
  const int length = line.GetLength();
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const bool control = c < 0x20 || c == 0x7f;
    if (control && !(c == '\r' && i == length - 1)) return false;
  }
  return true;
}

bool IsTooLongCliLine(const CString& line) {
  const int length = line.GetLength();
  return (length > 0 && line[length - 1] == '\r' ? length - 1 : length) > kMaxCliLineLength;
}

void AppendCarriageReturn(CString& line) {
  if (line.Find('\r') < 0) line += '\r';
}
