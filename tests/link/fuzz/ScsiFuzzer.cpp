// A hostile controller behind the SCSI pass-through interface (see ScriptedScsi.h). Over it
// run a CLI exchange (with the host-access lock), a CLI line, the INQUIRY and the
// enumeration of disks and ports.
#include <cstddef>
#include <cstdint>

#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/ScriptedScsi.h"
#include "tests/support/fuzz/ScsiExchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  vrel::test::ScriptedScsi controller(bytes, size);
  vrel::SetScsiBackend(&controller);
  vrel::test::RunScsiExchange();
  vrel::SetScsiBackend(nullptr);
  return 0;
}
