// Version resources of PE images (drivers, programs), read from the published PE/COFF
// layout: the RT_VERSION resource (VS_VERSIONINFO) and the values of its blocks. Every
// offset and length from the file is checked against the bytes that hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vrel {

// The bytes of the image's first version resource; none when the image is not a PE
// image, has no version resource or is malformed where the resource lies.
std::optional<std::string> ExtractVersionResource(std::string_view image);

// The text value of a sub-block of a version resource, for instance
// "\StringFileInfo\040904B0\FileVersion" (block names compare without case), up to its
// first zero character; none when a block is missing or malformed.
std::optional<std::u16string> QueryVersionString(std::string_view resource, std::u16string_view sub_block);

}  // namespace vrel
