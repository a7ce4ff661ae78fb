// Replaces a file's whole contents so that a reader sees either the old file or the new one:
// the text goes to a uniquely named temporary file beside the target (with the target's mode,
// or the mode a new file gets), is synced, and is renamed into place. A path that is a
// symbolic link is written through: the file at the end of its chain is the target, and the
// links stay.
#pragma once

#include <string>
#include <string_view>

namespace vrel {

// 0 on success; otherwise errno's code, with the old file left whole and no temporary file.
int ReplaceFileContents(const std::string& path, std::string_view contents);

// The file that path names at the end of its chain of symbolic links, each relative target
// taken from its link's folder; path itself when it is no link, and a dangling link's target
// as it stands. 0 on success; ELOOP for a chain of more than 40 links (a loop), or errno's
// code when a link cannot be read.
int LinkedFile(const std::string& path, std::string& file);

}  // namespace vrel
