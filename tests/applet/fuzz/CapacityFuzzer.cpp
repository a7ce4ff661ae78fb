// Any text as a block count: the capacity text comes back at once and is never empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "applet/view/ViewUpdater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const CString blocks(std::string(reinterpret_cast<const char*>(bytes), size));
  if (CViewUpdater::FormatCapacity(blocks).IsEmpty()) __builtin_trap();
  return 0;
}
