/*
 * Turns a ViewDefinition into the fixed-layout bytes described in DefinitionFile.h and back, reads
 * and writes such files, and builds the two default views. EncodeDefinition writes the 80-byte
 * header, then the colour table, then the slot table, and DecodeDefinition reads them in the same
 * order. Decoding checks the whole input before it touches the caller's definition.
 * ReadDefinitionFile and WriteDefinitionFile only add file input and output around these two, and
 * the defaults share one colour table from DefaultColours.
 */
#include "applet/physical/DefinitionFile.h"

#include <fstream>
#include <iterator>

namespace vrel::physical {

namespace {

// Only the first 8 characters are written and compared; the array's terminating zero never reaches
// the file.
constexpr char kMagic[] = "VRELVDEF";
constexpr std::uint16_t kVersion = 1;

// Little-endian: 0x1234 is stored as 0x34 then 0x12. The caller must have sized out so that at + 1
// is inside it.
void Put16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t Get16(const std::string& in, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::uint32_t Get32(const std::string& in, std::size_t at) {
  return Get16(in, at) | (static_cast<std::uint32_t>(Get16(in, at + 2)) << 16);
}

// One entry per Colour value, indexed by the enum, so the table's position matches what the
// control looks up.
std::vector<Rgb> DefaultColours() {
  std::vector<Rgb> colours(kColourCount);
  colours[kBackground] = {236, 236, 232};
  colours[kFrame] = {96, 100, 108};
  colours[kText] = {20, 20, 24};
  colours[kHighlight] = {255, 200, 0};
  colours[kDeviceGood] = {40, 170, 70};
  colours[kDeviceEmpty] = {200, 200, 196};
  colours[kDeviceFailed] = {215, 40, 40};
  colours[kDeviceAvailable] = {120, 160, 220};
  colours[kDeviceReconstructing] = {240, 150, 30};
  colours[kDeviceSpare] = {150, 90, 200};
  colours[kControllerGood] = {40, 150, 90};
  colours[kControllerEmpty] = {190, 190, 186};
  colours[kControllerFailed] = {200, 30, 30};
  colours[kSlotOutline] = {60, 60, 66};
  return colours;
}

}  // namespace

std::string EncodeDefinition(const ViewDefinition& d) {
  // A zero-filled header leaves the reserved bytes and the title's padding zero without writing
  // them.
  std::string out(kHeaderSize, '\0');
  out.replace(0, 8, kMagic, 8);
  Put16(out, 8, kVersion);
  Put16(out, 10, static_cast<std::uint16_t>(d.layout));
  Put16(out, 12, d.width);
  Put16(out, 14, d.height);
  // The counts are cut to 16 bits here; the decoder refuses more than kMaxSlots or kMaxColours.
  Put16(out, 16, static_cast<std::uint16_t>(d.places.size()));
  Put16(out, 18, static_cast<std::uint16_t>(d.colours.size()));
  // Replaces as many bytes as it inserts, so the header stays 80 bytes long; a 5-character title
  // leaves 25 zero bytes of padding.
  out.replace(kTitleOffset, std::min<std::size_t>(d.title.size(), kTitleLength), d.title, 0, kTitleLength);
  for (const Rgb& c : d.colours) {
    out.push_back(static_cast<char>(c.red));
    out.push_back(static_cast<char>(c.green));
    out.push_back(static_cast<char>(c.blue));
    // Fourth byte of each colour entry, always zero.
    out.push_back('\0');
  }
  for (const SlotPlace& s : d.places) {
    std::size_t at = out.size();
    out.resize(at + 12);
    Put32(out, at, s.location);
    Put16(out, at + 4, s.x);
    Put16(out, at + 6, s.y);
    Put16(out, at + 8, s.width);
    Put16(out, at + 10, s.height);
  }
  return out;
}

bool DecodeDefinition(const std::string& in, ViewDefinition& d) {
  // The size is checked before any header field is read, so Get16 never reads past a short input.
  if (in.size() < kHeaderSize || in.size() > kMaxFileSize || in.compare(0, 8, kMagic, 8) != 0) return false;
  if (Get16(in, 8) != kVersion) return false;
  const std::uint16_t layout = Get16(in, 10);
  if (layout != static_cast<std::uint16_t>(Layout::kCabinet) && layout != static_cast<std::uint16_t>(Layout::kGrid)) {
    return false;
  }
  const std::size_t places = Get16(in, 16);
  const std::size_t colours = Get16(in, 18);
  // The length must match the counts exactly: 14 colours and 2 slots need 80 + 56 + 24 = 160
  // bytes, and one byte more or less is refused.
  if (places > kMaxSlots || colours > kMaxColours || in.size() != kHeaderSize + colours * 4 + places * 12) return false;
  // Built in a local, so a refusal part-way through leaves the caller's definition untouched.
  ViewDefinition read;
  read.layout = static_cast<Layout>(layout);
  read.width = Get16(in, 12);
  read.height = Get16(in, 14);
  std::string title = in.substr(kTitleOffset, kTitleLength);
  // Cut at the first zero; a 30-character title has none, so find gives npos and the whole field
  // is kept.
  read.title = title.substr(0, title.find('\0'));
  std::size_t at = kHeaderSize;
  for (std::size_t i = 0; i < colours; ++i, at += 4) {
    read.colours.push_back(Rgb{static_cast<std::uint8_t>(in[at]), static_cast<std::uint8_t>(in[at + 1]),
                               static_cast<std::uint8_t>(in[at + 2])});
  }
  for (std::size_t i = 0; i < places; ++i, at += 12) {
    SlotPlace s{Get32(in, at), Get16(in, at + 4), Get16(in, at + 6), Get16(in, at + 8), Get16(in, at + 10)};
    // The sums are done in int, so they cannot wrap: x 100 and width 34 on a 130-wide canvas give
    // 134 > 130 and the file is refused.
    if (s.width == 0 || s.height == 0 || s.x + s.width > read.width || s.y + s.height > read.height) return false;
    read.places.push_back(s);
  }
  d = std::move(read);
  return true;
}

bool ReadDefinitionFile(const std::string& path, ViewDefinition& definition) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // One byte more than the largest valid file is read, so an oversized file decodes to a size over
  // kMaxFileSize and fails; gcount trims the buffer to what was actually read.
  std::string bytes(kMaxFileSize + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return DecodeDefinition(bytes, definition);
}

bool WriteDefinitionFile(const std::string& path, const ViewDefinition& definition) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string bytes = EncodeDefinition(definition);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // False if the file could not be opened or the write failed.
  return static_cast<bool>(file);
}

ViewDefinition DefaultCabinet() {
  // Six shelves, one per port, above the two controllers; the first shelf on top.
  constexpr std::uint16_t kSlotWidth = 34, kSlotHeight = 44, kGap = 4, kMargin = 16, kTitleBand = 28;
  ViewDefinition d;
  d.layout = Layout::kCabinet;
  d.title = "Vrelmont Cabinet";
  d.colours = DefaultColours();
  // Every target of a shelf in one row with kGap between slots and none after the last.
  const std::uint16_t shelf_width = kTargets * (kSlotWidth + kGap) - kGap;
  d.width = static_cast<std::uint16_t>(2 * kMargin + shelf_width);
  std::uint16_t y = kTitleBand;
  // Each port is one shelf below the previous one, kSlotHeight + kGap further down, starting under
  // the title band.
  for (int port = 1; port <= kPorts; ++port, y = static_cast<std::uint16_t>(y + kSlotHeight + kGap)) {
    for (int target = 0; target < kTargets; ++target) {
      d.places.push_back({DeviceLocation(port, target), static_cast<std::uint16_t>(kMargin + target * (kSlotWidth + kGap)), y,
                         kSlotWidth, kSlotHeight});
    }
  }
  // An extra gap separates the last shelf from the controllers, which span the shelf width, 24
  // high and 28 apart.
  y = static_cast<std::uint16_t>(y + kGap);
  d.places.push_back({kTopController, kMargin, y, shelf_width, 24});
  d.places.push_back({kBottomController, kMargin, static_cast<std::uint16_t>(y + 28), shelf_width, 24});
  d.height = static_cast<std::uint16_t>(y + 28 + 24 + kMargin);
  return d;
}

ViewDefinition DefaultGrid() {
  // A column per port and a row per target under the two controllers.
  constexpr std::uint16_t kCellWidth = 84, kCellHeight = 22, kGap = 3, kMargin = 12, kTitleBand = 28, kHeading = 18;
  ViewDefinition d;
  d.layout = Layout::kGrid;
  d.title = "Vrelmont Grid";
  d.colours = DefaultColours();
  // The grid starts 34 units right of the margin.
  const std::uint16_t left = kMargin + 34;
  const std::uint16_t grid_width = kPorts * (kCellWidth + kGap) - kGap;
  d.width = static_cast<std::uint16_t>(left + grid_width + kMargin);
  // Two controller bars and a kGap between them fill the grid width; for an odd width, integer
  // division leaves one unit unused.
  const std::uint16_t half = static_cast<std::uint16_t>((grid_width - kGap) / 2);
  d.places.push_back({kTopController, left, kTitleBand, half, 24});
  d.places.push_back({kBottomController, static_cast<std::uint16_t>(left + half + kGap), kTitleBand, half, 24});
  // Rows start under the title band, the controller bars, a gap and an 18-unit band for the port
  // headings.
  const std::uint16_t top = kTitleBand + 24 + kGap + kHeading;
  for (int port = 1; port <= kPorts; ++port) {
    for (int target = 0; target < kTargets; ++target) {
      d.places.push_back({DeviceLocation(port, target), static_cast<std::uint16_t>(left + (port - 1) * (kCellWidth + kGap)),
                         static_cast<std::uint16_t>(top + target * (kCellHeight + kGap)), kCellWidth, kCellHeight});
    }
  }
  d.height = static_cast<std::uint16_t>(top + kTargets * (kCellHeight + kGap) + kMargin);
  return d;
}

}  // namespace vrel::physical
