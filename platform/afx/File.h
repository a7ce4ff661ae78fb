// Files: CFile (binary), CStdioFile (text lines, CR LF on write in text mode), CFileFind
// (wildcards, without case) and CFileException with causes mapped from errno.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/afx/Collections.h"

class CFileException : public CObject {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  static int CauseFromErrno(int error);
  void Set(int error, const char* file_name);

  int m_cause = none;
  long m_lOsError = 0;
  CString m_strFileName;
};

class CFile : public CObject {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  ~CFile() override { Close(); }
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual bool Open(const char* path, unsigned flags, CFileException* error = nullptr);
  void Close();
  bool IsOpen() const { return stream_ != nullptr; }
  unsigned Read(void* buffer, unsigned count);
  // Writes all bytes; false on a failed or short write.
  bool Write(const void* buffer, unsigned count);
  bool Flush();
  std::int64_t Seek(std::int64_t offset, SeekPosition from);
  std::int64_t GetLength() const;
  const CString& GetFilePath() const { return path_; }
  // True once any write failed since the file was opened.
  bool WriteFailed() const { return write_failed_; }

  static bool Remove(const char* path);
  static bool Rename(const char* from, const char* to);

 protected:
  std::FILE* stream_ = nullptr;
  CString path_;
  bool text_mode_ = false;
  bool write_failed_ = false;
};

class CStdioFile : public CFile {
 public:
  bool Open(const char* path, unsigned flags, CFileException* error = nullptr) override;
  // The next line without its line feed and a carriage return before it; false at the end.
  bool ReadString(CString& line);
  // Writes the text; in text mode each line feed is written as CR LF.
  bool WriteString(const char* text);
};

class CFileFind {
 public:
  ~CFileFind() { Close(); }
  // pattern: a folder and a file name that may hold * and ? ("dir/*.cfg"); a name without
  // a folder looks in the current folder. True when at least one entry matches.
  bool FindFile(const char* pattern = "*");
  // Moves to the next match; false when the current one is the last.
  bool FindNextFile();
  void Close();

  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  CString GetRoot() const { return folder_; }
  bool IsDirectory() const;
  bool IsDots() const;
  std::int64_t GetLength() const;

 private:
  CString folder_;
  std::vector<CString> matches_;
  int next_ = 0;
  int current_ = -1;
};
