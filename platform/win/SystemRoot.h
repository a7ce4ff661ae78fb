// A Windows installation's system drive, mounted or copied on this machine: the folder in
// the setting VREL_SYSTEM_ROOT stands for drive C:. Windows paths ("C:\WINDOWS\system32",
// '/' also separates) are looked up one element at a time without case (an exact name
// first); a path can never leave the root: other drives, relative and device paths, "..",
// names with characters Windows refuses and symbolic links are all refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrel {

class SystemRoot {
 public:
  // The root of the setting; none when it is empty or unset.
  static SystemRoot FromEnvironment();
  // host_folder: the folder that stands for C:\ (empty: no root, every lookup fails).
  explicit SystemRoot(std::string host_folder);

  bool IsSet() const { return !root_.empty(); }
  const std::string& HostFolder() const { return root_; }

  // "C:\WINDOWS\system32"; empty without a root.
  std::u16string SystemDirectory() const;

  // The host path of an existing item; none when missing or refused.
  std::optional<std::string> Find(std::u16string_view path) const;
  // The host path for an item that may not exist yet: its folder must exist; its last
  // element takes the name of an existing item that matches without case, else stays as
  // written. None when refused.
  std::optional<std::string> Place(std::u16string_view path) const;

  bool IsFile(std::u16string_view path) const;
  bool IsFolder(std::u16string_view path) const;
  // Creates the folder; false when it exists already, its parent is missing or the path
  // is refused.
  bool CreateFolder(std::u16string_view path) const;
  // The regular files of a folder whose names match the wildcard pattern of the path's
  // last element ('*', '?', without case), in the order of upper-cased names.
  std::vector<std::u16string> FindFiles(std::u16string_view pattern_path) const;
  // The whole content of a regular file of at most max_bytes; none otherwise.
  std::optional<std::string> ReadFile(std::u16string_view path, std::size_t max_bytes) const;

 private:
  // The elements after "C:\", each checked; none when the path is refused.
  static std::optional<std::vector<std::string>> Elements(std::u16string_view path, bool pattern_last);
  // The host path of the folder elements [0, count), each existing and no link.
  std::optional<std::string> WalkFolders(const std::vector<std::string>& elements, std::size_t count) const;

  std::string root_;
};

// Windows wildcard matching ('*' any run, '?' one character) without case.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

}  // namespace vrel
