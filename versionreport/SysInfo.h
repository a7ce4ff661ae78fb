// The report tool's system queries over the inspected installation (files, versions, the
// operating system, INF files, version comparison) and its report file.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/WindowsInstallation.h"

class CTokenList;

class CSysInfo {
 public:
  // Paths and texts are built in buffers of this many characters, their end included.
  static constexpr std::size_t kBufferChars = 260;
  // A version text slot holds this many characters, its end included.
  static constexpr std::size_t kVersionChars = 100;
  // A report fragment is formatted into this many characters, its end included.
  static constexpr std::size_t kFragmentChars = 800;

  explicit CSysInfo(const vrel::WindowsInstallation& system) : system_(system) {}
  ~CSysInfo();
  CSysInfo(const CSysInfo&) = delete;
  CSysInfo& operator=(const CSysInfo&) = delete;

  // System queries.
  int FileExists(std::u16string_view path) const;
  // block_choice 1 reads "\StringFileInfo\040904E4\FileVersion", else "...\040904B0\...".
  int GetFileVersion(std::u16string_view path, std::u16string& slot, int block_choice) const;
  int GetOsCode() const;
  int IsWow64() const;
  int GetWindowsDir(std::u16string& buffer) const;
  int FindInfFiles(std::u16string_view pattern, std::u16string_view search, CTokenList& list,
                   std::u16string_view section, std::u16string_view key) const;
  int InfFileMatches(std::u16string_view name, std::u16string_view search, std::u16string& match,
                     std::u16string_view section, std::u16string_view key) const;
  // 1 when version is newer than reference, 2 when older, 3 when equal, 0 when either is empty.
  static int CompareVersions(std::u16string_view reference, std::u16string_view version);

  // The system folder ("C:\WINDOWS\system32"); empty without an installation.
  std::u16string SystemDirectory() const { return system_.Root().SystemDirectory(); }
  const vrel::WindowsInstallation& System() const { return system_; }

  // The report file. The report is built in memory and replaces the file whole at Close,
  // so that a failed report leaves the earlier one as it was.
  int Create(std::u16string_view path);
  int Open(std::u16string_view path);
  int Write(std::u16string_view fragment);
  int Append(std::u16string_view fragment);
  // 1 when the file was written whole (or none was open), else 0.
  int Close();
  // Opens the file with the desktop's program for it; 1 when the opener started.
  int OpenWithShell(std::u16string_view path) const;

  bool IsOpen() const { return open_; }
  // True once a write or the final replacement failed since the last Create or Open.
  bool Failed() const { return failed_; }

 private:
  // Calls match for every INF file of the INF folder that the pattern names whose line of
  // key in section contains search; returns how many matched.
  template <typename Match>
  int ForEachMatchingInf(std::u16string_view pattern, std::u16string_view search, std::u16string_view section,
                         std::u16string_view key, Match match) const;
  int Start(std::u16string_view path, bool keep_content);
  void Fail();

  const vrel::WindowsInstallation& system_;
  bool open_ = false;
  bool failed_ = false;
  std::string host_path_;
  std::string content_;  // the file's bytes
  std::size_t position_ = 0;
};
