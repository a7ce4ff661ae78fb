/*
 * Turns CLI reply text into lines and words. CutLine and ReplyLines walk the text one line at a
 * time, while SplitTrimmedLines splits it all at once. The other helpers take text after
 * delimiters, scan words with a sscanf-style pattern, or test for whole blank-delimited words.
 * Cleaning turns commas and bytes outside 32 to 127 into blanks before trimming.
 */
#include "model/ReplyText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/afx/Crt.h"

namespace vrel::model {

CString CutLine(std::string_view& rest) {
  // The first carriage return or line feed: a return can only come first before the feed.
  std::size_t end = std::min(rest.find('\n'), rest.size());
  end = std::min(rest.substr(0, end).find('\r'), end);
  std::string_view line = rest.substr(0, end);
  // Only one delimiter is removed. For example, "a\r\nb" gives "a" and leaves "\nb", whose next
  // line is empty.
  rest.remove_prefix(end < rest.size() ? end + 1 : end);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return CString(line);
}

void CleanText(CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Tabs and carriage returns are below 32, so they become blanks too.
    if (c < 32 || c >= 128 || c == ',') text.SetAt(i, ' ');
  }
  // Trimming is done only on non-empty text.
  if (!text.IsEmpty()) text.Trim();
}

CString Cleaned(CString text) {
  CleanText(text);
  return text;
}

bool ReplyLines::Next(CString& line) {
  for (;;) {
    if (rest_.empty()) return false;
    line = CutLine(rest_);
    if (!line.IsEmpty()) {
      empty_lines_ = 0;
      return true;
    }
    // The counter is checked before it is raised. Eleven empty lines are consumed, and the twelfth
    // ends the reply at a count of 11.
    if (empty_lines_ > kEmptyLineLimit) return false;
    ++empty_lines_;
  }
}

std::vector<CString> SplitTrimmedLines(const CString& reply) {
  std::vector<CString> lines;
  std::string_view rest(reply.Str());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    CString line(rest.substr(0, end));
    // A last line without a line feed takes the rest of the text, and the loop then ends.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    line.TrimRight();
    if (!line.IsEmpty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<CString> AfterLast(const CString& line, char c) {
  const int at = line.ReverseFind(c);
  if (at < 0) return std::nullopt;
  return line.Mid(at + 1);
}

std::optional<CString> AfterFirst(const CString& line, char c) {
  const int at = line.Find(c);
  if (at < 0) return std::nullopt;
  return line.Mid(at + 1);
}

std::optional<CString> Between(const CString& line, int open, int close) {
  // A position of -1 means a delimiter was not found.
  if (open < 0 || close <= open) return std::nullopt;
  return line.Mid(open + 1, close - open - 1);
}

void StoreCleaned(CString& field, const std::optional<CString>& text) {
  if (text) field = Cleaned(*text);
}

std::vector<CString> Scan(const CString& line, const char* pattern) {
  std::vector<CString> words;
  // A word for each conversion at the most.
  words.reserve(static_cast<std::size_t>(std::count(pattern, pattern + std::strlen(pattern), '%')));
  vrel::crt::ScanWords(line, pattern, words);
  return words;
}

CString WordOf(const std::vector<CString>& words, int number) {
  // Numbers below 1 or past the scanned words give an empty word.
  if (number < 1 || number > static_cast<int>(words.size())) return CString();
  return words[static_cast<std::size_t>(number - 1)];
}

CString FirstWord(const CString& text) { return WordOf(Scan(text, "%s"), 1); }

bool ContainsWord(const CString& text, const CString& word) {
  if (word.IsEmpty()) return false;
  const int length = word.GetLength();
  // Every occurrence is tried, so in "xab ab" the word "ab" is found at its second occurrence.
  for (int at = text.Find(word); at >= 0; at = text.Find(word, at + 1)) {
    const bool starts = at == 0 || IsBlank(text[at - 1]);
    // The start and the end of the text count as word boundaries.
    const bool ends = at + length >= text.GetLength() || IsBlank(text[at + length]);
    if (starts && ends) return true;
  }
  return false;
}

bool IsUserWord(const CString& word) {
  // The loop stops one character early so a digit can follow. For example, "D1" gives true and
  // "1D" gives false.
  for (int i = 0; i + 1 < word.GetLength(); ++i) {
    if (word[i] == 'D' && std::isdigit(static_cast<unsigned char>(word[i + 1]))) return true;
  }
  return false;
}

}  // namespace vrel::model
