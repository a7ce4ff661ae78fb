/*
 * Parses INF text into named sections of lines, each an optional key plus a list of fields, and
 * looks up a key's first line. Parse decodes the bytes, splits them at '\n', drops a trailing '\r'
 * and the comment, and joins '\' continuations into logical lines. AddLine files each logical line
 * under the latest section header. FirstLineText joins a stored line's fields back into one
 * string.
 */
#include "platform/win/InfFile.h"

#include "platform/win/Utf16.h"

namespace vrel {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line without its comment; sets continued when it ends in '\' outside quotes.
std::u16string_view Uncommented(std::u16string_view line, bool& continued) {
  bool quoted = false;
  std::size_t end = 0;
  for (; end < line.size(); ++end) {
    if (line[end] == u'"') quoted = !quoted;
    if (line[end] == u';' && !quoted) break;
  }
  std::u16string_view text = Trim(line.substr(0, end));
  // A quote still open at the end puts the '\' inside quotes, so it continues nothing. Only the
  // backslash is removed, not the blanks before it: "a \" followed by the line "b" joins to "a b".
  continued = !quoted && !text.empty() && text.back() == u'\\';
  if (continued) text.remove_suffix(1);
  return text;
}

// Cuts text at separator characters outside quotes; each part trimmed and unquoted.
std::vector<std::u16string> SplitFields(std::u16string_view text, char16_t separator, std::size_t max_parts) {
  // Blanks outside quotes wait in pending_blanks and are kept only when more text follows in the
  // same part, so a part loses its outer blanks but keeps inner ones; inside quotes every
  // character is kept. Example: a , "b ""c"" " ,d gives a, then b "c" with its trailing blank,
  // then d.
  std::vector<std::u16string> parts(1);
  bool quoted = false;
  std::u16string pending_blanks;
  bool started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
        parts.back() += pending_blanks + u'"';
        pending_blanks.clear();
        ++i;
      } else {
        quoted = !quoted;
        parts.back() += pending_blanks;
        pending_blanks.clear();
        started = true;
      }
    } else if (!quoted && c == separator && parts.size() < max_parts) {
      parts.emplace_back();
      pending_blanks.clear();
      started = false;
    } else if (!quoted && IsBlank(c)) {
      if (started) pending_blanks += c;
    } else {
      parts.back() += pending_blanks + c;
      pending_blanks.clear();
      started = true;
    }
  }
  return parts;
}

// The position of the first '=' outside quotes.
std::size_t EqualsSign(std::u16string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') quoted = !quoted;
    if (text[i] == u'=' && !quoted) return i;
  }
  return std::u16string_view::npos;
}

}  // namespace

InfFile InfFile::Parse(std::string_view bytes) {
  InfFile inf;
  const std::u16string text = DecodeText(bytes);
  std::u16string logical;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    bool continued = false;
    logical += Uncommented(line, continued);
    if (!continued) {
      inf.AddLine(logical);
      logical.clear();
    }
    start = end + 1;
  }
  // A last line that lacked a newline or ended in '\' is added here; AddLine ignores an empty one.
  inf.AddLine(logical);
  return inf;
}

void InfFile::AddLine(std::u16string_view text) {
  if (text.empty()) return;
  // A header without ']' is dropped, and so are lines before the first header.
  if (text.front() == u'[') {
    std::size_t close = text.find(u']');
    if (close == std::u16string_view::npos) return;
    sections_.push_back({std::u16string(Trim(text.substr(1, close - 1))), {}});
    return;
  }
  if (sections_.empty()) return;
  Line line;
  std::size_t equals = EqualsSign(text);
  if (equals != std::u16string_view::npos) {
    // A '\0' separator with one part never splits, so the key is only trimmed and unquoted.
    std::vector<std::u16string> key = SplitFields(text.substr(0, equals), u'\0', 1);
    line.key = key.front();
    text = text.substr(equals + 1);
  }
  // text.size() + 1 parts exceed any count of commas, so every comma outside quotes splits; an
  // empty value still gives one empty field.
  line.fields = SplitFields(text, u',', text.size() + 1);
  sections_.back().lines.push_back(std::move(line));
}

std::optional<std::u16string> InfFile::FirstLineText(std::u16string_view section, std::u16string_view key) const {
  // A section name may repeat: when one occurrence lacks the key, later ones are searched in
  // order. Lines without '=' have an empty key.
  for (const Section& part : sections_) {
    if (!EqualNoCase(part.name, section)) continue;
    for (const Line& line : part.lines) {
      if (!EqualNoCase(line.key, key)) continue;
      std::u16string joined;
      for (std::size_t i = 0; i < line.fields.size(); ++i) joined += (i ? u"," : u"") + line.fields[i];
      return joined;
    }
  }
  return std::nullopt;
}

}  // namespace vrel
