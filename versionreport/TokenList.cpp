/*
 * Keeps up to 50 strings in a fixed array. Split refills it from delimited text, Get and Set reach
 * single entries by index, and FreeAll clears them all, so entries beyond a shorter split read as
 * absent.
 */
#include "versionreport/TokenList.h"

#include <algorithm>

int CTokenList::Split(std::u16string_view text, std::u16string_view delimiters) {
  FreeAll();
  if (text.empty()) return 0;
  text = text.substr(0, kMaxSplitChars);
  int index = 0;
  for (std::size_t start = 0; start < text.size() && index < kMaxTokens;) {
    start = text.find_first_not_of(delimiters, start);
    if (start == std::u16string_view::npos) break;
    // Past the last token find_first_of returns npos, which min turns into the text's end.
    std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
    tokens_[static_cast<std::size_t>(index++)] = text.substr(start, end - start);
    start = end;
  }
  // Returns 1 for any non-empty text, even one made only of delimiters.
  return 1;
}

const std::u16string* CTokenList::Get(int index) const {
  if (index < 0 || index >= kMaxTokens || tokens_[static_cast<std::size_t>(index)].empty()) return nullptr;
  return &tokens_[static_cast<std::size_t>(index)];
}

bool CTokenList::Set(std::u16string_view text, int index) {
  if (index < 0 || index >= kMaxTokens) return false;
  tokens_[static_cast<std::size_t>(index)] = text;
  return true;
}

void CTokenList::FreeAll() {
  for (std::u16string& token : tokens_) token.clear();
}

void CTokenList::RemoveBlanks(std::u16string& text) { std::erase(text, u' '); }
