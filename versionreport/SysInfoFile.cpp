// The report file part of CSysInfo.
#include "platform/win/DesktopOpener.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/Utf16.h"
#include "versionreport/SysInfo.h"

namespace {

constexpr std::size_t kMaxReportBytes = 64u << 20;

}  // namespace

// Any open report is written out by Close first. The path must fit the buffer, map to a host path
// and not be a folder. Open also loads an existing file's bytes, and a failed read marks the start
// as failed.
int CSysInfo::Start(std::u16string_view path, bool keep_content) {
  Close();
  failed_ = false;
  content_.clear();
  position_ = 0;
  const vrel::SystemRoot& root = system_.Root();
  std::optional<std::string> host = path.size() < kBufferChars ? root.Place(path) : std::nullopt;
  if (!host || root.IsFolder(path)) {
    failed_ = true;
    return 0;
  }
  if (keep_content && root.IsFile(path)) {
    std::optional<std::string> existing = root.ReadFile(path, kMaxReportBytes);
    if (!existing) {
      failed_ = true;
      return 0;
    }
    content_ = std::move(*existing);
  }
  host_path_ = std::move(*host);
  open_ = true;
  return 1;
}

int CSysInfo::Create(std::u16string_view path) { return Start(path, false); }

int CSysInfo::Open(std::u16string_view path) { return Start(path, true); }

void CSysInfo::Fail() {
  open_ = false;
  failed_ = true;
  content_.clear();
}

// A fragment is cut to 799 characters and encoded as UTF-16LE; its bytes overwrite content from
// position_ onward and extend it past the end. Passing the size limit drops all content and closes
// without writing, so the file on disk stays as it was.
int CSysInfo::Write(std::u16string_view fragment) {
  if (!open_) return 0;
  const std::string bytes = vrel::EncodeUtf16Le(fragment.substr(0, kFragmentChars - 1));
  if (content_.size() + bytes.size() > kMaxReportBytes) {
    Fail();
    return 0;
  }
  content_.replace(position_, std::min(bytes.size(), content_.size() - position_), bytes);
  position_ += bytes.size();
  return 1;
}

int CSysInfo::Append(std::u16string_view fragment) {
  if (!open_) return 0;
  position_ = content_.size();
  return Write(fragment);
}

int CSysInfo::Close() {
  if (!open_) return 1;
  open_ = false;
  const bool written = vrel::ReplaceFileContents(host_path_, content_) == 0;
  content_.clear();
  if (!written) failed_ = true;
  return written ? 1 : 0;
}

int CSysInfo::OpenWithShell(std::u16string_view path) const {
  std::optional<std::string> host = system_.Root().Find(path);
  return host && vrel::OpenWithDesktop(*host) == 0 ? 1 : 0;
}
