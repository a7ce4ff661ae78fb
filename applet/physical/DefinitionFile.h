// View definition files of the physical view control: where each slot of a cabinet or
// grid view lies, the view's title and its colours.
//
// Layout (numbers little-endian):
//   0   8  magic "VRELVDEF"
//   8   2  format version (1)
//   10  2  layout: 1 cabinet, 2 grid
//   12  2  canvas width, 14 2 canvas height (design units)
//   16  2  slot count, 18 2 colour count
//   20 28  zero
//   48 30  title, 8-bit characters, zero-padded (a 30-character title has no zero)
//   78  2  zero
//   80     colours: 4 bytes each (red, green, blue, 0)
//          slots: 12 bytes each (location code as 4 bytes, then x, y, width, height)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "applet/physical/SlotCodes.h"

namespace vrel::physical {

constexpr int kTitleOffset = 48;
constexpr int kTitleLength = 30;
constexpr int kHeaderSize = 80;
constexpr int kMaxSlots = 512;
constexpr int kMaxColours = 256;
constexpr std::size_t kMaxFileSize = kHeaderSize + kMaxColours * 4 + kMaxSlots * 12;

enum class Layout : std::uint16_t { kCabinet = 1, kGrid = 2 };

// The colours a view draws with, by their position in the file's colour table.
enum Colour : int {
  kBackground,
  kFrame,
  kText,
  kHighlight,
  kDeviceGood,
  kDeviceEmpty,
  kDeviceFailed,
  kDeviceAvailable,
  kDeviceReconstructing,
  kDeviceSpare,
  kControllerGood,
  kControllerEmpty,
  kControllerFailed,
  kSlotOutline,
  kColourCount
};

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct SlotPlace {
  std::uint32_t location;
  std::uint16_t x, y, width, height;
  friend bool operator==(const SlotPlace&, const SlotPlace&) = default;
};

struct ViewDefinition {
  Layout layout = Layout::kCabinet;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::string title;
  std::vector<Rgb> colours;
  std::vector<SlotPlace> places;
};

// The file's bytes; the title is cut to 30 characters.
std::string EncodeDefinition(const ViewDefinition& definition);
// False for anything that is not a whole, consistent definition (counts over the bounds,
// slots outside the canvas, a short file).
bool DecodeDefinition(const std::string& bytes, ViewDefinition& definition);
// Reads at most kMaxFileSize + 1 bytes of the file and decodes them.
bool ReadDefinitionFile(const std::string& path, ViewDefinition& definition);
bool WriteDefinitionFile(const std::string& path, const ViewDefinition& definition);

// The default views that ship with the program.
ViewDefinition DefaultCabinet();
ViewDefinition DefaultGrid();

}  // namespace vrel::physical
