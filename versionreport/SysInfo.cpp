/*
 * Answers the report's questions about the inspected installation through its root folder and
 * registry store: file existence, file version strings, the operating system code, the Windows
 * folder, and which INF files carry a given text. Both INF queries share one walk over the INF
 * folder and differ only in what they do with each match. Paths are checked against kBufferChars
 * first, so an overlong path counts as missing.
 */
#include "versionreport/SysInfo.h"

#include "platform/win/InfFile.h"
#include "platform/win/PeVersion.h"
#include "platform/win/Utf16.h"
#include "versionreport/RegistryKey.h"
#include "versionreport/TokenList.h"

namespace {

// Larger images, INF files and earlier reports are not read.
constexpr std::size_t kMaxImageBytes = 64u << 20;
constexpr std::size_t kMaxInfBytes = 16u << 20;

constexpr std::u16string_view kEnglishUnicodeVersion = u"\\StringFileInfo\\040904B0\\FileVersion";
constexpr std::u16string_view kEnglishWesternVersion = u"\\StringFileInfo\\040904E4\\FileVersion";

// A text fits when it leaves room for the buffer's end, that is at most 259 characters.
bool FitsBuffer(std::u16string_view text) { return text.size() < CSysInfo::kBufferChars; }

// Precompiled INF files, whose names end in pnf in any case, are skipped by the INF walk.
bool IsPrecompiledInf(std::u16string_view name) {
  return name.size() >= 3 && vrel::EqualNoCase(name.substr(name.size() - 3), u"pnf");
}

// Drops the last three characters, so oem3.inf becomes oem3. and callers add inf back.
std::u16string WithoutExtension(std::u16string_view name) {
  return std::u16string(name.substr(0, name.size() >= 3 ? name.size() - 3 : 0));
}

// The leading decimal digits of text as a number (0 without any), saturated.
std::uint64_t LeadingNumber(std::u16string_view text) {
  std::uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    // Once another digit could overflow, the value sticks at UINT64_MAX, so a very long part
    // compares as the largest.
    value = value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + static_cast<std::uint64_t>(c - u'0');
  }
  return value;
}

}  // namespace

CSysInfo::~CSysInfo() { Close(); }

int CSysInfo::FileExists(std::u16string_view path) const {
  return FitsBuffer(path) && system_.Root().IsFile(path) ? 1 : 0;
}

// Returns 1 whenever the file exists, even when the image, its version resource or the string
// cannot be read; slot then keeps what it held. A found version is cut to 99 characters.
int CSysInfo::GetFileVersion(std::u16string_view path, std::u16string& slot, int block_choice) const {
  if (!FileExists(path)) return 0;
  std::optional<std::string> image = system_.Root().ReadFile(path, kMaxImageBytes);
  std::optional<std::string> resource = image ? vrel::ExtractVersionResource(*image) : std::nullopt;
  std::optional<std::u16string> version =
      resource ? vrel::QueryVersionString(*resource, block_choice == 1 ? kEnglishWesternVersion : kEnglishUnicodeVersion)
               : std::nullopt;
  if (version) slot = version->substr(0, kVersionChars - 1);
  return 1;
}

// Major 4 gives 4; 5.0 gives 5; 5.1 and 5.2 give 6; any other version, or none known, gives 0.
int CSysInfo::GetOsCode() const {
  std::optional<vrel::OsVersion> version = system_.Version();
  if (!version) return 0;
  if (version->major == 4) return 4;
  if (version->major == 5 && version->minor == 0) return 5;
  if (version->major == 5 && (version->minor == 1 || version->minor == 2)) return 6;
  return 0;
}

// Either sign is enough: a WOW6432Node key under HKEY_LOCAL_MACHINE\software, or a SysWow64 folder
// in the Windows folder.
int CSysInfo::IsWow64() const {
  if (CRegistryKey(system_.RegistryStore()).KeyExists(u"software\\WOW6432Node")) return 1;
  std::u16string windows;
  return GetWindowsDir(windows) && system_.Root().IsFolder(windows + u"\\SysWow64") ? 1 : 0;
}

