/*
 * Implements the framework string over a std::string. Out-of-range indexes and counts are clamped
 * or ignored instead of failing, a null char pointer counts as empty, and searches turn npos into
 * -1. Buffer access works in pairs: GetBuffer or GetBufferSetLength hands out the internal
 * storage, and ReleaseBuffer then fixes the length. Formatting measures the output with vsnprintf
 * before writing it.
 */
#include "platform/afx/CString.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/afx/Crt.h"

namespace {
using vrel::crt::IsBlank;
}  // namespace

CString::CString(const char* text, int length) {
  // strnlen stops at the first zero byte within length, so ("ab\0cd", 5) gives "ab".
  if (text && length > 0) text_.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

CString::CString(char c, int repeat) {
  if (repeat > 0) text_.assign(static_cast<std::size_t>(repeat), c);
}

char CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? text_[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char c) {
  if (index >= 0 && index < GetLength()) text_[static_cast<std::size_t>(index)] = c;
}

char* CString::GetBuffer(int min_length) {
  // GetBuffer only grows the string, with zero bytes; it never shrinks it.
  if (min_length > GetLength()) text_.resize(static_cast<std::size_t>(min_length), '\0');
  return text_.data();
}

char* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<std::size_t>(std::max(length, 0)), '\0');
  return text_.data();
}

void CString::ReleaseBuffer(int new_length) {
  if (new_length < 0) {
    // With -1 the text ends at the first zero byte the caller wrote: writing "abc\0" into a
    // 10-byte buffer leaves length 3.
    text_.resize(strnlen(text_.c_str(), text_.size()));
  } else {
    // A given length is clamped to the current one, so ReleaseBuffer can only shorten.
    text_.resize(static_cast<std::size_t>(std::min(new_length, GetLength())));
  }
}

CString& CString::operator=(const char* text) {
  text_ = text ? text : "";
  return *this;
}

CString& CString::operator=(char c) {
  text_.assign(1, c);
  return *this;
}

void CString::Append(const char* text, int length) {
  if (text && length > 0) text_.append(text, strnlen(text, static_cast<std::size_t>(length)));
}

int CString::Compare(const char* text) const { return std::strcmp(text_.c_str(), text ? text : ""); }

int CString::CompareNoCase(const char* text) const {
  return strcasecmp(text_.c_str(), text ? text : "");
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // For "abcdef", Mid(4, 10) clamps the count to 2 and gives "ef", and Mid(-2, 3) starts at 0 and
  // gives "abc".
  first = Clamp(first, 0, GetLength());
  count = Clamp(count, 0, GetLength() - first);
  return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  count = Clamp(count, 0, GetLength());
  return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* set) const {
  // strspn counts leading characters that are in the set: "123ab" with the digits gives "123".
  return Left(static_cast<int>(std::strspn(text_.c_str(), set ? set : "")));
}

CString CString::SpanExcluding(const char* set) const {
  return Left(static_cast<int>(std::strcspn(text_.c_str(), set ? set : "")));
}

CString CString::Tokenize(const char* delimiters, int& position) const {
  const std::string_view delims = delimiters ? delimiters : "";
  // Position -1 marks the end, which is where callers stop looping.
  if (position < 0 || position >= GetLength()) {
    position = -1;
    return CString();
  }
  std::size_t start = text_.find_first_not_of(delims, static_cast<std::size_t>(position));
  if (start == std::string::npos) {
    position = -1;
    return CString();
  }
  std::size_t end = text_.find_first_of(delims, start);
  if (end == std::string::npos) end = text_.size();
  // Position moves past the delimiter that ended the token. For "a,b": from 0 the result is "a"
  // and position 2, then "b" and position 3, then empty and -1. Runs of delimiters are skipped by
  // find_first_not_of.
  position = static_cast<int>(end == text_.size() ? end : end + 1);
  return CString(text_.substr(start, end - start));
}

