/*
 * Builds a minimal PE image in memory whose only section holds a resource tree leading to one
 * version-information resource. VersionInfo nests Block calls: each string becomes a block, each
 * StringTable a block holding those, and the tables sit under a StringFileInfo block inside the
 * root block, whose value is the fixed file info. WritePeImage places that blob after a fixed
 * resource directory, writes the headers into the first 0x200 bytes and records where each part
 * lies in the returned PeImage. DriverImage chains both for a single string table.
 */
#include "sim/winroot/PeWriter.h"

#include <cstdint>

#include "platform/win/Utf16.h"

namespace vrel::sim {

namespace {

constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::size_t kFileAlignment = 0x200;

// Little-endian: Put32(out, 0, 0x12345678) stores 78 56 34 12. The caller must have sized out
// already, since nothing is appended.
void Put16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

// Rounds up to a multiple of 4 with zeros: a size of 38 becomes 40, and 40 stays 40.
void Pad4(std::string& out) { out.resize((out.size() + 3) & ~std::size_t{3}, '\0'); }

// One version block: header, key, value and children, each child aligned to 4.
std::string Block(const std::u16string& key, const std::string& value, std::uint16_t value_length, bool text,
                  const std::vector<std::string>& children) {
  // The six header bytes stay zero until the end, because the length must include the key, the
  // value and every child.
  std::string block(6, '\0');
  // A key of 15 characters takes 6 + 30 + 2 = 38 bytes, padded to 40 before the value.
  block += EncodeUtf16Le(key) + std::string(2, '\0');
  Pad4(block);
  block += value;
  for (const std::string& child : children) {
    Pad4(block);
    block += child;
  }
  // The length excludes any padding after the last child; the parent's Pad4 adds that before the
  // next sibling.
  Put16(block, 0, static_cast<std::uint32_t>(block.size()));
  Put16(block, 2, value_length);
  Put16(block, 4, text ? 1 : 0);
  return block;
}

std::string FixedFileInfo() {
  std::string info(52, '\0');
  Put32(info, 0, 0xFEEF04BD);
  Put32(info, 4, 0x00010000);
  return info;
}

}  // namespace

std::string VersionInfo(const std::vector<StringTable>& tables) {
  std::vector<std::string> string_tables;
  for (const StringTable& table : tables) {
    std::vector<std::string> strings;
    for (const auto& [key, value] : table.strings) {
      // For strings the value length counts UTF-16 units including the terminator, while the
      // root's counts the bytes of the fixed info.
      strings.push_back(Block(key, EncodeUtf16Le(value) + std::string(2, '\0'),
                              static_cast<std::uint16_t>(value.size() + 1), true, {}));
    }
    string_tables.push_back(Block(table.language, "", 0, true, strings));
  }
  const std::string fixed = FixedFileInfo();
  return Block(u"VS_VERSION_INFO", fixed, static_cast<std::uint16_t>(fixed.size()), false,
               {Block(u"StringFileInfo", "", 0, true, string_tables)});
}

PeImage WritePeImage(const std::string& version_info) {
  PeImage image;
  // The resource section: three directories of one entry each, the data entry, the data.
  std::string section(0x58, '\0');
  Put16(section, 0x0E, 1);
  Put32(section, 0x10, 16);
  Put32(section, 0x14, 0x80000000u | 0x18);
  Put16(section, 0x18 + 0x0E, 1);
  Put32(section, 0x28, 1);
  Put32(section, 0x2C, 0x80000000u | 0x30);
  Put16(section, 0x30 + 0x0E, 1);
  Put32(section, 0x40, 0x409);
  Put32(section, 0x44, 0x48);
  // The data entry holds an address relative to the image, not to the section, so the section's
  // RVA is added to the data's offset of 0x58.
  Put32(section, 0x48, kSectionRva + 0x58);
  Put32(section, 0x4C, static_cast<std::uint32_t>(version_info.size()));
  section += version_info;
  // Rounded up to the file alignment: 0x58 plus 0x300 bytes of version info is 0x358, which
  // becomes 0x400.
  const std::size_t raw_size = (section.size() + kFileAlignment - 1) / kFileAlignment * kFileAlignment;

  std::string& out = image.bytes;
  // The first 0x200 bytes hold every header; the section starts right after them, so 0x200 serves
  // both as the raw data offset and as resource_directory.
  out.assign(kFileAlignment, '\0');
  out[0] = 'M';
  out[1] = 'Z';
  image.pe_header = 0x40;
  Put32(out, 0x3C, 0x40);
  out.replace(0x40, 4, std::string("PE\0\0", 4));
  const std::size_t coff = 0x44;
  Put16(out, coff, 0x14C);
  Put16(out, coff + 2, 1);
  Put16(out, coff + 16, 224);
  Put16(out, coff + 18, 0x0102);
  const std::size_t optional = coff + 20;
  Put16(out, optional, 0x10B);
  Put32(out, optional + 28, 0x10000);
  Put32(out, optional + 32, 0x1000);
  Put32(out, optional + 36, static_cast<std::uint32_t>(kFileAlignment));
  // The image size is the section's RVA plus its rounded size, for example 0x1000 + 0x400 =
  // 0x1400.
  Put32(out, optional + 56, static_cast<std::uint32_t>(kSectionRva + raw_size));
  Put32(out, optional + 60, static_cast<std::uint32_t>(kFileAlignment));
  Put16(out, optional + 68, 1);
  Put32(out, optional + 92, 16);
  Put32(out, optional + 96 + 2 * 8, kSectionRva);
  Put32(out, optional + 96 + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()));
  // The section header follows the 224-byte optional header whose size was written above.
  image.section_header = optional + 224;
  const std::size_t header = image.section_header;
  out.replace(header, 5, ".rsrc");
  Put32(out, header + 8, static_cast<std::uint32_t>(section.size()));
  Put32(out, header + 12, kSectionRva);
  Put32(out, header + 16, static_cast<std::uint32_t>(raw_size));
  Put32(out, header + 20, static_cast<std::uint32_t>(kFileAlignment));
  Put32(out, header + 36, 0x40000040);
  image.resource_directory = kFileAlignment;
  image.data_entry = kFileAlignment + 0x48;
  image.version_info = kFileAlignment + 0x58;
  // The section is zero-padded to its raw size, so the file ends on an alignment boundary.
  section.resize(raw_size, '\0');
  out += section;
  return image;
}

std::string DriverImage(const std::u16string& version, const std::u16string& language) {
  return WritePeImage(VersionInfo({{language, {{u"CompanyName", u"Yarp Dravelin"}, {u"FileVersion", version}}}})).bytes;
}

}  // namespace vrel::sim
