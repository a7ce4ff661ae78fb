// The exchange the SCSI fuzz target drives over whatever pass-through backend is installed:
// a CLI exchange with the host-access lock, a CLI line, the INQUIRY and the enumeration of
// disks and ports. The seed maker records its script through the same steps, so the seeds
// answer the requests in the order the target makes them.
#pragma once

#include <memory>

#include "link/ScsiDevice.h"
#include "link/ScsiDeviceList.h"

namespace vrel::test {

inline void RunScsiExchange() {
  CScsiDevice device;
  if (device.Open("PhysicalDrive0") == 0) {
    std::unique_ptr<CString> reply(device.SendCliCommand("sho this\r"));
    device.SendCliLine("clear_errors cli\r");
    CString text;
    device.Inquiry(text);
  }
  CScsiDevice scanner;
  CScsiDeviceList list;
  scanner.EnumerateDevices(list);
}

}  // namespace vrel::test
