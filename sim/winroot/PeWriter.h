// A small writer of PE images with a version resource, for fixtures: a PE32 image with one
// resource section that holds RT_VERSION (VS_VERSIONINFO with its fixed part and string
// tables). The offsets of its parts let a test break them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vrel::sim {

struct StringTable {
  std::u16string language;  // "040904B0"
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

// The bytes of VS_VERSIONINFO with these string tables.
std::string VersionInfo(const std::vector<StringTable>& tables);

struct PeImage {
  std::string bytes;
  std::size_t pe_header = 0;          // "PE\0\0"
  std::size_t section_header = 0;     // the resource section's header
  std::size_t resource_directory = 0; // the root resource directory
  std::size_t data_entry = 0;         // IMAGE_RESOURCE_DATA_ENTRY of the version resource
  std::size_t version_info = 0;       // VS_VERSIONINFO
};

PeImage WritePeImage(const std::string& version_info);

// A driver image whose FileVersion under language is version.
std::string DriverImage(const std::u16string& version, const std::u16string& language = u"040904B0");

}  // namespace vrel::sim
