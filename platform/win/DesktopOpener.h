// Hands a file to the desktop's viewer for its type, as the shell's "open" verb does: the
// program in the setting VREL_DESKTOP_OPENER, else xdg-open, started without a shell with the
// file's absolute path as its one argument. It does not wait for the viewer.
#pragma once

#include <string>

namespace vrel {

// 0 when the viewer was started; otherwise errno's code (ENOENT for a missing file).
int OpenWithDesktop(const std::string& path);

}  // namespace vrel
