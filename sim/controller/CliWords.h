// How the simulated CLI reads the words of a line and words its refusals.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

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

// One switch of a line: a word, or a word and its value ("KEY=VALUE").
struct Switch {
  std::string key;
  std::string value;
  bool has_value = false;
};

// The words from first on as switches, with the blanks the CLI allows around an equals
// sign ("KEY = VALUE", "KEY= VALUE", "KEY =VALUE").
inline std::vector<Switch> Switches(const std::vector<std::string>& words, std::size_t first) {
  std::string text;
  for (std::size_t i = first; i < words.size(); ++i) text += " " + words[i];
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && (i + 1 < text.size() && text[i + 1] == '=')) continue;
    joined += text[i];
    if (text[i] == '=') {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
  }
  std::vector<Switch> switches;
  std::istringstream in(joined);
  for (std::string word; in >> word;) {
    const std::size_t sign = word.find('=');
    if (sign == std::string::npos) switches.push_back({word, "", false});
    else switches.push_back({word.substr(0, sign), word.substr(sign + 1), true});
  }
  return switches;
}

// The item of that name, in any case; null for none.
template <typename Item>
Item* ByName(std::vector<Item>& items, const std::string& name) {
  for (Item& item : items) {
    if (Same(item.name, name)) return &item;
  }
  return nullptr;
}

inline std::string NoSuch(const std::string& name) { return Fail("1050", name + " does not exist"); }
inline std::string InUse(const std::string& name) { return Fail("9010", name + " is in use"); }

}  // namespace vrel::sim::cli
