// SCSI pass-through: opens disks ("\\.\PhysicalDriveN") and SCSI ports ("\\.\ScsiN:"),
// reports addresses and a port's units, and executes one CDB with its data and sense.
// Errors are Win32 codes. The process uses one backend: the system's (SG_IO over sysfs)
// unless another is installed; with VREL_SCSI_SOCKET set, the target served on that socket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace vrel {

using ScsiHandle = std::intptr_t;
constexpr ScsiHandle kNoScsiHandle = 0;

enum class ScsiDirection : WORD { kNone = 0, kIn = 1, kOut = 2 };

struct ScsiAddress {
  int port = 0;
  int path = 0;
  int target = 0;
  int lun = 0;
};

// One unit of a port, as the port reports it.
struct ScsiUnitData {
  int path = 0;
  int target = 0;
  int lun = 0;
  bool claimed = false;
};

struct ScsiRequest {
  int path = 0;
  int target = 0;
  int lun = 0;
  const BYTE* cdb = nullptr;
  int cdb_length = 0;
  ScsiDirection direction = ScsiDirection::kNone;
  BYTE* data = nullptr;
  DWORD data_length = 0;
  BYTE* sense = nullptr;
  DWORD sense_length = 0;
  DWORD timeout_s = 10;
  // Out: the SCSI status of a request that was carried out.
  BYTE status = 0;
};

class ScsiPassThrough {
 public:
  virtual ~ScsiPassThrough() = default;
  // The device names the system knows ("PhysicalDrive0", "Scsi1:", ...).
  virtual std::vector<std::string> DeviceNames() = 0;
  // Opens a device by its full name ("\\.\PhysicalDrive0", "\\.\Scsi1:"); kNoScsiHandle
  // and the code in error on failure.
  virtual ScsiHandle Open(const std::string& device, DWORD& error) = 0;
  // 0 or a code.
  virtual DWORD Close(ScsiHandle handle) = 0;
  // The address of an opened disk; 0 or a code.
  virtual DWORD GetAddress(ScsiHandle handle, ScsiAddress& address) = 0;
  // The units of an opened port; 0 or a code.
  virtual DWORD GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) = 0;
  // Carries the request out (status in request.status); 0, or the code of a request that
  // could not be carried out.
  virtual DWORD Execute(ScsiHandle handle, ScsiRequest& request) = 0;
};

// The backend in force.
ScsiPassThrough& ScsiBackend();
// Installs a backend (null restores the system's). The caller keeps ownership.
void SetScsiBackend(ScsiPassThrough* backend);

}  // namespace vrel
