/*
 * Chooses the SCSI backend for the process: one installed through SetScsiBackend wins, and
 * otherwise a single system backend is made on first use, talking to a socket when
 * VREL_SCSI_SOCKET is non-empty.
 */
#include "platform/win/ScsiPassThrough.h"

#include <cstdlib>
#include <memory>

#include "platform/win/LinuxScsiPassThrough.h"
#include "platform/win/SocketScsiPassThrough.h"

namespace vrel {

namespace {

// The system's devices, or the target served on the socket that VREL_SCSI_SOCKET names.
std::unique_ptr<ScsiPassThrough> MakeSystemBackend() {
  const char* socket = std::getenv("VREL_SCSI_SOCKET");
  if (socket && *socket) return std::make_unique<SocketScsiPassThrough>(socket);
  return std::make_unique<LinuxScsiPassThrough>();
}

ScsiPassThrough& SystemBackend() {
  // Made once, on the first call without an installed backend, and kept until the process ends.
  static const std::unique_ptr<ScsiPassThrough> backend = MakeSystemBackend();
  return *backend;
}

ScsiPassThrough* g_backend = nullptr;

}  // namespace

ScsiPassThrough& ScsiBackend() { return g_backend ? *g_backend : SystemBackend(); }

void SetScsiBackend(ScsiPassThrough* backend) { g_backend = backend; }

}  // namespace vrel
