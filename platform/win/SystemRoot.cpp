/*
 * Maps Windows paths on drive C: to host paths under a root folder. Elements splits a path after
 * "C:\" into checked elements. WalkFolders resolves every element but the last through MatchEntry,
 * re-checking each step with lstat so that a link never counts as a folder. Find, Place and
 * FindFiles then settle the last element each in their own way, and IsFile, IsFolder, CreateFolder
 * and ReadFile build on Find or Place, so every lookup passes the same refusals.
 */
#include "platform/win/SystemRoot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/win/Utf16.h"

namespace vrel {

namespace {

constexpr std::u16string_view kSystemDirectory = u"C:\\WINDOWS\\system32";
// '*' and '?' are let through only in the last element of a pattern path; every other character
// here is refused in any element.
constexpr std::u16string_view kRefusedInName = u"<>:\"|?*";

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

enum class Kind { Missing, File, Folder, Other };

// This uses lstat rather than stat, so a symbolic link is Other and not the kind it points to. Any
// failure of lstat counts as Missing, not only an absent name.
Kind KindOf(const std::string& host_path) {
  struct stat info {};
  if (lstat(host_path.c_str(), &info) != 0) return Kind::Missing;
  if (S_ISREG(info.st_mode)) return Kind::File;
  if (S_ISDIR(info.st_mode)) return Kind::Folder;
  return Kind::Other;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return;
  // A folder that cannot be opened yields no entries rather than an error, and "." and ".." are
  // skipped so that a pattern such as "*" never lists them.
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
}

// The name in folder that is element: the exact one, else the least that matches without case.
std::optional<std::string> MatchEntry(const std::string& folder, const std::string& element) {
  // An exact name is taken without reading the folder. Otherwise the byte-wise least of the names
  // that are equal without ASCII case wins, so with "Foo" and "FOO" present, element "foo" gives
  // "FOO" whatever order readdir uses.
  if (KindOf(folder + "/" + element) != Kind::Missing) return element;
  std::optional<std::string> match;
  ForEachEntry(folder, [&](std::string_view name) {
    if (EqualNoCase(name, element) && (!match || name < *match)) match = std::string(name);
  });
  return match;
}

}  // namespace

// Keeps one backtrack point: a '*' remembers where it stood, and on a mismatch the star takes one
// more name character. For "ab.txt" against "*.txt", the star first takes nothing, '.' fails on
// 'a', then on 'b', and matches from index 2 to the end.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern) {
  std::size_t n = 0, p = 0, star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    // A '*' in the pattern never matches as a literal, even against a '*' in the name, so it
    // always reaches the branch below.
    if (p < pattern.size() && (pattern[p] == u'?' || UpperAscii(pattern[p]) == UpperAscii(name[n])) &&
        pattern[p] != u'*') {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

SystemRoot SystemRoot::FromEnvironment() {
  const char* root = std::getenv("VREL_SYSTEM_ROOT");
  // An unset variable gives an empty root, for which IsSet is false.
  return SystemRoot(root ? root : "");
}

SystemRoot::SystemRoot(std::string host_folder) : root_(std::move(host_folder)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::u16string SystemRoot::SystemDirectory() const { return IsSet() ? std::u16string(kSystemDirectory) : u""; }

std::optional<std::vector<std::string>> SystemRoot::Elements(std::u16string_view path, bool pattern_last) {
  // The drive letter may be in either case, but "C:foo", other drives and device paths such as
  // "\\?\" are refused.
  if (path.size() < 3 || UpperAscii(path[0]) != u'C' || path[1] != u':' || !IsSeparator(path[2])) return std::nullopt;
  std::vector<std::u16string_view> parts;
  // The loop runs while start <= size so that a part after a trailing separator is visited too.
  // Empty parts and "." are dropped, so "C:\A\\.\B\" gives the elements A and B.
  for (std::size_t start = 3; start <= path.size();) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::u16string_view part = path.substr(start, end - start);
    // ".." is refused rather than resolved, so no path can climb above the root.
    if (part == u"..") return std::nullopt;
    if (!part.empty() && part != u".") parts.push_back(part);
    start = end + 1;
  }
  std::vector<std::string> elements;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (char16_t c : parts[i]) {
      bool wildcard = c == u'*' || c == u'?';
      // Control characters below 0x20 are refused in every element.
      if (c < 0x20 || (kRefusedInName.find(c) != std::u16string_view::npos && !(wildcard && pattern_last && i + 1 == parts.size()))) {
        return std::nullopt;
      }
    }
    elements.push_back(ToUtf8(parts[i]));
  }
  return elements;
}

// A count of 0 gives the root itself. A file or link in the middle ends the walk with none.
std::optional<std::string> SystemRoot::WalkFolders(const std::vector<std::string>& elements, std::size_t count) const {
  if (!IsSet()) return std::nullopt;
  std::string host = root_;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::string> name = MatchEntry(host, elements[i]);
    if (!name) return std::nullopt;
    host += "/" + *name;
    if (KindOf(host) != Kind::Folder) return std::nullopt;
  }
  return host;
}