// The Windows folder is the system folder cut before its second backslash, so C:\WINDOWS\system32
// gives C:\WINDOWS; with fewer than two backslashes the whole path is kept.
int CSysInfo::GetWindowsDir(std::u16string& buffer) const {
  std::u16string system = SystemDirectory();
  if (system.empty()) return 0;
  std::size_t first = system.find(u'\\');
  std::size_t second = first == std::u16string::npos ? first : system.find(u'\\', first + 1);
  buffer = system.substr(0, second);
  return 1;
}

template <typename Match>
int CSysInfo::ForEachMatchingInf(std::u16string_view pattern, std::u16string_view search, std::u16string_view section,
                                 std::u16string_view key, Match match) const {
  std::u16string folder;
  if (!GetWindowsDir(folder)) return 0;
  folder += u"\\inf\\";
  // The pattern's full path must fit the buffer, else no file is looked at.
  if (!FitsBuffer(folder + std::u16string(pattern))) return 0;
  // The search text and the line are both upper-cased in ASCII, so the test ignores ASCII case;
  // the line is cut to 259 characters before the search.
  const std::u16string wanted = vrel::UpperAscii(search);
  int count = 0;
  for (const std::u16string& name : system_.Root().FindFiles(folder + std::u16string(pattern))) {
    const std::u16string path = folder + name;
    if (IsPrecompiledInf(name) || !FitsBuffer(path)) continue;
    std::optional<std::string> bytes = system_.Root().ReadFile(path, kMaxInfBytes);
    // Unreadable files, files without the line and lines lacking the text are passed over; the
    // count rises only when match returns true.
    if (!bytes) continue;
    std::optional<std::u16string> text = vrel::InfFile::Parse(*bytes).FirstLineText(section, key);
    if (!text) continue;
    if (vrel::UpperAscii(text->substr(0, kBufferChars - 1)).find(wanted) == std::u16string::npos) continue;
    if (match(WithoutExtension(name))) ++count;
  }
  return count;
}

// The list is emptied first, and names are stored at indexes 0, 1, 2 in the walk's order. A Set
// that fails leaves that name out uncounted, and the next name tries the same index.
int CSysInfo::FindInfFiles(std::u16string_view pattern, std::u16string_view search, CTokenList& list,
                           std::u16string_view section, std::u16string_view key) const {
  list.FreeAll();
  int stored = 0;
  return ForEachMatchingInf(pattern, search, section, key,
                            [&](const std::u16string& name) {
                              if (!list.Set(name, stored)) return false;
                              ++stored;
                              return true;
                            });
}

// name serves as the file pattern. match ends up holding the last matching file's name without its
// extension, and is untouched when nothing matches.
int CSysInfo::InfFileMatches(std::u16string_view name, std::u16string_view search, std::u16string& match,
                             std::u16string_view section, std::u16string_view key) const {
  return ForEachMatchingInf(name, search, section, key, [&](const std::u16string& found) {
    match = found;
    return true;
  });
}

int CSysInfo::CompareVersions(std::u16string_view reference, std::u16string_view version) {
  if (reference.empty() || version.empty()) return 0;
  CTokenList reference_parts, version_parts;
  reference_parts.Split(reference, u".");
  version_parts.Split(version, u".");
  for (int part = 0; part < 4; ++part) {
    const std::u16string* a = reference_parts.Get(part);
    const std::u16string* b = version_parts.Get(part);
    std::uint64_t old_value = a ? LeadingNumber(*a) : 0;
    std::uint64_t new_value = b ? LeadingNumber(*b) : 0;
    if (old_value < new_value) return 1;
    if (old_value > new_value) return 2;
  }
  return 3;
}
