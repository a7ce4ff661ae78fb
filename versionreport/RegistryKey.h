// One key below HKEY_LOCAL_MACHINE of the inspected installation's registry, opened by
// its path, and the last text value read from it.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/Registry.h"

class CRegistryKey {
 public:
  // The longest value text kept (the value buffer holds 260 characters with its end).
  static constexpr std::size_t kMaxValueChars = 259;

  explicit CRegistryKey(const vrel::Registry& registry) : registry_(registry) {}

  // 1 and the key open when the store has it, else 0.
  int Open(std::u16string_view subkey);
  void Close();
  // 1 when the key exists, else 0; the open key stays as it is.
  int KeyExists(std::u16string_view subkey) const;
  // 2 when no key is open; 0 when the value is missing or holds no text; else 1 with the
  // text (a multi-string's first item), cut to kMaxValueChars, in value and in the key.
  int ReadValue(std::u16string_view name, std::u16string& value);

  bool IsOpen() const { return open_; }

 private:
  static std::string FullPath(std::u16string_view subkey);

  const vrel::Registry& registry_;
  std::string key_;
  bool open_ = false;
  std::u16string buffer_;
};
