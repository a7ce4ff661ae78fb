// Any bytes as a setup information file, 8-bit or UTF-16 with its mark: the lines the
// version report looks up are read from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win/InfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vrel::InfFile inf = vrel::InfFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  inf.FirstLineText(u"version", u"CatalogFile");
  inf.FirstLineText(u"version", u"LayoutFile");
  inf.FirstLineText(u"VREXDISK_Inst", u"AddReg");
  return 0;
}
