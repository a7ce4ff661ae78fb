// The registry store: a text file in the Windows registry export format, at the path in
// VREL_REGISTRY, else ~/.config/vrel/registry.reg. Key and value names compare without case.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

namespace vrel {

class Registry {
 public:
  // The store at the path of the environment.
  Registry();
  explicit Registry(std::string path);

  const std::string& Path() const { return path_; }

  // key: the full path ("HKEY_LOCAL_MACHINE\\SOFTWARE\\...").
  std::optional<std::string> QueryString(const std::string& key, const std::string& name) const;
  std::optional<DWORD> QueryDword(const std::string& key, const std::string& name) const;
  // The text values of a key in the order they stand ("@" is the default value, named ""),
  // or nothing when the store has no such key.
  std::optional<std::vector<std::pair<std::string, std::string>>> StringValues(const std::string& key) const;
  // Writes the store anew (temporary file beside it, then renamed); false on failure.
  bool SetString(const std::string& key, const std::string& name, const std::string& value);
  bool SetDword(const std::string& key, const std::string& name, DWORD value);

  static std::string DefaultPath();

 private:
  // The raw text after '=' of a value, as it stands in the file.
  std::optional<std::string> QueryRaw(const std::string& key, const std::string& name) const;
  bool SetRaw(const std::string& key, const std::string& name, const std::string& raw);

  std::string path_;
};

// Reading and writing of quoted registry texts ("a\"b" <-> a"b).
std::string QuoteRegistryText(const std::string& text);
std::optional<std::string> UnquoteRegistryText(const std::string& raw);

}  // namespace vrel
