// Any arguments of the console's calls: read from the bytes as a list of values (a type
// byte, then four bytes of a number or a length byte and that many characters), carried
// through the bus's types, checked against each method of the document and, when they fit,
// passed to it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "applet/shell/AppletDoc.h"
#include "platform/ole/BusMarshal.h"
#include "platform/ole/DispatchMap.h"
#include "tests/support/fuzz/FuzzUi.h"

namespace {

using vrel::ole::Arguments;
using vrel::ole::Variant;

Arguments ReadArguments(const std::uint8_t* bytes, std::size_t size) {
  Arguments arguments;
  std::size_t at = 0;
  while (at < size && arguments.size() < 16) {
    const std::uint8_t type = bytes[at++] % 3;
    if (type == 0 && at + 4 <= size) {
      arguments.emplace_back(static_cast<LONG>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                               static_cast<std::uint32_t>(bytes[at + 3]) << 24));
      at += 4;
    } else if (type == 1 && at < size) {
      const std::size_t asked = bytes[at++];
      const std::size_t length = std::min(asked, size - at);
      arguments.emplace_back(std::string(reinterpret_cast<const char*>(bytes + at), length));
      at += length;
    } else if (type == 2 && at < size) {
      arguments.emplace_back(bytes[at++] % 2 == 1);
    } else {
      break;
    }
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  const Arguments arguments =
      vrel::ole::FromBusList(QVariant(vrel::ole::ToBusList(ReadArguments(bytes, size))));
  static CAppletDoc document;
  for (const vrel::ole::DispatchEntry& entry : document.GetDispatchMap().Entries()) {
    Variant result;
    if (vrel::ole::ArgumentsMatch(entry.params, arguments)) document.Invoke(entry, arguments, result);
  }
  return 0;
}
