/*
 * Finds a portable executable's version resource and reads strings out of it.
 * ExtractVersionResource reads the headers for the section table and the resource directory's
 * relative address, then maps that address to a file offset. It walks the three resource levels
 * (version type, first name, first language) to a data entry and copies the bytes that entry
 * points at. QueryVersionString walks that resource's nested blocks along a backslash-separated
 * path. Every read goes through Bytes, so a truncated or malformed image yields none instead of
 * reading past its end.
 */
#include "platform/win/PeVersion.h"

#include <cstdint>
#include <vector>

#include "platform/win/Utf16.h"

namespace vrel {

namespace {

constexpr std::uint32_t kResourceVersion = 16;  // RT_VERSION
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;

// Little-endian reads that fail outside the bytes.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  bool Has(std::size_t offset, std::size_t length) const {
    // The subtraction keeps a large offset plus length from wrapping: Has(size, 0) holds, and
    // Has(size, 1) does not.
    return offset <= data_.size() && length <= data_.size() - offset;
  }
  std::optional<std::uint16_t> U16(std::size_t offset) const {
    if (!Has(offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(Byte(offset) | (Byte(offset + 1) << 8));
  }
  std::optional<std::uint32_t> U32(std::size_t offset) const {
    if (!Has(offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(Byte(offset) | (Byte(offset + 1) << 8) | (Byte(offset + 2) << 16) |
                                      (static_cast<std::uint32_t>(Byte(offset + 3)) << 24));
  }
  std::string_view Range(std::size_t offset, std::size_t length) const { return data_.substr(offset, length); }

 private:
  unsigned Byte(std::size_t offset) const { return static_cast<unsigned char>(data_[offset]); }
  std::string_view data_;
};

struct Section {
  std::uint32_t address;
  std::uint32_t virtual_size;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;
};

// The file offset and the bytes up to the end of the section's data for a relative
// virtual address; none when no section's data holds it.
struct Mapped {
  std::size_t offset;
  std::size_t available;
};

std::optional<Mapped> MapAddress(const Bytes& image, const std::vector<Section>& sections, std::uint32_t rva) {
  for (const Section& section : sections) {
    if (rva < section.address) continue;
    std::uint64_t into = rva - section.address;
    // Only raw data counts, so an address in a section's part past raw_size is not mapped. The
    // first section holding rva decides, even when its data lies past the file end.
    if (into >= section.raw_size) continue;
    std::uint64_t offset = static_cast<std::uint64_t>(section.raw_offset) + into;
    if (offset >= image.Size()) return std::nullopt;
    // Example: address 0x3000, raw_offset 0x1000, raw_size 0x800 and rva 0x3100 give offset 0x1100
    // and at most 0x700 bytes, fewer when the file ends sooner.
    std::uint64_t available = std::min<std::uint64_t>(section.raw_size - into, image.Size() - offset);
    return Mapped{static_cast<std::size_t>(offset), static_cast<std::size_t>(available)};
  }
  return std::nullopt;
}

struct Headers {
  std::vector<Section> sections;
  std::uint32_t resource_rva = 0;
};

std::optional<Headers> ReadHeaders(const Bytes& image) {
  // 0x3C holds the offset of the PE signature; 24 bytes cover the signature and the 20-byte file
  // header.
  if (!image.Has(0, 0x40) || image.Range(0, 2) != "MZ") return std::nullopt;
  std::optional<std::uint32_t> pe = image.U32(0x3C);
  if (!pe || !image.Has(*pe, 24) || image.Range(*pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  const std::size_t coff = *pe + 4;
  std::optional<std::uint16_t> section_count = image.U16(coff + 2);
  std::optional<std::uint16_t> optional_size = image.U16(coff + 16);
  // In the file header, +2 holds the section count and +16 the optional header's size.
  const std::size_t optional = coff + 20;
  std::optional<std::uint16_t> magic = image.U16(optional);
  if (!section_count || !optional_size || !magic) return std::nullopt;
  std::size_t directories;
  // PE32 (0x10B) and PE32+ (0x20B) place the data directories 96 and 112 bytes into the optional
  // header, with the directory count in the four bytes before them.
  if (*magic == 0x10B) {
    directories = 96;
  } else if (*magic == 0x20B) {
    directories = 112;
  } else {
    return std::nullopt;
  }
  std::optional<std::uint32_t> directory_count = image.U32(optional + directories - 4);
  // Each directory takes 8 bytes and resources are directory 2, so three must exist within the
  // optional header.
  const std::size_t resource_entry = directories + 2 * 8;
  if (!directory_count || *directory_count < 3 || resource_entry + 8 > *optional_size) return std::nullopt;
  Headers headers;
  std::optional<std::uint32_t> resource_rva = image.U32(optional + resource_entry);
  if (!resource_rva || *resource_rva == 0) return std::nullopt;
  headers.resource_rva = *resource_rva;
  const std::size_t table = optional + *optional_size;
  // The section table follows the optional header; checking it whole makes the unchecked reads
  // below valid.
  if (!image.Has(table, static_cast<std::size_t>(*section_count) * kSectionHeaderSize)) return std::nullopt;
  for (std::size_t i = 0; i < *section_count; ++i) {
    const std::size_t at = table + i * kSectionHeaderSize;
    // Each 40-byte header holds the virtual size at +8, the address at +12, the raw size at +16
    // and the raw offset at +20.
    headers.sections.push_back({*image.U32(at + 12), *image.U32(at + 8), *image.U32(at + 16), *image.U32(at + 20)});
  }
  return headers;
}

// One entry of a resource directory: the entry that names id, or the first when id is none.
std::optional<std::uint32_t> DirectoryEntry(const Bytes& resources, std::size_t directory,
                                            std::optional<std::uint32_t> id) {
  // The 16-byte header ends with the counts of named and numbered entries. Named entries come
  // first, so an id is sought only among the numbered ones. Each 8-byte entry holds the name or
  // id, then the offset it leads to.
  std::optional<std::uint16_t> named = resources.U16(directory + 12);
  std::optional<std::uint16_t> numbered = resources.U16(directory + 14);
  if (!named || !numbered) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(*named) + *numbered;
  if (!resources.Has(directory + kDirectoryHeaderSize, count * kDirectoryEntrySize)) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + kDirectoryHeaderSize + i * kDirectoryEntrySize;
    if (!id || (i >= *named && *resources.U32(entry) == *id)) return *resources.U32(entry + 4);
  }
  return std::nullopt;
}

std::optional<std::size_t> Subdirectory(std::optional<std::uint32_t> entry) {
  // The high bit marks an offset to a further directory; without it the entry leads to a data
  // entry.
  if (!entry || !(*entry & kSubdirectoryFlag)) return std::nullopt;
  return *entry & ~kSubdirectoryFlag;
}

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// One block of a version resource: wLength, wValueLength, wType, key, value, children.
struct Block {
  std::u16string key;
  std::size_t value = 0;
  std::size_t value_bytes = 0;
  std::size_t children = 0;
  std::size_t end = 0;
};

std::optional<Block> ReadBlock(const Bytes& data, std::size_t at, std::size_t limit) {
  std::optional<std::uint16_t> length = data.U16(at);
  std::optional<std::uint16_t> value_length = data.U16(at + 2);
  std::optional<std::uint16_t> type = data.U16(at + 4);
  // wLength covers the whole block with its children, so it must hold the three 16-bit header
  // fields and end within limit.
  if (!length || !value_length || !type || *length < 6 || at + *length > limit) return std::nullopt;
  Block block;
  block.end = at + *length;
  std::size_t cursor = at + 6;
  for (;;) {
    // A key whose terminating 0 is missing inside the block is rejected.
    if (cursor + 2 > block.end) return std::nullopt;
    char16_t c = static_cast<char16_t>(*data.U16(cursor));
    cursor += 2;
    if (c == 0) break;
    block.key += c;
  }
  block.value = std::min(Align4(cursor), block.end);
  // wType 1 marks text, whose length counts 16-bit units. Example: a block at 0 with key
  // VS_VERSION_INFO has its 15 characters and 0 end at 38, so value starts at 40; a binary value
  // of 52 bytes puts children at 92.
  const std::size_t declared = *type == 1 ? std::size_t{*value_length} * 2 : *value_length;
  block.value_bytes = std::min(declared, block.end - block.value);
  block.children = std::min(Align4(block.value + block.value_bytes), block.end);
  return block;
}

std::optional<Block> FindChild(const Bytes& data, const Block& parent, std::u16string_view key) {
  for (std::size_t at = parent.children; at + 6 <= parent.end;) {
    std::optional<Block> child = ReadBlock(data, at, parent.end);
    // An unreadable child ends the search, since later siblings cannot be located past it.
    if (!child) return std::nullopt;
    if (EqualNoCase(child->key, key)) return child;
    at = Align4(child->end);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ExtractVersionResource(std::string_view image_bytes) {
  const Bytes image(image_bytes);
  std::optional<Headers> headers = ReadHeaders(image);
  if (!headers) return std::nullopt;
  std::optional<Mapped> root = MapAddress(image, headers->sections, headers->resource_rva);
  if (!root) return std::nullopt;
  const Bytes resources(image.Range(root->offset, root->available));
  std::optional<std::size_t> names = Subdirectory(DirectoryEntry(resources, 0, kResourceVersion));
  std::optional<std::size_t> languages = names ? Subdirectory(DirectoryEntry(resources, *names, std::nullopt)) : std::nullopt;
  std::optional<std::uint32_t> data_entry = languages ? DirectoryEntry(resources, *languages, std::nullopt) : std::nullopt;
  // The entry must lead to a data entry, not a directory, and its 16 bytes must be present. Its
  // first field is an address in the image, so it is mapped through the sections again.
  if (!data_entry || (*data_entry & kSubdirectoryFlag) || !resources.Has(*data_entry, kDataEntrySize)) return std::nullopt;
  std::optional<Mapped> data = MapAddress(image, headers->sections, *resources.U32(*data_entry));
  const std::uint32_t size = *resources.U32(*data_entry + 4);
  if (!data || size > data->available) return std::nullopt;
  return std::string(image.Range(data->offset, size));
}

std::optional<std::u16string> QueryVersionString(std::string_view resource, std::u16string_view sub_block) {
  const Bytes data(resource);
  std::optional<Block> block = ReadBlock(data, 0, data.Size());
  for (std::size_t start = 0; block && start < sub_block.size();) {
    std::size_t end = sub_block.find(u'\\', start);
    if (end == std::u16string_view::npos) end = sub_block.size();
    // Empty path parts are skipped, so a leading, doubled or trailing '\' changes nothing, and an
    // empty path returns the root block's value.
    if (end > start) block = FindChild(data, *block, sub_block.substr(start, end - start));
    start = end + 1;
  }
  if (!block) return std::nullopt;
  return DecodeUtf16Le(resource.substr(block->value, block->value_bytes), true);
}

}  // namespace vrel
