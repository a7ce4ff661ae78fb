/*
 * Checks the model's release-version tests and capacity arithmetic against small subsystem models
 * built with the test helpers. The release tests read controller 0's release text and port 1's
 * topology. Capacities turn block-count text into decimal gigabytes at 512 bytes a block. The
 * free-capacity checks count only devices and storagesets that list no user and, for devices, are
 * not bad.
 */
#include "model/Capacity.h"

#include <gtest/gtest.h>

#include "tests/support/ModelBuilder.h"
#include "model/ReleaseTests.h"

namespace {

using vrel::test::AddDevice;
using vrel::test::AddSet;

TEST(ReleaseTests, FollowTheReleaseVersionOfThisController) {
  struct Case {
    const char* release;
    int remote_copy;
    int v_variant;
    int snapshots;
  };
  // Controller 1 always reads V85P, so each result follows controller 0 alone. Matching is
  // case-sensitive, so v85P fails. Remote copy holds for V85P, V86P and V85PX; snapshots only for
  // exactly V85P and V85S; the V variant only for V85V.
  const Case cases[] = {
      {"V85P", 1, 0, 1}, {"V85S", 0, 0, 1}, {"V85Z", 0, 0, 0}, {"v85P", 0, 0, 0},
      {"V86P", 1, 0, 0}, {"V85V", 0, 1, 0}, {"V85", 0, 0, 0},  {"", 0, 0, 0},
      {"V85PX", 1, 0, 0},
  };
  for (const Case& c : cases) {
    CSubsystemRecord model;
    model.EnsureControllers();
    model.Controller(0)->Value(CControllerRecord::kReleaseVersion) = c.release;
    model.Controller(1)->Value(CControllerRecord::kReleaseVersion) = "V85P";
    EXPECT_EQ(SupportsRemoteCopy(&model), c.remote_copy) << c.release;
    EXPECT_EQ(IsVVariantRelease(&model), c.v_variant) << c.release;
    EXPECT_EQ(SupportsSnapshots(&model), c.snapshots) << c.release;
  }
  // A model with no controllers, or no model at all, gives 0.
  CSubsystemRecord empty;
  EXPECT_EQ(SupportsRemoteCopy(&empty), 0);
  EXPECT_EQ(SupportsSnapshots(nullptr), 0);
}

TEST(ReleaseTests, FabricTopologyLooksAtPortOneOnly) {
  CSubsystemRecord model;
  model.EnsureControllers();
  // A fabric on port 2 does not count. Port 1 matches without regard to case.
  model.Controller(0)->Value(CControllerRecord::kPort2Topology) = "FABRIC";
  EXPECT_EQ(IsFabricTopology(&model), 0);
  model.Controller(0)->Value(CControllerRecord::kPort1Topology) = "fabric";
  EXPECT_EQ(IsFabricTopology(&model), 1);
}

TEST(Capacity, ConvertsBlockCountsToDecimalGigabytes) {
  // Each block is 512 bytes, so 1000000 blocks are 512000000 bytes, or 0.512 GB. Leading blanks
  // and trailing words are skipped, and text without digits gives 0.
  EXPECT_DOUBLE_EQ(BlocksToGigabytes("1000000"), 0.512);
  EXPECT_DOUBLE_EQ(BlocksToGigabytes(" 2000000 blocks"), 1.024);
  EXPECT_DOUBLE_EQ(BlocksToGigabytes("blocks"), 0.0);
  EXPECT_DOUBLE_EQ(BlocksToGigabytes(""), 0.0);
  EXPECT_DOUBLE_EQ(BlocksToGigabytes("35556389"), 35556389 * 512.0 / 1e9);
}

TEST(Capacity, AStoragesetWithoutASizeSumsItsMemberDevices) {
  CSubsystemRecord model;
  AddDevice(model, "DISK1", "1000000");
  AddDevice(model, "DISK2", "1000000");
  AddSet(model, "M1", "mirrorset", {"DISK1"});
  AddSet(model, "S1", "stripeset", {"DISK1", "DISK2", "M1", "GONE"});
  AddSet(model, "R1", "raidset", {"DISK1"}).Value(CStoragesetRecord::kSize) = "4000000";
  CStoragesetRecord& overcounted = AddSet(model, "S2", "stripeset", {"DISK1"});
  overcounted.Value(CStoragesetRecord::kMemberNum) = "5";
  // Set indices follow the order of AddSet: M1 is 0, S1 is 1, R1 is 2 and S2 is 3. An index of -1
  // gives 0.
  EXPECT_DOUBLE_EQ(GetStoragesetCapacity(&model, -1), 0.0);
  // S1 sums DISK1 and DISK2 at 0.512 each. M1, a storageset, and GONE, which names no device, add
  // nothing.
  EXPECT_DOUBLE_EQ(GetStoragesetCapacity(&model, 1), 1.024);
  // R1's own size of 4000000 blocks wins over its member's size: 2.048 GB.
  EXPECT_DOUBLE_EQ(GetStoragesetCapacity(&model, 2), 2.048);
  // S2 claims five members but lists one, so only DISK1's 0.512 GB counts.
  EXPECT_DOUBLE_EQ(GetStoragesetCapacity(&model, 3), 0.512);
  EXPECT_DOUBLE_EQ(GetStoragesetCapacity(&model, 9), 0.0);
}

class FreeCapacityTest : public ::testing::Test {
 protected:
  // A device of gigabytes size; used ones list a unit, bad ones are marked so.
  CDeviceRecord& Device(const char* name, double gigabytes, bool free = true) {
    CString blocks;
    // At 512-byte blocks, 10 GB becomes 19531250 blocks, formatted as a whole count.
    blocks.Format("%.0f", gigabytes * 1e9 / 512.0);
    CDeviceRecord& device = free ? AddDevice(model_, name, blocks) : AddDevice(model_, name, blocks, {"D1"});
    return device;
  }
  CSubsystemRecord model_;
};

TEST_F(FreeCapacityTest, CountsFreeGoodDevicesOnly) {
  Device("DISK1", 10);
  Device("DISK2", 10, false);
  Device("DISK3", 10).Value(CDeviceRecord::kStatus) = "bad";
  Device("DISK4", 10).Value(CDeviceRecord::kUsedByNum) = "";
  Device("DISK5", 10);
  // DISK1 and DISK5 are free and good. DISK2 is used, DISK3 is bad, and DISK4's empty used-by
  // count is not taken as free. That makes two: at least 2 holds, at least 3 does not.
  EXPECT_EQ(CountFreeGoodDevices(&model_, 2), 1);
  EXPECT_EQ(CountFreeGoodDevices(&model_, 3), 0);
}

TEST_F(FreeCapacityTest, OneLargeFreeDeviceIsNotSeveralDisks) {
  Device("DISK1", 100);
  // A single 100 GB disk meets a 50 GB need as one disk, but not the check that needs several
  // disks. 100.5 GB is beyond it.
  EXPECT_EQ(HasFreeDiskCapacity(&model_, 50), 1);
  EXPECT_EQ(HasFreeDisksCapacity(&model_, 50), 0);
  EXPECT_EQ(HasFreeDiskCapacity(&model_, 100.5), 0);
}

TEST_F(FreeCapacityTest, TwoFreeDevicesAddUp) {
  Device("DISK1", 30);
  Device("DISK2", 30);
  Device("DISK3", 500, false);
  // The used 500 GB device is skipped. 30 + 30 = 60 meets 50 but not 61, and no single free disk
  // reaches 50.
  EXPECT_EQ(HasFreeDisksCapacity(&model_, 50), 1);
  EXPECT_EQ(HasFreeDisksCapacity(&model_, 61), 0);
  EXPECT_EQ(HasFreeDiskCapacity(&model_, 50), 0);
}

TEST_F(FreeCapacityTest, FreeStoragesetsByTypeAndCapacity) {
  // A raidset used by D1 is not free.
  AddSet(model_, "R1", "raidset", {}, {"D1"});
  EXPECT_EQ(HasFreeStorageset(&model_, 4), 0);
  AddSet(model_, "R2", "raidset", {});
  AddSet(model_, "S1", "stripeset", {}).Value(CStoragesetRecord::kSize) = "100000000";
  EXPECT_EQ(HasFreeStorageset(&model_, 4), 1);
  EXPECT_EQ(HasFreeStorageset(&model_, 1), 1);
  EXPECT_EQ(HasFreeStorageset(&model_, 0), 1);
  // S1's 100000000 blocks are 51.2 GB, so 51.2 is met and 51.3 is not.
  EXPECT_EQ(HasFreeStripesetCapacity(&model_, 51.2), 1);
  EXPECT_EQ(HasFreeStripesetCapacity(&model_, 51.3), 0);
  // Once S1 is used, the 0 argument finds nothing, so S1 was what met it before.
  model_.Storageset(2)->Value(CStoragesetRecord::kUsedByNum) = "1";
  EXPECT_EQ(HasFreeStorageset(&model_, 0), 0);
  EXPECT_EQ(HasFreeStripesetCapacity(&model_, 1), 0);
}

}  // namespace
