/*
 * Helpers for code load input: patch file lines, each checked before any is kept, a load path
 * taken from edit text, and the size of a regular file.
 */
#include "codeload/LoadFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>

bool ReadPatchLines(CFile& file, CCodeLoadLog& log, std::vector<CString>& lines) {
  lines.clear();
  // A negative length becomes an empty buffer; the size is then cut to what Read actually
  // returned.
  std::string content(static_cast<std::size_t>(std::max<std::int64_t>(file.GetLength(), 0)), '\0');
  file.Seek(0, CFile::begin);
  content.resize(file.Read(content.data(), static_cast<unsigned>(content.size())));
  std::string_view rest(content);
  int number = 0;
  while (!rest.empty()) {
    ++number;
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without '\n' is still taken, and a final '\n' adds no empty line because the
    // loop ends once rest is empty.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The CR of a CR LF end is removed before the control check, so such files pass.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool control = false;
    for (const char c : line) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    // One bad line refuses the whole file and leaves lines empty.
    if (control || line.size() > static_cast<std::size_t>(kMaxPatchLine)) {
      CString refusal;
      refusal.Format("Error: line %d of the patch file %s; nothing was sent\r\n", number,
                     control ? "holds a control character" : "is longer than 1023 characters");
      log.Append(refusal);
      lines.clear();
      return false;
    }
    lines.emplace_back(line);
  }
  return true;
}

CString LoadPathOf(const CString& edit_text) {
  const int line_end = edit_text.FindOneOf("\r\n");
  // Keeps only the first line of the edit text, then at most kMaxLoadPath characters of it.
  return (line_end >= 0 ? edit_text.Left(line_end) : edit_text).Left(kMaxLoadPath);
}

std::int64_t RegularFileSize(const char* path) {
  struct stat status {};
  // -1 when stat fails or the path is not a regular file, such as a directory.
  if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return status.st_size;
}
