#include "platform/win/Registry.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/win/AtomicFile.h"

namespace vrel {

namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00";

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool IsKeyLine(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string KeyOf(const std::string& line) { return line.substr(1, line.size() - 2); }

// The name of a value line ("Name"=...) and the position of its '=', when it is one.
std::optional<std::pair<std::string, std::size_t>> ValueNameOf(const std::string& line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      name += line[++i];
    } else if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '=') return std::make_pair(name, i + 1);
      return std::nullopt;
    } else {
      name += line[i];
    }
  }
  return std::nullopt;
}

// Replaces the value's line, or adds it at the end of its key, or adds the key.
void PlaceEntry(std::vector<std::string>& lines, const std::string& key, const std::string& name,
                const std::string& entry) {
  std::size_t key_line = 0;
  while (key_line < lines.size() && !(IsKeyLine(lines[key_line]) && SameName(KeyOf(lines[key_line]), key))) {
    ++key_line;
  }
  if (key_line == lines.size()) {
    if (!lines.back().empty()) lines.push_back("");
    lines.push_back("[" + key + "]");
    lines.push_back(entry);
    return;
  }
  std::size_t insert_at = key_line + 1;
  for (std::size_t i = key_line + 1; i < lines.size() && !IsKeyLine(lines[i]); ++i) {
    if (auto value = ValueNameOf(lines[i]); value && SameName(value->first, name)) {
      lines[i] = entry;
      return;
    }
    if (!lines[i].empty()) insert_at = i + 1;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
}

void MakeParentFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace

std::string QuoteRegistryText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::optional<std::string> UnquoteRegistryText(const std::string& raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    text += raw[i];
  }
  return text;
}

std::string Registry::DefaultPath() {
  if (const char* path = std::getenv("VREL_REGISTRY"); path && *path) return path;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/vrel/registry.reg";
}

Registry::Registry() : path_(DefaultPath()) {}

Registry::Registry(std::string path) : path_(std::move(path)) {}

std::optional<std::string> Registry::QueryRaw(const std::string& key,
                                              const std::string& name) const {
  bool in_key = false;
  for (const auto& line : ReadLines(path_)) {
    if (IsKeyLine(line)) {
      in_key = SameName(KeyOf(line), key);
    } else if (in_key) {
      if (auto value = ValueNameOf(line); value && SameName(value->first, name)) {
        return line.substr(value->second + 1);
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> Registry::QueryString(const std::string& key,
                                                 const std::string& name) const {
  auto raw = QueryRaw(key, name);
  return raw ? UnquoteRegistryText(*raw) : std::nullopt;
}

std::optional<DWORD> Registry::QueryDword(const std::string& key, const std::string& name) const {
  auto raw = QueryRaw(key, name);
  constexpr std::string_view kPrefix = "dword:";
  if (!raw || raw->size() != kPrefix.size() + 8 || raw->compare(0, kPrefix.size(), kPrefix) != 0) {
    return std::nullopt;
  }
  DWORD value = 0;
  for (char c : raw->substr(kPrefix.size())) {
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<DWORD>(digit);
  }
  return value;
}

std::optional<std::vector<std::pair<std::string, std::string>>> Registry::StringValues(
    const std::string& key) const {
  std::optional<std::vector<std::pair<std::string, std::string>>> values;
  bool in_key = false;
  for (const auto& line : ReadLines(path_)) {
    if (IsKeyLine(line)) {
      in_key = SameName(KeyOf(line), key);
      if (in_key && !values) values.emplace();
      continue;
    }
    if (!in_key) continue;
    std::optional<std::pair<std::string, std::size_t>> value = ValueNameOf(line);
    if (!value && line.rfind("@=", 0) == 0) value = std::make_pair(std::string(), std::size_t{1});
    if (!value) continue;
    if (auto text = UnquoteRegistryText(line.substr(value->second + 1))) values->emplace_back(value->first, *text);
  }
  return values;
}

bool Registry::SetString(const std::string& key, const std::string& name,
                         const std::string& value) {
  return SetRaw(key, name, QuoteRegistryText(value));
}

bool Registry::SetDword(const std::string& key, const std::string& name, DWORD value) {
  char raw[16];
  std::snprintf(raw, sizeof raw, "dword:%08x", value);
  return SetRaw(key, name, raw);
}

bool Registry::SetRaw(const std::string& key, const std::string& name, const std::string& raw) {
  auto lines = ReadLines(path_);
  if (lines.empty() || lines.front() != kHeader) lines.insert(lines.begin(), {kHeader, ""});
  const std::string entry = QuoteRegistryText(name) + "=" + raw;
  PlaceEntry(lines, key, name, entry);
  MakeParentFolders(path_);
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return ReplaceFileContents(path_, text) == 0;
}

}  // namespace vrel
