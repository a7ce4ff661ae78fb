// Replaces a file's whole contents so that a reader sees either the old file or the new one:
// the text goes to a uniquely named temporary file beside the target (with the target's mode,
// or the mode a new file gets), is synced, and is renamed into place.
#pragma once

#include <string>
#include <string_view>

namespace vrel {

// 0 on success; otherwise errno's code, with the old file left whole and no temporary file.
int ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace vrel
