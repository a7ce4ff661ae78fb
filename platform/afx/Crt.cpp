/*
 * Parses decimal integers and reals, tests for plain digit strings and matches text against a
 * sscanf-like word pattern. Digit and blank tests are done locally, so results do not depend on
 * the process locale. The number parsers share SkipBlanks and ReadSign, which move a caller's
 * pointer past leading blanks and one sign.
 */
#include "platform/afx/Crt.h"

#include <cctype>
#include <climits>

namespace vrel::crt {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (*p && IsBlank(*p)) ++p;
  return p;
}

// Reads the sign; returns -1 or 1.
int ReadSign(const char*& p) {
  if (*p == '-') {
    ++p;
    return -1;
  }
  if (*p == '+') ++p;
  return 1;
}
}  // namespace

long long AtoI64(const char* text) {
  if (!text) return 0;
  const char* p = SkipBlanks(text);
  const int sign = ReadSign(p);
  unsigned long long value = 0;
  // The magnitude may reach 2^63, so "-9223372036854775808" yields LLONG_MIN, while the same
  // digits with a plus sign return LLONG_MAX.
  constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + static_cast<unsigned long long>(*p - '0');
    if (value > kLimit) value = kLimit;
  }
  if (sign < 0) return value >= kLimit ? LLONG_MIN : -static_cast<long long>(value);
  return value >= kLimit ? LLONG_MAX : static_cast<long long>(value);
}

int AtoI(const char* text) {
  const long long value = AtoI64(text);
  // Narrowing happens after a 64-bit parse: "3000000000" reads as 3000000000 and becomes INT_MAX.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool IsDecimal(const char* text) {
  if (!text || !IsDigit(*text)) return false;
  while (IsDigit(*text)) ++text;
  return *text == '\0';
}

double AtoF(const char* text) {
  if (!text) return 0.0;
  const char* p = SkipBlanks(text);
  const int sign = ReadSign(p);
  double value = 0.0;
  // For "  -2.5x" the integer part gives 2, then 5 × 0.1 is added for 2.5, the sign makes -2.5,
  // and 'x' is ignored.
  for (; IsDigit(*p); ++p) value = value * 10.0 + (*p - '0');
  if (*p == '.') {
    double scale = 0.1;
    for (++p; IsDigit(*p); ++p, scale /= 10.0) value += (*p - '0') * scale;
  }
  return sign * value;
}

int ScanWords(const char* text, const char* pattern, std::vector<CString>& words) {
  if (!text || !pattern) return 0;
  const char* in = text;
  int count = 0;
  // With text "set  name x" and pattern "set %s", the three literals match, the pattern blank
  // absorbs both spaces, "name" is read and 1 is returned.
  for (const char* f = pattern; *f;) {
    if (IsBlank(*f)) {
      while (IsBlank(*f)) ++f;
      in = SkipBlanks(in);
    } else if (f[0] == '%' && f[1] == 's') {
      f += 2;
      in = SkipBlanks(in);
      // If the text runs out before a conversion, the scan ends, and only words already read are
      // counted.
      if (!*in) break;
      const char* start = in;
      while (*in && !IsBlank(*in)) ++in;
      const int length = static_cast<int>(in - start);
      words.emplace_back(start, length < kMaxScanWord ? length : kMaxScanWord);
      ++count;
    } else if (f[0] == '%' && f[1] == '%') {
      // "%%" matches one literal percent sign in the text.
      if (*in != '%') break;
      f += 2;
      ++in;
    } else {
      if (*in != *f) break;
      ++f;
      ++in;
    }
  }
  return count;
}

}  // namespace vrel::crt
