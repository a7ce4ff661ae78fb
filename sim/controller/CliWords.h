// How the simulated CLI reads the words of a line and words its refusals.
#pragma once

#include <cctype>
#include <string>

namespace vrel::sim::cli {

inline std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

inline std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

inline bool Same(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// A typed word stands for a keyword when it is the keyword or a prefix of at least three
// characters of it, in any case.
inline bool Is(const std::string& typed, const char* keyword) {
  const std::string word = Lower(typed);
  const std::string key = keyword;
  return word == key || (word.size() >= 3 && key.compare(0, word.size(), word) == 0);
}

// The controller's refusal: "Error <number>: <reason>".
inline std::string Fail(const char* number, const std::string& reason) {
  return "Error " + std::string(number) + ": " + reason + "\r\n";
}

inline std::string NoSuch(const std::string& name) { return Fail("1050", name + " does not exist"); }
inline std::string InUse(const std::string& name) { return Fail("9010", name + " is in use"); }

}  // namespace vrel::sim::cli
