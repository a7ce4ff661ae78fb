// C run-time conversions with the old rules the system's parsers depend on.
#pragma once

#include <vector>

#include "platform/afx/CString.h"

namespace vrel::crt {

// The blanks of isspace in the C locale, whatever locale the process runs in.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading blanks, an optional sign, then decimal digits; anything else ends the number.
// No hexadecimal, exponent, "inf" or "nan". Out-of-range values clamp to the int range.
int AtoI(const char* text);
long long AtoI64(const char* text);
// True when text is one or more decimal digits and nothing else.
bool IsDecimal(const char* text);
// Leading blanks, an optional sign, digits, an optional point and digits.
double AtoF(const char* text);

// The longest word one conversion reads; the rest of a longer word is skipped.
constexpr int kMaxScanWord = 128;

// Scans text with a pattern of "%s" conversions and literal text, as sscanf does: a blank
// in the pattern matches any run of blanks (also none), "%s" skips blanks and reads a
// word, other characters must match; the scan stops at the first literal that does not.
// Returns the number of words read, which are appended to words.
int ScanWords(const char* text, const char* pattern, std::vector<CString>& words);

}  // namespace vrel::crt
