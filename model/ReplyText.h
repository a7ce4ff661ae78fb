// Line reading and the extraction idioms shared by the CLI reply parsers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/Crt.h"

namespace vrel::model {

// Cuts the next line off the front of rest at its first carriage return or line feed (the
// whole rest when it has none) and returns it trimmed.
CString CutLine(std::string_view& rest);

// Blanks every control character, every character of code 128 or above and every comma,
// then trims.
void CleanText(CString& text);

// The lines of one reply for the line-oriented parsers: empty lines are skipped and counted,
// and the twelfth consecutive empty line (or the end of the text) ends the reply.
class ReplyLines {
 public:
  explicit ReplyLines(const CString& reply) : text_(reply.Str()), rest_(text_) {}
  ReplyLines(const ReplyLines&) = delete;
  ReplyLines& operator=(const ReplyLines&) = delete;

  // The next non-empty line; false at the end of the reply.
  bool Next(CString& line);
  // The text not yet read.
  std::string_view Rest() const { return rest_; }

 private:
  static constexpr int kEmptyLineLimit = 10;
  std::string text_;
  std::string_view rest_;
  int empty_lines_ = 0;
};

// The lines of a reply split at line feeds, each trimmed on the right; empty ones skipped.
std::vector<CString> SplitTrimmedLines(const CString& reply);

// The text occurs in the line (a literal's length is known where it is written).
inline bool Has(const CString& line, std::string_view text) { return line.Str().find(text) != std::string::npos; }
// The text occurs with its first occurrence after the line's first character.
inline bool HasAfterStart(const CString& line, std::string_view text) {
  const std::size_t at = line.Str().find(text);
  return at != std::string::npos && at > 0;
}

// The text after the last or first occurrence of c; nothing when c does not occur.
std::optional<CString> AfterLast(const CString& line, char c);
std::optional<CString> AfterFirst(const CString& line, char c);
// The text strictly between two positions; nothing unless both are found and close > open.
std::optional<CString> Between(const CString& line, int open, int close);
// Stores the text, cleaned, when there is one; a missing delimiter leaves the field.
void StoreCleaned(CString& field, const std::optional<CString>& text);
CString Cleaned(CString text);

// The words a sscanf-style pattern reads from the line.
std::vector<CString> Scan(const CString& line, const char* pattern);
// Word number (from 1) of a scan; empty when the scan did not reach it.
CString WordOf(const std::vector<CString>& words, int number);
// The first blank-separated word of a text.
CString FirstWord(const CString& text);

// The blanks that delimit words.
using vrel::crt::IsBlank;
// The word occurs in the text as a whole blank-delimited word.
bool ContainsWord(const CString& text, const CString& word);
// A word names a user (a unit) when a "D" followed by a decimal digit occurs in it before
// its last character.
bool IsUserWord(const CString& word);

}  // namespace vrel::model
