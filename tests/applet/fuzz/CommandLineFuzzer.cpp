// Any text as the command line of a stand-alone start, then the checks of the names it gave.
#include <cstddef>
#include <cstdint>
#include <string>

#include "connect/SubsystemNames.h"
#include "applet/shell/CmdLineParam.h"
#include "tests/support/fuzz/FuzzUi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  CCmdLineParam line;
  if (line.Parse(CString(std::string(reinterpret_cast<const char*>(bytes), size))) != 0) return 0;
  if (line.GetMode() == "n") {
    CheckConnectionName(line.GetHost(), "host");
    CheckConnectionName(line.GetSubsystem(), "subsystem");
  } else if (line.GetMode() == "d") {
    CheckConnectionName(line.GetDevice(), "device");
  }
  return 0;
}
