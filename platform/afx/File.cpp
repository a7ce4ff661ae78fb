/*
 * Wraps stdio and POSIX calls behind the framework's file classes. CFile::Open turns the access,
 * create and no-truncate flags into an fopen mode, and reports failures through CFileException's
 * errno mapping. CStdioFile reuses that open and only then sets text mode, which its line reading
 * and writing consult. Write, Flush and Close latch write_failed_ so a caller can check once at
 * the end. CFileFind reads the whole folder in FindFile, and FindNextFile must be called before
 * the name getters return anything, since current_ starts at -1.
 */
#include "platform/afx/File.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

int CFileException::CauseFromErrno(int error) {
  switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return genericException;
  }
}

void CFileException::Set(int error, const char* file_name) {
  m_cause = CauseFromErrno(error);
  m_lOsError = error;
  m_strFileName = file_name;
}

bool CFile::Open(const char* path, unsigned flags, CFileException* error) {
  Close();
  // The low two bits hold the access mode; share and type flags do not affect the fopen mode.
  const unsigned access = flags & 0x3;
  const bool create = flags & modeCreate;
  const bool keep = flags & modeNoTruncate;
  const char* mode = "rb";
  if (access == modeWrite || access == modeReadWrite) {
    // Create without no-truncate empties the file: "wb" for write only, "w+b" when reading too.
    if (create && !keep) {
      mode = access == modeWrite ? "wb" : "w+b";
    } else {
      // Open an existing file for writing, creating it only when asked to.
      struct stat info{};
      // With modeCreate|modeNoTruncate, a missing file is created with "w+b". Without modeCreate,
      // "r+b" fails on a missing file and Open returns false.
      if (create && stat(path, &info) != 0) {
        mode = "w+b";
      } else {
        mode = "r+b";
      }
    }
  }
  stream_ = std::fopen(path, mode);
  if (!stream_) {
    // errno still holds fopen's error here because no other call runs in between.
    if (error) error->Set(errno, path);
    return false;
  }
  // A no-truncate open for writing is positioned at the end, so writes add to the existing
  // content.
  if (keep && (access != modeRead)) std::fseek(stream_, 0, SEEK_END);
  path_ = path;
  // Both flags are reset on each open, so a reused object does not carry the previous file's text
  // mode or write failure.
  text_mode_ = false;
  write_failed_ = false;
  return true;
}

void CFile::Close() {
  if (stream_) {
    // A failed fclose can mean buffered data never reached the file, so it counts as a write
    // failure.
    if (std::fclose(stream_) != 0) write_failed_ = true;
    stream_ = nullptr;
  }
}

unsigned CFile::Read(void* buffer, unsigned count) {
  return stream_ ? static_cast<unsigned>(std::fread(buffer, 1, count, stream_)) : 0;
}

bool CFile::Write(const void* buffer, unsigned count) {
  const bool written = stream_ && std::fwrite(buffer, 1, count, stream_) == count;
  if (!written) write_failed_ = true;
  return written;
}

bool CFile::Flush() {
  const bool flushed = stream_ && std::fflush(stream_) == 0;
  if (!flushed) write_failed_ = true;
  return flushed;
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
  if (!stream_ || fseeko(stream_, offset, from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END) != 0) {
    return -1;
  }
  return ftello(stream_);
}

std::int64_t CFile::GetLength() const {
  struct stat info{};
  // fstat reports the size known to the system, which excludes bytes still waiting in the stdio
  // buffer.
  if (!stream_ || fstat(fileno(stream_), &info) != 0) return 0;
  return info.st_size;
}

bool CFile::Remove(const char* path) { return std::remove(path) == 0; }

bool CFile::Rename(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool CStdioFile::Open(const char* path, unsigned flags, CFileException* error) {
  if (!CFile::Open(path, flags, error)) return false;
  text_mode_ = !(flags & typeBinary);
  return true;
}

bool CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (!stream_) return false;
  int c = std::fgetc(stream_);
  // A line is returned only when at least one character can be read. For content "a\n" the first
  // call gives "a" and the second returns false.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(stream_)) line.AppendChar(static_cast<char>(c));
  // Only one trailing CR is removed, so CR LF files read the same as LF files.
  if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\r') line.Delete(line.GetLength() - 1);
  return true;
}

bool CStdioFile::WriteString(const char* text) {
  if (!text) return true;
  if (!text_mode_) return Write(text, static_cast<unsigned>(std::char_traits<char>::length(text)));
  for (const char* p = text; *p; ++p) {
    // In text mode "a\nb" is written as a, CR, LF, b, one byte per Write call; any failed byte
    // stops the write.
    if (*p == '\n' && !Write("\r", 1)) return false;
    if (!Write(p, 1)) return false;
  }
  return true;
}

bool CFileFind::FindFile(const char* pattern) {
  Close();
  // A null pattern matches every entry in the current folder.
  const CString whole = pattern ? pattern : "*";
  const int slash = whole.ReverseFind('/');
  folder_ = slash >= 0 ? whole.Left(slash) : CString(".");
  // A pattern like "/x*" has its slash at index 0, so the folder becomes the root rather than an
  // empty string.
  if (slash == 0) folder_ = "/";
  const CString name_pattern = slash >= 0 ? whole.Mid(slash + 1) : whole;
  DIR* dir = opendir(folder_);
  if (!dir) return false;
  while (dirent* entry = readdir(dir)) {
    // FNM_CASEFOLD makes "*.CFG" match "a.cfg". The "." and ".." entries are kept when they match,
    // and IsDots lets callers skip them.
    if (fnmatch(name_pattern, entry->d_name, FNM_CASEFOLD) == 0) matches_.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(matches_.begin(), matches_.end());
  return !matches_.empty();
}

bool CFileFind::FindNextFile() {
  if (next_ >= static_cast<int>(matches_.size())) return false;
  // With three matches, successive calls return true, true, false, leaving current_ on the last
  // match; later calls return false without moving.
  current_ = next_++;
  return next_ < static_cast<int>(matches_.size());
}

void CFileFind::Close() {
  matches_.clear();
  next_ = 0;
  current_ = -1;
}

CString CFileFind::GetFileName() const {
  return current_ >= 0 ? matches_[static_cast<std::size_t>(current_)] : CString();
}

CString CFileFind::GetFilePath() const {
  if (current_ < 0) return CString();
  // The root folder avoids a double slash: "/" and "x" give "/x".
  return folder_ == "/" ? "/" + GetFileName() : folder_ + "/" + GetFileName();
}

CString CFileFind::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // The test dot > 0 keeps a leading-dot name such as ".profile" whole.
  return dot > 0 ? name.Left(dot) : name;
}

bool CFileFind::IsDirectory() const {
  struct stat info{};
  // The path is checked with stat on every call, so the answer reflects the file now rather than
  // at FindFile time.
  return current_ >= 0 && stat(GetFilePath(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CFileFind::IsDots() const {
  const CString name = GetFileName();
  return name == "." || name == "..";
}

std::int64_t CFileFind::GetLength() const {
  struct stat info{};
  return current_ >= 0 && stat(GetFilePath(), &info) == 0 ? info.st_size : 0;
}
