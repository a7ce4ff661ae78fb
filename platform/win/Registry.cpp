/*
 * Keeps a registry store as a text file in the Windows export format. Reads go through Lines,
 * which keeps the split lines and the refusal reason until the file's device, inode, size or
 * modification time change. Queries scan those lines: a "[key]" header opens a section, and the
 * value lines under it are matched by name, without case. Writes read the file afresh, put each
 * entry in place or append it, and replace the file whole in the encoding it was read in. A
 * refused store answers no query and is never written.
 */
#include "platform/win/Registry.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/Utf16.h"

namespace vrel {

namespace {

// The first line of an export. SetRaw puts it at the top when missing, and a UTF-16 store without
// it is refused.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
constexpr std::u16string_view kHeader16 = u"Windows Registry Editor Version 5.00";

// The lengths are compared first because strcasecmp stops at the first zero byte.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// kUtf8 is a store without a mark, including one that did not exist yet, and it is written back
// without one.
enum class Encoding { kUtf8, kUtf8WithMark, kUtf16 };

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The store's text as read: in UTF-8, the encoding it is written back in, and why it is
// refused (empty when it is not).
struct StoreText {
  std::string text;
  Encoding encoding = Encoding::kUtf8;
  std::string problem;
};

// Why the UTF-16LE bytes after a mark are no export text; empty when they are one.
std::string Utf16Problem(std::string_view bytes, const std::u16string& text) {
  // An odd trailing byte is refused before any unit is looked at.
  if (bytes.size() % 2 != 0) return "it holds an odd number of bytes";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Positions count the two-byte mark, so unit 5 is reported at byte 12.
    const std::string at = " at byte " + std::to_string(2 * i + kUtf16Mark.size());
    if (unit == 0) return "it holds a zero character" + at;
    if (unit >= 0xDC00 && unit < 0xE000) return "it holds an unpaired surrogate" + at;
    // A high surrogate must be followed by a low one; the pair is then stepped over as a whole, so
    // D83D DE00 passes and D83D 0041 does not.
    if (unit >= 0xD800 && unit < 0xDC00) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) {
        return "it holds an unpaired surrogate" + at;
      }
      ++i;
    }
  }
  // The header is checked only after every unit proved well formed.
  if (!text.starts_with(kHeader16)) {
    return std::string("it does not begin with \"") + kHeader + "\"";
  }
  return {};
}

std::string CannotBeRead(int error) {
  return "it cannot be read (" + std::generic_category().message(error) + ")";
}

// Why a store of that file type is not read; empty for a regular file.
std::string FileTypeProblem(mode_t mode) {
  if (S_ISREG(mode)) return {};
  // Any type other than a regular file, a directory or a FIFO is reported as a device.
  const char* kind = S_ISDIR(mode) ? "a directory" : S_ISFIFO(mode) ? "a FIFO" : "a device";
  return std::string("it is ") + kind + ", not a regular file";
}

// Appends what is left of an open file to bytes: why it cannot be read, empty at its end.
std::string ReadToEnd(int fd, std::string& bytes) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    // A read of 0 is the end of the file. EINTR loops back to read again, and any other error ends
    // the read with its message.
    if (got == 0) return {};
    if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
    if (got < 0 && errno != EINTR) return CannotBeRead(errno);
  }
}

// Reads the whole file into bytes: why it cannot be read whole, empty when it was read or
// does not exist. The file is opened without waiting (for a FIFO's writer, a device's line)
// and read only when it is a regular file.
std::string ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // O_NOCTTY keeps a terminal opened here from becoming the process's controlling terminal.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // A missing file yields no bytes and no problem, so it reads as an empty UTF-8 store.
  if (fd < 0) return errno == ENOENT ? std::string() : CannotBeRead(errno);
  struct stat info {};
  // The type is taken from the open descriptor, so the file checked is the file read.
  std::string problem = fstat(fd, &info) != 0 ? CannotBeRead(errno) : FileTypeProblem(info.st_mode);
  if (problem.empty()) problem = ReadToEnd(fd, bytes);
  close(fd);
  return problem;
}

