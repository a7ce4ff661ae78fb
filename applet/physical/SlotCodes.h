// The slots of the physical view: their location codes (devices by port and target, the
// two controllers) and their slot codes (the kind of slot in the high word, its state in the
// low word).
#pragma once

#include <cstdint>

namespace vrel::physical {

constexpr long kSlotKindMask = static_cast<long>(0xFFFF0000);
constexpr long kDeviceSlot = 0x10000;
constexpr long kControllerSlot = 0x50000;

// States of a slot code's low word.
enum SlotState : long {
  kStateGood = 0,
  kStateEmpty = 1,
  kStateFailed = 2,
  kStateAvailable = 3,
  kStateReconstructing = 4,
  kStateSpare = 5,
};

constexpr long SlotCode(long kind, long state) { return kind | state; }

// Locations: devices by port (1 to 6) and target (0 to 15), the bottom and top controllers.
constexpr int kPorts = 6;
constexpr int kTargets = 16;
constexpr std::uint32_t kBottomController = 0x50001;
constexpr std::uint32_t kTopController = 0x50002;
constexpr std::uint32_t DeviceLocation(int port, int target) {
  return static_cast<std::uint32_t>(kDeviceSlot) + static_cast<std::uint32_t>((port - 1) * 256 + target);
}

}  // namespace vrel::physical
