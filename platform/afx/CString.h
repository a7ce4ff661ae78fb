// The framework string: a byte string with the semantics the system's code relies on
// (Find returns -1, Left/Mid/Right clamp, CompareNoCase, printf-style Format).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

using LPCTSTR = const char*;
using TCHAR = char;

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit as in the framework
  CString(const char* text, int length);
  CString(char c, int repeat = 1);
  CString(const std::string& text) : text_(text) {}  // NOLINT
  CString(std::string&& text) : text_(std::move(text)) {}  // NOLINT
  CString(std::string_view text) : text_(text) {}  // NOLINT

  // Length and access.
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  // The character at index; 0 past either end.
  char GetAt(int index) const;
  char operator[](int index) const { return GetAt(index); }
  // Sets the character at an index inside the string; no effect outside it.
  void SetAt(int index, char c);
  const char* GetString() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }  // NOLINT: framework conversion
  const std::string& Str() const { return text_; }

  // A writable buffer of at least min_length characters; ReleaseBuffer(-1) takes the text up to
  // its first zero byte, ReleaseBuffer(n) the first n characters.
  char* GetBuffer(int min_length = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int new_length = -1);

  // Assignment and concatenation.
  CString& operator=(const char* text);
  CString& operator=(char c);
  CString& operator+=(const CString& text) { text_ += text.text_; return *this; }
  CString& operator+=(const char* text) { if (text) text_ += text; return *this; }
  CString& operator+=(char c) { text_ += c; return *this; }
  void Append(const char* text, int length);
  void AppendChar(char c) { text_ += c; }

  // Comparison: <0, 0 or >0 as strcmp.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  // Equal to the text but for case.
  bool EqualsNoCase(const char* text) const { return CompareNoCase(text) == 0; }

  // Extraction (counts and positions are clamped to the string).
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;
  // The next token after position (moved past it); empty and position -1 at the end.
  CString Tokenize(const char* delimiters, int& position) const;

  // Changes in place.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(char old_char, char new_char);
  int Replace(const char* old_text, const char* new_text);
  int Remove(char c);
  int Insert(int index, char c);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);
  CString& Trim() { TrimRight(); return TrimLeft(); }
  CString& Trim(char target) { TrimRight(target); return TrimLeft(target); }
  CString& Trim(const char* targets) { TrimRight(targets); return TrimLeft(targets); }

  // Search: the index found, or -1.
  int Find(char c, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* set) const;

  // printf-style formatting.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
  friend CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
  friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

 private:
  static int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
  }
  std::string text_;
};

// Wipes a string's bytes (for passwords) and empties it.
void SecureWipe(CString& text);
