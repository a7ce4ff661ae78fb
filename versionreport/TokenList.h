// A list of at most 50 texts that ends at its first empty entry: the items of a registry
// value or the names of matching INF files.
#pragma once

#include <array>
#include <string>
#include <string_view>

class CTokenList {
 public:
  static constexpr int kMaxTokens = 50;
  // The longest text Split takes; the rest is cut off.
  static constexpr std::size_t kMaxSplitChars = 259;

  // Empties the list and fills it with the items of text between delimiter characters
  // (runs of delimiters count as one); at most kMaxTokens items. 0 for an empty text.
  int Split(std::u16string_view text, std::u16string_view delimiters);
  // The text at index; null when the entry is absent or empty.
  const std::u16string* Get(int index) const;
  // Stores a copy of text at index; false outside the list.
  bool Set(std::u16string_view text, int index);
  // Empties every entry.
  void FreeAll();
  // Removes every blank (U+0020; tabs stay).
  static void RemoveBlanks(std::u16string& text);

 private:
  std::array<std::u16string, kMaxTokens> tokens_;
};
