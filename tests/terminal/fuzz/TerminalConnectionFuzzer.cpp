// A hostile controller or agent behind the terminal's connection. The input's first byte
// chooses the way (even: SCSI pass-through, odd: the agent); the rest is the SCSI script
// (see ScriptedScsi.h) or what the agent sends on the connection. Over it run a typed line,
// the read of the subsystem and a modify login; where the terminal would end the program
// (an agent lost), the run ends.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "terminal/connection/SubsystemConnection.h"
#include "tests/support/fuzz/AgentPeer.h"
#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/ScriptedScsi.h"

namespace {

// The folder of the named mutexes, in memory where there is a tmpfs.
void UseRuntimeFolder() {
  static const bool made = [] {
    char in_memory[] = "/dev/shm/vrel-terminal-fuzz-XXXXXX";
    char fallback[] = "/tmp/vrel-terminal-fuzz-XXXXXX";
    const char* folder = mkdtemp(in_memory);
    if (!folder) folder = mkdtemp(fallback);
    if (!folder) std::abort();
    return setenv("XDG_RUNTIME_DIR", folder, 1) == 0;
  }();
  (void)made;
}

void Exchange(CSubsystemConnection& connection) {
  try {
    std::unique_ptr<CString> reply(connection.ExecuteCommand("show this_controller"));
    connection.AcquireData();
    connection.CheckModifyAccess();
  } catch (const vrel::test::FuzzProcessExit&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  UseRuntimeFolder();
  if (size < 1) return 0;
  if (bytes[0] % 2 == 0) {
    vrel::test::ScriptedScsi controller(bytes + 1, size - 1);
    vrel::SetScsiBackend(&controller);
    {
      CSubsystemConnection connection(CSubsystemConnection::kScsi, "PhysicalDrive1", "");
      Exchange(connection);
    }
    vrel::SetScsiBackend(nullptr);
    return 0;
  }
  vrel::test::AgentPeer& peer = vrel::test::AgentPeer::Instance();
  peer.Play(bytes + 1, size - 1);
  {
    CSubsystemConnection connection(CSubsystemConnection::kAgent, "127.0.0.1", "SUB1");
    if (connection.Login("", CSubsystemConnection::kReadAccess) == 1) Exchange(connection);
  }
  peer.WaitIdle();
  return 0;
}
