/*
 * Opens keys of the inspected installation's registry store by their full path below
 * HKEY_LOCAL_MACHINE, and reads text values from the open key. Open records the path that
 * ReadValue later queries, and Close forgets it.
 */
#include "versionreport/RegistryKey.h"

#include "platform/win/Utf16.h"

std::string CRegistryKey::FullPath(std::u16string_view subkey) {
  while (!subkey.empty() && subkey.back() == u'\\') subkey.remove_suffix(1);
  return "HKEY_LOCAL_MACHINE\\" + vrel::ToUtf8(subkey);
}

int CRegistryKey::Open(std::u16string_view subkey) {
  std::string path = FullPath(subkey);
  if (!registry_.KeyExists(path)) return 0;
  key_ = std::move(path);
  open_ = true;
  return 1;
}

void CRegistryKey::Close() {
  key_.clear();
  open_ = false;
}

int CRegistryKey::KeyExists(std::u16string_view subkey) const { return registry_.KeyExists(FullPath(subkey)) ? 1 : 0; }

int CRegistryKey::ReadValue(std::u16string_view name, std::u16string& value) {
  if (!open_) return 2;
  std::optional<vrel::RegistryValue> stored = registry_.QueryValue(key_, vrel::ToUtf8(name));
  if (!stored || (stored->type != vrel::REG_SZ && stored->type != vrel::REG_EXPAND_SZ && stored->type != vrel::REG_MULTI_SZ)) {
    return 0;
  }
  std::u16string text = vrel::DecodeUtf16Le(stored->data, true).substr(0, kMaxValueChars);
  buffer_ = text;
  value = std::move(text);
  return 1;
}
