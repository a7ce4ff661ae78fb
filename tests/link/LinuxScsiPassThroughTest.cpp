/*
 * Checks the Linux backend that maps Windows-style SCSI device names onto a fake sysfs and dev
 * tree built in a temporary folder. PhysicalDriveN names number the block disks, and ScsiN: names
 * stand for hosts. A port handle lists its units from the bus directory and sends requests through
 * each unit's generic device.
 */
#include "platform/win/LinuxScsiPassThrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"
#include "platform/win/SystemError.h"

namespace {

namespace fs = std::filesystem;

// A sysfs tree with three disks (sda, sdb, sdaa), three hosts and two units of host 2.
class LinuxScsiPassThroughTest : public ::testing::Test {
 protected:
  // Entries are created out of order, so the numbering cannot come from creation order.
  void SetUp() override {
    const fs::path sys = folder_.File("sys");
    fs::create_directories(sys / "class/scsi_disk/2:0:1:0/device/block/sdb");
    fs::create_directories(sys / "class/scsi_disk/3:0:0:0/device/block/sdaa");
    fs::create_directories(sys / "class/scsi_disk/0:0:0:0/device/block/sda");
    for (const char* host : {"host0", "host2", "host3"}) fs::create_directories(sys / "class/scsi_host" / host);
    fs::create_directories(sys / "bus/scsi/devices/2:0:1:0/driver");
    fs::create_directories(sys / "bus/scsi/devices/2:0:1:0/scsi_generic/sg1");
    fs::create_directories(sys / "bus/scsi/devices/2:0:3:0/scsi_generic/sg3");
    fs::create_directories(sys / "bus/scsi/devices/target2:0:1");
    fs::create_directories(sys / "bus/scsi/devices/0:0:0:0");
    fs::create_directories(folder_.File("dev"));
    for (const char* device : {"sda", "sdb", "sdaa", "sg1"}) std::ofstream(folder_.File("dev/") + device);
  }

  vrel::test::TempFolder folder_;
  vrel::LinuxScsiPassThrough backend_{folder_.File("sys"), folder_.File("dev")};
};

TEST_F(LinuxScsiPassThroughTest, DisksAreNumberedInBlockNameOrderAndHostsArePorts) {
  // Opening PhysicalDrive1 reaches sdb at 2:0:1:0, so sdaa sorts after sdb, with shorter names
  // first. Hosts host0, host2 and host3 keep their own numbers.
  EXPECT_EQ(backend_.DeviceNames(),
            (std::vector<std::string>{"PhysicalDrive0", "PhysicalDrive1", "PhysicalDrive2", "Scsi0:",
                                      "Scsi2:", "Scsi3:"}));
  DWORD error = 0;
  const vrel::ScsiHandle disk = backend_.Open("\\\\.\\PhysicalDrive1", error);
  ASSERT_NE(disk, vrel::kNoScsiHandle);
  vrel::ScsiAddress address;
  ASSERT_EQ(backend_.GetAddress(disk, address), 0u);
  EXPECT_EQ(address.port, 2);
  EXPECT_EQ(address.target, 1);
  EXPECT_EQ(backend_.Close(disk), 0u);
  // Closing the same handle again reports an invalid handle.
  EXPECT_EQ(backend_.Close(disk), vrel::syserr::ERROR_INVALID_HANDLE);
}

TEST_F(LinuxScsiPassThroughTest, UnknownDevicesDoNotOpen) {
  // The rejected names are a disk beyond the three, a missing host, a host without its colon, a
  // raw Linux path and a number followed by other characters. Each gives file not found.
  for (const char* device : {"\\\\.\\PhysicalDrive3", "\\\\.\\Scsi9:", "\\\\.\\Scsi2", "/dev/sda",
                             "\\\\.\\PhysicalDrive1x"}) {
    DWORD error = 0;
    EXPECT_EQ(backend_.Open(device, error), vrel::kNoScsiHandle) << device;
    EXPECT_EQ(error, vrel::syserr::ERROR_FILE_NOT_FOUND) << device;
  }
}

TEST_F(LinuxScsiPassThroughTest, PortListsItsUnitsAndReachesThemThroughTheirGenericDevice) {
  DWORD error = 0;
  // Upper-case "SCSI2:" opens the same host as "Scsi2:".
  const vrel::ScsiHandle port = backend_.Open("\\\\.\\SCSI2:", error);
  ASSERT_NE(port, vrel::kNoScsiHandle);
  std::vector<vrel::ScsiUnitData> units;
  ASSERT_EQ(backend_.GetUnits(port, units), 0u);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].target, 1);
  // Only 2:0:1:0 has a driver directory, so it alone is claimed. target2:0:1 and 0:0:0:0 do not
  // appear as units of port 2.
  EXPECT_TRUE(units[0].claimed);
  EXPECT_EQ(units[1].target, 3);
  EXPECT_FALSE(units[1].claimed);

  const BYTE cdb[6] = {};
  vrel::ScsiRequest request;
  request.cdb = cdb;
  request.cdb_length = 6;
  request.target = 3;
  // sg3 has no file under dev, so the request is refused as not found.
  EXPECT_EQ(backend_.Execute(port, request), vrel::syserr::ERROR_FILE_NOT_FOUND);
  request.target = 1;  // a plain file stands for the device: the request is refused
  EXPECT_EQ(backend_.Execute(port, request), vrel::syserr::ERROR_NOT_SUPPORTED);
  EXPECT_EQ(backend_.Close(port), 0u);
}

}  // namespace
