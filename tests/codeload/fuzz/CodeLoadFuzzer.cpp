// A hostile controller or agent answering a code load. The input's first byte chooses the
// load (bit 0: a patch, bit 1: through the agent, bit 2: with the terminal's agent
// messages), a length byte pair and that many bytes are the software file, and the rest is
// what answers: the SCSI script (see ScriptedScsi.h) of the controller reads, the WRITE
// BUFFER or patch utility exchange, the reboot and revision checks; or what the agent sends
// on the load's connection (the login, the 211/212 or 304/305 answers).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "codeload/AgentCodeLoad.h"
#include "codeload/LoadFile.h"
#include "codeload/LoadStart.h"
#include "codeload/ScsiCodeLoad.h"
#include "link/ConnectionManager.h"
#include "platform/win/AtomicFile.h"
#include "tests/support/fuzz/AgentPeer.h"
#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/ScriptedScsi.h"

namespace {

// The folder of the run (in memory where there is a tmpfs), also that of the named mutexes.
const std::string& Folder() {
  static const std::string folder = [] {
    char in_memory[] = "/dev/shm/vrel-load-fuzz-XXXXXX";
    char fallback[] = "/tmp/vrel-load-fuzz-XXXXXX";
    const char* made = mkdtemp(in_memory);
    if (!made) made = mkdtemp(fallback);
    if (!made) std::abort();
    setenv("XDG_RUNTIME_DIR", made, 1);
    return std::string(made);
  }();
  return folder;
}

void ScsiLoad(const CString& path, CFile& file, bool patch, const std::uint8_t* script, std::size_t size) {
  vrel::test::ScriptedScsi controller(script, size);
  vrel::SetScsiBackend(&controller);
  {
    CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
    ReadLoadControllers(connection, "Update Controller Software");
    LoadControllersOf(*connection.GetSubsystemData()->GetRecord());
    CCodeLoadLog log;
    CScsiCodeLoad(connection, log).ScsiCodeLoad(path, file, patch);
  }
  vrel::SetScsiBackend(nullptr);
}

void AgentLoad(const CString& path, CFile& file, bool patch, bool terminal, const std::uint8_t* answers,
               std::size_t size) {
  vrel::test::AgentPeer& peer = vrel::test::AgentPeer::Instance();
  peer.Play(answers, size);
  {
    CCommChannel channel(CCommChannel::kAgent, terminal ? LinkVariant::kTerminal : LinkVariant::kManager);
    CCodeLoadLog log;
    CAgentCodeLoad load(channel, log, terminal ? kTerminalAgentLoad : AgentLoadOptions{});
    load.Run("127.0.0.1", "SUB1", path, file, patch, "password");
    channel.Close();
  }
  peer.WaitIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  if (size < 3) return 0;
  const int mode = bytes[0];
  const std::size_t file_size = std::min<std::size_t>(bytes[1] | std::size_t{bytes[2]} << 8, size - 3);
  const std::string_view contents(reinterpret_cast<const char*>(bytes + 3), file_size);
  const std::uint8_t* rest = bytes + 3 + file_size;
  const std::size_t rest_size = size - 3 - file_size;

  const CString path = (Folder() + "/load.img").c_str();
  if (vrel::ReplaceFileContents(path.Str(), contents) != 0) return 0;
  LoadPathOf(CString(contents));
  CFile file;
  CString error;
  int code = 0;
  if (OpenLoadFile(path, file, error, code) < 0) return 0;
  const bool patch = (mode & 1) != 0;
  if (mode & 2) {
    AgentLoad(path, file, patch, (mode & 4) != 0, rest, rest_size);
  } else {
    ScsiLoad(path, file, patch, rest, rest_size);
  }
  return 0;
}