std::optional<std::string> SystemRoot::Find(std::u16string_view path) const {
  std::optional<std::vector<std::string>> elements = Elements(path, false);
  if (!elements) return std::nullopt;
  // "C:\" alone has no elements and stands for the root folder.
  if (elements->empty()) return WalkFolders(*elements, 0);
  std::optional<std::string> folder = WalkFolders(*elements, elements->size() - 1);
  if (!folder) return std::nullopt;
  std::optional<std::string> name = MatchEntry(*folder, elements->back());
  if (!name) return std::nullopt;
  std::string host = *folder + "/" + *name;
  Kind kind = KindOf(host);
  if (kind != Kind::File && kind != Kind::Folder) return std::nullopt;
  return host;
}

std::optional<std::string> SystemRoot::Place(std::u16string_view path) const {
  std::optional<std::vector<std::string>> elements = Elements(path, false);
  if (!elements || elements->empty()) return std::nullopt;
  std::optional<std::string> folder = WalkFolders(*elements, elements->size() - 1);
  if (!folder) return std::nullopt;
  // When nothing matches, the last element keeps the caller's spelling, so a new item is named as
  // written and an existing one keeps its own name.
  std::string host = *folder + "/" + MatchEntry(*folder, elements->back()).value_or(elements->back());
  Kind kind = KindOf(host);
  // A missing item is accepted as well as a file or folder; only links and special files are
  // refused.
  if (kind == Kind::Other) return std::nullopt;
  return host;
}

bool SystemRoot::IsFile(std::u16string_view path) const {
  std::optional<std::string> host = Find(path);
  return host && KindOf(*host) == Kind::File;
}

bool SystemRoot::IsFolder(std::u16string_view path) const {
  std::optional<std::string> host = Find(path);
  return host && KindOf(*host) == Kind::Folder;
}

bool SystemRoot::CreateFolder(std::u16string_view path) const {
  std::optional<std::string> host = Place(path);
  // Place returns a path even when nothing is there, so the path must be Missing before mkdir. The
  // 0755 mode is further narrowed by the umask.
  return host && KindOf(*host) == Kind::Missing && mkdir(host->c_str(), 0755) == 0;
}

std::vector<std::u16string> SystemRoot::FindFiles(std::u16string_view pattern_path) const {
  std::vector<std::u16string> names;
  std::optional<std::vector<std::string>> elements = Elements(pattern_path, true);
  if (!elements || elements->empty()) return names;
  std::optional<std::string> folder = WalkFolders(*elements, elements->size() - 1);
  if (!folder) return names;
  const std::u16string pattern = ToUtf16(elements->back());
  ForEachEntry(*folder, [&](std::string_view name) {
    std::u16string wide = ToUtf16(name);
    // Links and folders are left out even when their names match.
    if (MatchesWildcard(wide, pattern) && KindOf(*folder + "/" + std::string(name)) == Kind::File) {
      names.push_back(std::move(wide));
    }
  });
  // The upper-cased name orders the list, and names that differ only in case are ordered by raw
  // code units, so the result does not depend on readdir's order.
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    std::u16string upper_a = UpperAscii(a), upper_b = UpperAscii(b);
    return upper_a != upper_b ? upper_a < upper_b : a < b;
  });
  return names;
}

std::optional<std::string> SystemRoot::ReadFile(std::u16string_view path, std::size_t max_bytes) const {
  std::optional<std::string> host = Find(path);
  if (!host) return std::nullopt;
  // O_NOFOLLOW makes open fail when the last element is a symbolic link.
  int fd = open(host->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat info {};
  // The size comes from the open descriptor, so the check and the read concern the same file. A
  // larger file gives none rather than a cut copy.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= max_bytes) {
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
      // On a read error or an early end, the bytes read so far are kept and the string is shrunk
      // to them.
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    content = std::move(bytes);
  }
  close(fd);
  return content;
}

}  // namespace vrel
