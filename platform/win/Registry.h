// The registry store: a text file in the Windows registry export format (UTF-8, or UTF-16LE
// with its byte-order mark as Windows writes it), at the path in VREL_REGISTRY, else
// ~/.config/vrel/registry.reg. Key and value names compare without case. A store is
// written back in the encoding it was read in. A store that exists but cannot be read
// whole, or whose bytes do not match its mark (ill-formed UTF-16 or UTF-8, a zero unit, a
// UTF-16 export without its header line, zero bytes without the UTF-16 mark) is refused: it
// holds no values and is not written over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinTypes.h"

namespace vrel {

// Value types as the registry gives them.
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// A value as the registry holds it: its type and its data bytes (a text in UTF-16LE with
// its terminating zero, a multi-string with each item's zero and a final one, a dword in
// four bytes, low byte first).
struct RegistryValue {
  DWORD type = REG_SZ;
  std::string data;
};

// A text value to write; the name "" is the key's default value.
struct RegistryString {
  std::string key;
  std::string name;
  std::string value;
};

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
  // True when the store has the key or a key below it.
  bool KeyExists(const std::string& key) const;
  // A value of any kind ("text", dword:, hex:, hex(n): as an export writes them); none when
  // missing or malformed.
  std::optional<RegistryValue> QueryValue(const std::string& key, const std::string& name) const;
  // Writes the store anew (temporary file beside it, or beside the file a symbolic link
  // names, then renamed); false on failure.
  bool SetString(const std::string& key, const std::string& name, const std::string& value);
  // The values that differ from the store's, in one replace of the store; nothing is
  // written when all are there already.
  bool SetStrings(const std::vector<RegistryString>& values);
  bool SetDword(const std::string& key, const std::string& name, DWORD value);

  static std::string DefaultPath();

  // Why the store is refused, for the user; empty when it is not.
  std::string Problem() const;

 private:
  // The raw text after '=' of a value, as it stands in the file.
  std::optional<std::string> QueryRaw(const std::string& key, const std::string& name) const;
  struct RawEntry {
    std::string key, name, raw;
  };
  bool SetRaw(const std::vector<RawEntry>& entries);
  // The store's lines, read again whenever the file changed.
  const std::vector<std::string>& Lines() const;
  struct FileStamp {
    std::uint64_t device, inode;
    std::int64_t size, seconds, nanoseconds;
    bool operator==(const FileStamp&) const = default;
  };

  std::string path_;
  mutable std::vector<std::string> lines_;
  mutable std::string problem_;
  mutable std::optional<FileStamp> stamp_;
};

// Reading and writing of quoted registry texts ("a\"b" <-> a"b).
std::string QuoteRegistryText(const std::string& text);
std::optional<std::string> UnquoteRegistryText(const std::string& raw);

}  // namespace vrel