CString& CString::MakeUpper() {
  for (auto& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

int CString::Replace(char old_char, char new_char) {
  int count = 0;
  for (auto& c : text_) {
    if (c == old_char) {
      c = new_char;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* old_text, const char* new_text) {
  const std::string_view from = old_text ? old_text : "";
  const std::string_view to = new_text ? new_text : "";
  // An empty pattern would match at every position without advancing, so nothing is replaced.
  if (from.empty()) return 0;
  int count = 0;
  std::string result;
  std::size_t at = 0;
  // Matches do not overlap because each search resumes after the previous hit: replacing "aa" with
  // "b" in "aaa" gives "ba" and a count of 1.
  for (std::size_t hit; (hit = text_.find(from, at)) != std::string::npos; at = hit + from.size()) {
    result.append(text_, at, hit - at).append(to);
    ++count;
  }
  if (count) text_ = result.append(text_, at, std::string::npos);
  return count;
}

int CString::Remove(char c) {
  const auto before = text_.size();
  std::erase(text_, c);
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, char c) {
  // The index is clamped, so Insert(99, 'x') appends and Insert(-1, 'x') prepends.
  text_.insert(static_cast<std::size_t>(Clamp(index, 0, GetLength())), 1, c);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  if (text) text_.insert(static_cast<std::size_t>(Clamp(index, 0, GetLength())), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A negative index counts as 0, and the count is clamped to what remains after the index.
  if (index < 0) index = 0;
  if (index < GetLength() && count > 0) {
    text_.erase(static_cast<std::size_t>(index),
                static_cast<std::size_t>(std::min(count, GetLength() - index)));
  }
  return GetLength();
}

CString& CString::TrimLeft() {
  auto it = std::find_if(text_.begin(), text_.end(),
                         [](char c) { return !IsBlank(c); });
  text_.erase(text_.begin(), it);
  return *this;
}

CString& CString::TrimLeft(char target) {
  text_.erase(0, text_.find_first_not_of(target));
  return *this;
}

CString& CString::TrimLeft(const char* targets) {
  text_.erase(0, text_.find_first_not_of(targets ? targets : ""));
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && IsBlank(text_.back())) text_.pop_back();
  return *this;
}

CString& CString::TrimRight(char target) {
  while (!text_.empty() && text_.back() == target) text_.pop_back();
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  const std::size_t keep = text_.find_last_not_of(targets ? targets : "");
  // npos means every character is a target, and the string is emptied.
  text_.erase(keep == std::string::npos ? 0 : keep + 1);
  return *this;
}

int CString::Find(char c, int start) const {
  // A start equal to the length is accepted and simply finds nothing.
  if (start < 0 || start > GetLength()) return -1;
  const auto hit = text_.find(c, static_cast<std::size_t>(start));
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* text, int start) const {
  if (!text || start < 0 || start > GetLength()) return -1;
  const auto hit = text_.find(text, static_cast<std::size_t>(start));
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char c) const {
  const auto hit = text_.rfind(c);
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const char* set) const {
  const auto hit = text_.find_first_of(set ? set : "");
  return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
  va_list measure;
  // A va_list can be read only once, so a copy measures the output and the original writes it. The
  // measured length excludes the terminator, hence +1 for the buffer and the resize afterwards.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // A negative length from vsnprintf (an output error) leaves the string empty.
  if (length < 0) {
    text_.clear();
    return;
  }
  std::string result(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(result.data(), result.size(), format, args);
  result.resize(static_cast<std::size_t>(length));
  text_ = std::move(result);
}

void CString::AppendFormat(const char* format, ...) {
  CString tail;
  va_list args;
  va_start(args, format);
  // Formatting into a temporary means a failed format appends nothing and keeps the current text.
  tail.FormatV(format, args);
  va_end(args);
  text_ += tail.text_;
}

void SecureWipe(CString& text) {
  const int length = text.GetLength();
  // The zeros go through a volatile pointer so the stores count as observable and are not dropped
  // as dead writes. ReleaseBuffer(0) then empties the string.
  volatile char* p = text.GetBuffer(length);
  for (int i = 0; i < length; ++i) p[i] = 0;
  text.ReleaseBuffer(0);
}
