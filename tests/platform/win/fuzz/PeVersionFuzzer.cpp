// Any bytes as a PE image and as a version resource: no read outside them, no hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win/PeVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<std::string> resource = vrel::ExtractVersionResource(bytes)) {
    vrel::QueryVersionString(*resource, u"\\StringFileInfo\\040904B0\\FileVersion");
  }
  vrel::QueryVersionString(bytes, u"\\StringFileInfo\\040904E4\\FileVersion");
  return 0;
}
