// Any bytes as a view definition file: a definition that decodes encodes to bytes that
// decode to the same definition.
#include <cstddef>
#include <cstdint>
#include <string>

#include "applet/physical/DefinitionFile.h"

using namespace vrel::physical;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  ViewDefinition definition;
  if (!DecodeDefinition(std::string(reinterpret_cast<const char*>(bytes), size), definition)) return 0;
  ViewDefinition again;
  if (!DecodeDefinition(EncodeDefinition(definition), again) || again.places != definition.places ||
      again.colours != definition.colours || again.title != definition.title) {
    __builtin_trap();
  }
  return 0;
}
