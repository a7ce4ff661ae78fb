/*
 * Finds a help file by trying a fixed sequence of folders and opens it with WinHelp. FindHelpFile
 * builds the folder list afresh on each call and returns the first regular file whose path fits in
 * kHelpPathLength. Otherwise it leaves a relative fallback path in the buffer. The Show functions
 * ignore the returned length and always pass the buffer's path to WinHelp.
 */
#include "model/HelpFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/UiService.h"

namespace {

std::string ProgramFolder() {
  char path[4096];
  // readlink on the Linux /proc/self/exe link writes no terminating zero, so length bounds the
  // string; the result is empty when the link can't be read or has no slash.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return std::string();
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string CurrentFolder() {
  char path[4096];
  return getcwd(path, sizeof(path)) ? std::string(path) : std::string();
}

// The folders searched, in order; an empty PATH entry stands for the current folder.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* setting = std::getenv("VREL_HELP_DIR"); setting && *setting) {
    folders.emplace_back(setting);
  }
  folders.push_back(ProgramFolder());
  folders.push_back(CurrentFolder());
  if (const char* path = std::getenv("PATH")) {
    const std::string list(path);
    std::size_t begin = 0;
    // The <= also reads the piece after a trailing colon, so "a:" yields "a" and then an empty
    // entry, which becomes the current folder.
    while (begin <= list.size()) {
      const std::size_t end = std::min(list.find(':', begin), list.size());
      const std::string folder = list.substr(begin, end - begin);
      folders.push_back(folder.empty() ? CurrentFolder() : folder);
      begin = end + 1;
    }
  }
  return folders;
}

bool IsRegularFile(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int CopyToBuffer(const std::string& text, char* buffer) {
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int FindHelpFile(const char* base_name, char* buffer) {
  const std::string file_name = std::string(base_name) + ".hlp";
  for (const std::string& folder : SearchFolders()) {
    // Skips folders that could not be determined, such as an unreadable program path.
    if (folder.empty()) continue;
    const std::string path = folder + "/" + file_name;
    // A path too long for the caller's buffer is passed over, not truncated.
    if (path.size() < static_cast<std::size_t>(kHelpPathLength) && IsRegularFile(path)) {
      return CopyToBuffer(path, buffer);
    }
  }
  // Not found still leaves a relative path the caller can use, but the return of 0 tells it apart
  // from a found file.
  CopyToBuffer("../" + file_name, buffer);
  return 0;
}

}  // namespace

int FindAppletHelpFile(char* buffer) { return FindHelpFile("tessraid", buffer); }

int FindConsoleHelpFile(char* buffer) { return FindHelpFile("tessole", buffer); }

void ShowAppletHelp(HWND owner, DWORD context) {
  char path[kHelpPathLength];
  FindAppletHelpFile(path);
  WinHelp(owner, path, HELP_CONTEXT, context);
}

void ShowConsoleHelp(HWND owner, DWORD context) {
  char path[kHelpPathLength];
  FindConsoleHelpFile(path);
  // The ">proc" suffix names the help window in which the console's topics open.
  WinHelp(owner, (std::string(path) + ">proc").c_str(), HELP_CONTEXT, context);
}
