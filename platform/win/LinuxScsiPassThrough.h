// The system's SCSI pass-through: SG_IO on the disk devices and SCSI generic devices, the
// disks, hosts and units read from sysfs. PhysicalDriveN is the Nth SCSI disk in the order
// of its block device name (sda, sdb, ..., sdz, sdaa); ScsiN: is SCSI host N.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/win/ScsiPassThrough.h"

namespace vrel {

class LinuxScsiPassThrough : public ScsiPassThrough {
 public:
  explicit LinuxScsiPassThrough(std::string sys_root = "/sys", std::string dev_root = "/dev");
  ~LinuxScsiPassThrough() override;

  std::vector<std::string> DeviceNames() override;
  ScsiHandle Open(const std::string& device, DWORD& error) override;
  DWORD Close(ScsiHandle handle) override;
  DWORD GetAddress(ScsiHandle handle, ScsiAddress& address) override;
  DWORD GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) override;
  DWORD Execute(ScsiHandle handle, ScsiRequest& request) override;

 private:
  struct Disk {
    std::string block;
    ScsiAddress address;
  };
  struct Opened {
    bool port = false;
    int fd = -1;  // the disk, or the generic device of the port's last unit
    ScsiAddress address;
  };

  std::vector<Disk> Disks() const;
  std::vector<int> Hosts() const;
  ScsiHandle OpenDisk(std::size_t number, DWORD& error);
  ScsiHandle OpenPort(int host, DWORD& error);
  ScsiHandle Keep(const Opened& opened);
  // The generic device of the port's unit at the request's address, opened on demand.
  DWORD SelectUnit(Opened& opened, const ScsiRequest& request);

  std::string sys_root_;
  std::string dev_root_;
  std::mutex lock_;
  std::map<ScsiHandle, Opened> opened_;
  ScsiHandle next_handle_ = 1;
};

}  // namespace vrel
