// Setup information (INF) files: sections, "key = value" lines, ';' comments outside
// quotes, quoted strings ("" inside stands for one quote) and '\' line continuations, in
// UTF-16LE (with its byte-order mark) or 8-bit text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrel {

class InfFile {
 public:
  static InfFile Parse(std::string_view bytes);

  // The text of the first line of key in section (both without case): the line's fields
  // after '=', unquoted, joined by ','; none when the section has no such line.
  std::optional<std::u16string> FirstLineText(std::u16string_view section, std::u16string_view key) const;

 private:
  struct Line {
    std::u16string key;
    std::vector<std::u16string> fields;
  };
  struct Section {
    std::u16string name;
    std::vector<Line> lines;
  };

  void AddLine(std::u16string_view text);

  std::vector<Section> sections_;
};

}  // namespace vrel