// Why bytes without a byte-order mark are no export text; empty when they are one.
std::string PlainTextProblem(std::string_view bytes) {
  // For example "W\0i\0" is reported with its zero at byte 1.
  const std::size_t zero = bytes.find('\0');
  if (zero == std::string_view::npos) return {};
  return "it holds a zero byte at byte " + std::to_string(zero) +
         ", as UTF-16 text does, but does not begin with the byte-order mark of UTF-16 little-endian text";
}

// The text stays empty, so a refused store holds no lines, and SetRaw stops on the non-empty
// problem.
StoreText Refused(const std::string& path, const std::string& reason) {
  StoreText store;
  store.problem = "The registry file " + path + " cannot be used: " + reason + ".";
  return store;
}

StoreText ReadStore(const std::string& path) {
  std::string read;
  if (std::string reason = ReadWholeFile(path, read); !reason.empty()) return Refused(path, reason);
  std::string_view bytes = read;
  StoreText store;
  std::string reason;
  if (bytes.starts_with(kUtf16Mark)) {
    bytes.remove_prefix(kUtf16Mark.size());
    store.encoding = Encoding::kUtf16;
    const std::u16string text = DecodeUtf16Le(bytes, false);
    reason = Utf16Problem(bytes, text);
    if (reason.empty()) store.text = ToUtf8(text);
    if (!reason.empty()) reason = "it is marked as UTF-16 text, but " + reason;
  } else if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
    store.encoding = Encoding::kUtf8WithMark;
    // UTF-8 is accepted only when it holds no zero byte and converting it to UTF-16 and back gives
    // the same bytes.
    if (bytes.find('\0') != std::string_view::npos || ToUtf8(ToUtf16(bytes)) != bytes) {
      reason = "it is marked as UTF-8 text, but its bytes are not UTF-8 text";
    } else {
      store.text = bytes;
    }
  } else {
    reason = PlainTextProblem(bytes);
    if (reason.empty()) store.text = bytes;
  }
  // A store without a mark keeps kUtf8 and its bytes as they are.
  return reason.empty() ? store : Refused(path, reason);
}

// The lines of the store's text; a line that ends in '\' goes on in the next one, whose
// leading blanks are dropped.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  bool continued = false;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack '\n' and then ends at the end of the text.
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    // Windows exports end lines in CRLF, so the '\r' is dropped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (continued) {
      // For example `"a"=hex:01,\` followed by `  02` joins into `"a"=hex:01,02`.
      line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
      lines.back() += line;
    } else {
      lines.emplace_back(line);
    }
    // A joined line that again ends in '\' keeps going into the next line.
    continued = !lines.back().empty() && lines.back().back() == '\\';
    if (continued) lines.back().pop_back();
    // A final '\n' adds no empty line, and an empty text gives no lines, which SetRaw relies on to
    // add the header.
    start = end + 1;
  }
  return lines;
}

// The store's text in its encoding.
std::string EncodeStore(const std::string& text, Encoding encoding) {
  switch (encoding) {
    // A UTF-16 store is written with its mark again, in UTF-16LE.
    case Encoding::kUtf16: return std::string(kUtf16Mark) + EncodeUtf16Le(ToUtf16(text));
    case Encoding::kUtf8WithMark: return std::string(kUtf8Mark) + text;
    case Encoding::kUtf8: break;
  }
  return text;
}

// The bytes of "hex:" data ("41,00,42,00"); none when malformed.
std::optional<std::string> HexBytes(std::string_view text) {
  std::string bytes;
  // Any run of spaces and commas separates bytes, so "41,00 42" gives 'A', '\0', 'B', and empty
  // text gives no bytes.
  for (std::size_t i = 0; i < text.size();) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    if (i == text.size()) break;
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value, 16);
    // Base-16 from_chars stops at the "x" of "0x", which then fails to parse on the next pass.
    // More than two digits, as in "041", are refused even when the value fits a byte.
    if (error != std::errc() || value > 0xFF || end - (text.data() + i) > 2) return std::nullopt;
    bytes += static_cast<char>(value);
    i = static_cast<std::size_t>(end - text.data());
  }
  return bytes;
}

