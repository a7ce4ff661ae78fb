/*
 * Converts between UTF-8 and UTF-16 and offers ASCII-only case helpers. ToUtf16 decodes through
 * NextUtf8, which maps malformed, overlong, surrogate and out-of-range sequences to U+FFFD. ToUtf8
 * joins surrogate pairs and replaces unpaired surrogates the same way. DecodeText picks the
 * encoding from a byte order mark, and the UTF-16LE pair works on raw little-endian bytes.
 */
#include "platform/win/Utf16.h"

#include <cstdint>

namespace vrel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// For example, U+1F600 minus 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
// 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

// Its only caller passes code points of at most 0x10FFFF, so four bytes suffice.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point that starts at text[i]; i moves past it.
char32_t NextUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // Leads 0xC0 and 0xC1 could start only overlong two-byte forms, so two-byte leads begin at 0xC2.
  // Bytes 0x80 to 0xC1 give -1.
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0 || lead >= 0xF5) return kReplacement;
  // Shifting 0x3F right by extra keeps the lead's payload bits: 5 for two bytes, 4 for three and 3
  // for four.
  char32_t code = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // On a missing or wrong continuation byte, i stays at that byte, so it is decoded afresh
    // instead of being swallowed.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms fall below their least value. C2 80 gives 0x80, but E0 80 80 gives 0, below
  // 0x800.
  if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return kReplacement;
  return code;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  // Each byte yields at most one UTF-16 unit, so this reserve is an upper bound.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, NextUtf8(text, i));
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // The ++i consumes the low surrogate of the pair.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code < 0xE000) {
      // A lone high or low surrogate becomes U+FFFD.
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// Only a to z change case. Other letters keep their case, so the comparisons below treat them as
// exact.
char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string UpperAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = UpperAscii(c);
  return out;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes go through unsigned char, so bytes from 0x80 become 0x80 to 0xFF unchanged and
    // multi-byte UTF-8 is compared exactly.
    if (UpperAscii(static_cast<unsigned char>(a[i])) != UpperAscii(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string EncodeUtf16Le(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  return bytes;
}

std::u16string DecodeText(std::string_view bytes) {
  // FF FE marks UTF-16LE. Without it, a UTF-8 mark is dropped and any other bytes are read as
  // UTF-8.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return ToUtf16(bytes);
  }
  // Zero units are kept here, since the whole text is wanted.
  return DecodeUtf16Le(bytes.substr(2), false);
}

std::u16string DecodeUtf16Le(std::string_view bytes, bool stop_at_zero) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // The condition i + 1 < size drops an odd last byte.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (unit == 0 && stop_at_zero) break;
    text += unit;
  }
  return text;
}

}  // namespace vrel
