// The software file of a code load: its path as a file edit names it, its size, which tells
// a patch from an image, and the
// lines of a patch, read whole before the first one is sent: each without its line end,
// none longer than a patch line may be or holding a control character.
#pragma once

#include <cstdint>
#include <vector>

#include "codeload/CodeLoadLog.h"
#include "platform/afx/CString.h"
#include "platform/afx/File.h"

// A software file under this size is a patch.
constexpr std::int64_t kPatchLimit = 10000;
// Lines of a patch file, without their line end.
constexpr int kMaxPatchLine = 1023;
// The longest path taken from a file edit.
constexpr int kMaxLoadPath = 1023;

// The path a file edit's text names: its first line, at most kMaxLoadPath characters.
CString LoadPathOf(const CString& edit_text);

// The size of a regular file, -1 for anything else (only a regular file with something in
// it can be a software image or patch).
std::int64_t RegularFileSize(const char* path);

// Reads the file from its start into lines; false, with the reason logged, when a line is
// too long or holds a control character, so that nothing of the patch is sent.
bool ReadPatchLines(CFile& file, CCodeLoadLog& log, std::vector<CString>& lines);
