// Hands a file to the desktop's viewer for its type, as the shell's "open" verb does: the
// program in the setting VREL_DESKTOP_OPENER, else xdg-open, started without a shell with the
// file's absolute path as its one argument. It waits for the opener, which returns at once,
// but not for the viewer.
#pragma once

#include <cerrno>
#include <string>

namespace vrel {

// The result for an opener that ended with a failure (no viewer for the type, no desktop).
inline constexpr int kOpenerFailed = EIO;

// 0 when the viewer was started; kOpenerFailed when the opener said it could not; otherwise
// errno's code (ENOENT for a missing file or opener).
int OpenWithDesktop(const std::string& path);

}  // namespace vrel
