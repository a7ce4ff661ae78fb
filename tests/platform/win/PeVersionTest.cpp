/*
 * Tests that ExtractVersionResource finds the version resource inside a PE image, and that
 * QueryVersionString reads one string from it by a backslash path. FileVersionOf chains the two
 * steps. Images come from the simulated PeWriter, which reports where it put each header. That
 * lets a test overwrite a single field with Put16 or Put32. Every truncated or corrupted image
 * must then give no value instead of a read outside the buffer. Only an oversized section size is
 * tolerated, by reading up to the end of the file.
 */
#include "platform/win/PeVersion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "sim/winroot/PeWriter.h"

namespace {

using vrel::ExtractVersionResource;
using vrel::QueryVersionString;
using vrel::sim::PeImage;
using vrel::sim::StringTable;

// The query walks StringFileInfo, then the table key, then the string name.
constexpr std::u16string_view kFileVersion = u"\\StringFileInfo\\040904B0\\FileVersion";

// Writes value little-endian, so 0x12345678 becomes the bytes 78 56 34 12. The caller must keep at
// + 3 inside bytes, because operator[] does no bounds check.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// Gives nullopt when either the resource or the string in it is missing.
std::optional<std::u16string> FileVersionOf(const std::string& image) {
  std::optional<std::string> resource = ExtractVersionResource(image);
  return resource ? QueryVersionString(*resource, kFileVersion) : std::nullopt;
}

TEST(PeVersion, ReadsTheStringOfEachLanguageBlock) {
  // The two tables share a language but differ in code page, so each query has to pick its table
  // by the full key.
  const std::string info = vrel::sim::VersionInfo(
      {StringTable{u"040904E4", {{u"FileVersion", u"8.2.0.10"}}},
       StringTable{u"040904B0", {{u"CompanyName", u"Yarp Dravelin"}, {u"FileVersion", u"5-4.82a9 (NT4)"}}}});
  const PeImage image = vrel::sim::WritePeImage(info);
  std::optional<std::string> resource = ExtractVersionResource(image.bytes);
  ASSERT_TRUE(resource);
  // The extracted resource must be byte for byte the block the writer embedded.
  EXPECT_EQ(*resource, info);
  EXPECT_EQ(QueryVersionString(*resource, kFileVersion), u"5-4.82a9 (NT4)");
  // The same path in lower case still matches, so every path element is compared without case.
  EXPECT_EQ(QueryVersionString(*resource, u"\\stringfileinfo\\040904b0\\fileversion"), u"5-4.82a9 (NT4)");
  EXPECT_EQ(QueryVersionString(*resource, u"\\StringFileInfo\\040904E4\\FileVersion"), u"8.2.0.10");
  EXPECT_EQ(QueryVersionString(*resource, u"\\StringFileInfo\\040904B0\\CompanyName"), u"Yarp Dravelin");
  // A language that is absent gives no value; the query does not fall back to another table.
  EXPECT_FALSE(QueryVersionString(*resource, u"\\StringFileInfo\\04070000\\FileVersion"));
  EXPECT_FALSE(QueryVersionString(*resource, u"\\StringFileInfo\\040904B0\\ProductVersion"));
}

TEST(PeVersion, AnImageWithoutAVersionResourceHasNone) {
  // None of these buffers holds a readable PE header. The last one starts with MZ but is too short
  // to hold the rest.
  EXPECT_FALSE(ExtractVersionResource(""));
  EXPECT_FALSE(ExtractVersionResource(std::string(4096, '\0')));
  EXPECT_FALSE(ExtractVersionResource("MZ this is not a program"));
  PeImage other_type = vrel::sim::WritePeImage(vrel::sim::VersionInfo({}));
  // The first directory entry follows the 16-byte directory header, and its first field is the
  // type ID. With it set to RT_ICON, the image has no version type at all.
  Put32(other_type.bytes, other_type.resource_directory + 16, 3);  // RT_ICON
  EXPECT_FALSE(ExtractVersionResource(other_type.bytes));
}

TEST(PeVersion, AnImageCutShortOfItsVersionDataIsRefused) {
  const std::string info = vrel::sim::VersionInfo({{u"040904B0", {{u"FileVersion", u"3.5.0.123"}}}});
  const PeImage image = vrel::sim::WritePeImage(info);
  // Every prefix shorter than this offset must be refused. Every longer prefix still holds the
  // whole block and must read in full.
  const std::size_t data_end = image.version_info + info.size();
  for (std::size_t length = 0; length < image.bytes.size(); ++length) {
    std::optional<std::u16string> version = FileVersionOf(image.bytes.substr(0, length));
    if (length < data_end) {
      EXPECT_FALSE(version) << length;
    } else {
      EXPECT_EQ(version, u"3.5.0.123") << length;
    }
  }
}

TEST(PeVersion, HostileFieldsAreRefused) {
  const std::string info = vrel::sim::VersionInfo({{u"040904B0", {{u"FileVersion", u"1.0"}}}});
  const PeImage good = vrel::sim::WritePeImage(info);
  struct Corruption {
    const char* what;
    std::function<void(std::string&, const PeImage&)> apply;
  };
  // Each entry rewrites one field of the good image, at its offset in the PE layout. For example,
  // 0x3C holds the offset of the PE header, and pe_header + 6 holds the section count. Each case
  // must be caught by a bounds or sanity check rather than followed.
  const Corruption corruptions[] = {
      {"header offset past the end", [](std::string& b, const PeImage&) { Put32(b, 0x3C, 0xFFFFFFF0u); }},
      {"no PE signature", [](std::string& b, const PeImage& i) { b[i.pe_header] = 'X'; }},
      {"65535 sections", [](std::string& b, const PeImage& i) { Put16(b, i.pe_header + 6, 0xFFFF); }},
      {"optional header too small", [](std::string& b, const PeImage& i) { Put16(b, i.pe_header + 20, 16); }},
      {"no data directories", [](std::string& b, const PeImage& i) { Put32(b, i.pe_header + 24 + 92, 0); }},
      {"section data past the end", [](std::string& b, const PeImage& i) { Put32(b, i.section_header + 20, 0x7FFFFFF0u); }},
      {"65535 directory entries", [](std::string& b, const PeImage& i) { Put16(b, i.resource_directory + 14, 0xFFFF); }},
      {"subdirectory past the end", [](std::string& b, const PeImage& i) { Put32(b, i.resource_directory + 20, 0xFFFFFFFFu); }},
      {"directory pointing at itself", [](std::string& b, const PeImage& i) { Put32(b, i.resource_directory + 20, 0x80000000u); }},
      {"data entry past the end", [](std::string& b, const PeImage& i) { Put32(b, i.resource_directory + 0x44, 0x7FFFFFF0u); }},
      {"data size past the end", [](std::string& b, const PeImage& i) { Put32(b, i.data_entry + 4, 0xFFFFFFF0u); }},
      {"data address outside every section", [](std::string& b, const PeImage& i) { Put32(b, i.data_entry, 0x90000000u); }},
  };
  for (const Corruption& corruption : corruptions) {
    // Each corruption starts from a fresh copy of the good bytes, so the cases do not pile up on
    // one another.
    std::string bytes = good.bytes;
    corruption.apply(bytes, good);
    EXPECT_FALSE(FileVersionOf(bytes)) << corruption.what;
  }
  // A section that claims more data than the file holds is read as far as the file goes.
  std::string overstated = good.bytes;
  // section_header + 16 holds the section's raw data size.
  Put32(overstated, good.section_header + 16, 0xFFFFFFF0u);
  EXPECT_EQ(FileVersionOf(overstated), u"1.0");
}

TEST(PeVersion, HostileBlocksAreRefusedOrReadWithinTheBlock) {
  const std::string info = vrel::sim::VersionInfo({{u"040904B0", {{u"FileVersion", u"1.0"}}}});
  ASSERT_EQ(QueryVersionString(info, kFileVersion), u"1.0");
  struct Corruption {
    const char* what;
    std::size_t at;
    std::uint16_t value;
  };
  const std::size_t string_file_info = 92;  // after VS_VERSION_INFO's key and fixed part
  // A length of zero would keep the walk from advancing. A length past the end of the data, or
  // past the end of the parent block, would read outside it.
  for (const Corruption& c : {Corruption{"root length zero", 0, 0}, Corruption{"root longer than the data", 0, 0xFFFF},
                              Corruption{"child length zero", string_file_info, 0},
                              Corruption{"child longer than its parent", string_file_info, 0x7FFF}}) {
    std::string bytes = info;
    Put16(bytes, c.at, c.value);
    EXPECT_FALSE(QueryVersionString(bytes, kFileVersion)) << c.what;
  }
  std::string long_value = info;
  Put16(long_value, long_value.size() - 40 + 2, 0xFFFF);  // the last String's value length
  // The value is still "1.0": its read is bounded by the block, not by the declared value length.
  EXPECT_EQ(QueryVersionString(long_value, kFileVersion), u"1.0");
  // The root length covers the whole buffer, so the walk does start. The root key begins after
  // three 16-bit fields, at byte 6.
  std::string unterminated(info.size(), '\0');
  Put16(unterminated, 0, static_cast<std::uint16_t>(unterminated.size()));
  // With no zero terminator anywhere, reading the key must stop at the end of the buffer.
  for (std::size_t i = 6; i < unterminated.size(); i += 2) Put16(unterminated, i, u'K');
  EXPECT_FALSE(QueryVersionString(unterminated, kFileVersion));
}

}  // namespace