// "A\B" is below "a", but "AB" is not below "A", and a key is not below itself.
bool IsBelow(const std::string& key, const std::string& ancestor) {
  return key.size() > ancestor.size() && key[ancestor.size()] == '\\' &&
         strncasecmp(key.c_str(), ancestor.c_str(), ancestor.size()) == 0;
}

bool IsKeyLine(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string KeyOf(const std::string& line) { return line.substr(1, line.size() - 2); }

// The name of a value line ("Name"=..., or @=... for the default value, named "") and the
// position of its '=', when it is one.
std::optional<std::pair<std::string, std::size_t>> ValueNameOf(const std::string& line) {
  // The default value's '=' is at position 1.
  if (line.rfind("@=", 0) == 0) return std::make_pair(std::string(), std::size_t{1});
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < line.size(); ++i) {
    // A backslash takes the next character literally, so `"a\"b"=x` gives the name a"b with its
    // '=' at position 6.
    if (line[i] == '\\' && i + 1 < line.size()) {
      name += line[++i];
    } else if (line[i] == '"') {
      // The closing quote must be followed at once by '='; anything else means the line is no
      // value.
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
  // A key that is missing is appended at the end, after one blank line. The back() call relies on
  // SetRaw having added the header.
  if (key_line == lines.size()) {
    if (!lines.back().empty()) lines.push_back("");
    lines.push_back("[" + key + "]");
    lines.push_back(entry);
    return;
  }
  // A new value goes after the last non-blank line of its section. With [K], "a"=1, "", [L] it
  // lands at index 2, so the blank line still separates the sections.
  std::size_t insert_at = key_line + 1;
  for (std::size_t i = key_line + 1; i < lines.size() && !IsKeyLine(lines[i]); ++i) {
    if (auto value = ValueNameOf(lines[i]); value && SameName(value->first, name)) {
      // Only the first line with that name is replaced.
      lines[i] = entry;
      return;
    }
    if (!lines[i].empty()) insert_at = i + 1;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
}

void MakeParentFolders(const std::string& path) {
  // The search starts at 1 so an absolute path does not try to make "/". The last component is the
  // file itself and is not made.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    // mkdir's result is not used; a folder that already exists stays as it is.
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace

// a"b\c becomes "a\"b\\c".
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
    // A backslash is dropped and the next character kept. A backslash just before the closing
    // quote is kept as it is, so `"a\"` gives a\.
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    text += raw[i];
  }
  return text;
}

std::string Registry::DefaultPath() {
  // An empty VREL_REGISTRY counts as unset, and a missing or empty HOME falls back to /tmp.
  if (const char* path = std::getenv("VREL_REGISTRY"); path && *path) return path;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/vrel/registry.reg";
}

Registry::Registry() : path_(DefaultPath()) {}

const std::vector<std::string>& Registry::Lines() const {
  struct stat info {};
  std::optional<FileStamp> stamp;
  // When stat fails, for example for a missing file, there is no stamp and the store is read on
  // every call.
  if (stat(path_.c_str(), &info) == 0) {
    stamp = FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
  }
  // stamp_ starts empty, so the first call always reads. A replace by rename changes the inode and
  // so forces a new read.
  if (!stamp || stamp != stamp_) {
    StoreText store = ReadStore(path_);
    lines_ = SplitLines(store.text);
    problem_ = std::move(store.problem);
    stamp_ = stamp;
  }
  // The reference stays valid only until a later call reads the file again.
  return lines_;
}

std::string Registry::Problem() const {
  Lines();
  return problem_;
}

Registry::Registry(std::string path) : path_(std::move(path)) {}

std::optional<std::string> Registry::QueryRaw(const std::string& key,
                                              const std::string& name) const {
  bool in_key = false;
  // Every section with a matching header is searched, and the first matching value wins. Lines
  // before the first header are never matched.
  for (const auto& line : Lines()) {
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
  // Exactly eight digits are needed, so "dword:0000001f" gives 31 and the value cannot overflow 32
  // bits.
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
  for (const auto& line : Lines()) {
    if (IsKeyLine(line)) {
      in_key = SameName(KeyOf(line), key);
      // The list is made at the first matching header, so a key without text values gives an empty
      // list rather than none. Dword and hex values are skipped.
      if (in_key && !values) values.emplace();
      continue;
    }
    if (!in_key) continue;
    std::optional<std::pair<std::string, std::size_t>> value = ValueNameOf(line);
    if (!value) continue;
    if (auto text = UnquoteRegistryText(line.substr(value->second + 1))) values->emplace_back(value->first, *text);
  }
  return values;
}

bool Registry::KeyExists(const std::string& key) const {
  for (const auto& line : Lines()) {
    if (!IsKeyLine(line)) continue;
    const std::string name = KeyOf(line);
    if (SameName(name, key) || IsBelow(name, key)) return true;
  }
  return false;
}

std::optional<RegistryValue> Registry::QueryValue(const std::string& key, const std::string& name) const {
  std::optional<std::string> raw = QueryRaw(key, name);
  if (!raw) return std::nullopt;
  // Quoted text is tried first, then dword:, then hex. Text becomes UTF-16LE with two zero bytes
  // as its terminator.
  if (std::optional<std::string> text = UnquoteRegistryText(*raw)) {
    return RegistryValue{REG_SZ, EncodeUtf16Le(ToUtf16(*text)) + std::string(2, '\0')};
  }
  if (std::optional<DWORD> number = QueryDword(key, name)) {
    std::string bytes(4, '\0');
    // Low byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((*number >> (8 * i)) & 0xFF);
    return RegistryValue{REG_DWORD, bytes};
  }
  std::string_view rest = *raw;
  DWORD type = REG_BINARY;
  if (rest.starts_with("hex(")) {
    rest.remove_prefix(4);
    // The type inside hex( ) is base 16, so "hex(b):" gives type 11 and "hex(2):41,00,00,00" an
    // expandable text.
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), type, 16);
    if (error != std::errc() || end == rest.data() + rest.size() || *end != ')') return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
  } else if (!rest.starts_with("hex")) {
    return std::nullopt;
  } else {
    rest.remove_prefix(3);
  }
  if (!rest.starts_with(":")) return std::nullopt;
  std::optional<std::string> bytes = HexBytes(rest.substr(1));
  if (!bytes) return std::nullopt;
  return RegistryValue{type, std::move(*bytes)};
}

bool Registry::SetString(const std::string& key, const std::string& name,
                         const std::string& value) {
  return SetStrings({{key, name, value}});
}

bool Registry::SetStrings(const std::vector<RegistryString>& values) {
  std::vector<RawEntry> entries;
  for (const RegistryString& value : values) {
    // Unchanged values are left out. When none changed nothing is written and the result is true.
    if (QueryString(value.key, value.name) != value.value) {
      entries.push_back({value.key, value.name, QuoteRegistryText(value.value)});
    }
  }
  return entries.empty() || SetRaw(entries);
}

bool Registry::SetDword(const std::string& key, const std::string& name, DWORD value) {
  char raw[16];
  // Eight lowercase digits: 42 becomes "dword:0000002a", which fits in 16 chars with its zero.
  std::snprintf(raw, sizeof raw, "dword:%08x", value);
  return SetRaw({{key, name, raw}});
}

bool Registry::SetRaw(const std::vector<RawEntry>& entries) {
  // The file is read afresh rather than through the cache, so the write starts from its current
  // bytes. A refused store is never written.
  const StoreText store = ReadStore(path_);
  if (!store.problem.empty()) return false;
  std::vector<std::string> lines = SplitLines(store.text);
  if (lines.empty() || lines.front() != kHeader) lines.insert(lines.begin(), {kHeader, ""});
  for (const RawEntry& entry : entries) {
    // An empty name is written as @; any other name is quoted with its quotes and backslashes
    // escaped.
    const std::string name = entry.name.empty() ? "@" : QuoteRegistryText(entry.name);
    PlaceEntry(lines, entry.key, entry.name, name + "=" + entry.raw);
  }
  std::string file;
  // LinkedFile gives the path that is actually written, and a nonzero result ends the write with
  // false.
  if (LinkedFile(path_, file) != 0) return false;
  MakeParentFolders(file);
  std::string text;
  // Every line, the last included, ends in CRLF.
  for (const auto& line : lines) text += line + "\r\n";
  return ReplaceFileContents(file, EncodeStore(text, store.encoding)) == 0;
}

}  // namespace vrel
