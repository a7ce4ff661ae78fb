// UTF-16 text as the Windows wide-string interfaces hold it: char16_t units (wchar_t is 32
// bits here), conversion from and to UTF-8, the case rules of file and key names, and the
// little-endian byte form of files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vrel {

// UTF-8 to UTF-16 and back; an ill-formed sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// Upper case of the ASCII letters (the rest stays as it is).
char16_t UpperAscii(char16_t c);
std::u16string UpperAscii(std::u16string_view text);
// Equality without case for the ASCII letters.
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

// Each unit as two bytes, low byte first.
std::string EncodeUtf16Le(std::u16string_view text);
// UTF-16LE bytes as text (an odd last byte ignored), up to the first zero unit when
// stop_at_zero.
std::u16string DecodeUtf16Le(std::string_view bytes, bool stop_at_zero);
// Bytes that begin with the UTF-16LE byte-order mark as text (the mark dropped, an odd
// last byte ignored); other bytes as UTF-8.
std::u16string DecodeText(std::string_view bytes);

}  // namespace vrel
