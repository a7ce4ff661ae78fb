/*
 * Checks the host access lock against a simulated SCSI target. The lock is taken by writing the
 * controller's lock page with a held bit and this host's identity, renewed with a rising counter
 * during long exchanges, and cleared on release. ScsiTestBench supplies target_, device_, cli_,
 * Cli() and ui_, whose scripted clock measures how long Acquire waits. Written() reads back the
 * pages from the target's log of commands with opcode 0x15, skipping the 4-byte header. The tests
 * cover controllers without the page, holders owned by other hosts, refusals and page layout.
 */
#include "link/HostAccessLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "tests/link/ScsiTestBench.h"

namespace {

using Bytes = std::vector<BYTE>;
using vrel::sim::ScsiTarget;

// Reads four bytes as a little-endian value, from at+3 down to at: the bytes 01 02 00 00 give 513.
std::uint32_t Little(const Bytes& page, int at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | page[static_cast<std::size_t>(at + i)];
  return value;
}

class HostAccessLockTest : public vrel::test::ScsiTestBench {
 protected:
  // The pages this host wrote, without the mode parameter header.
  std::vector<Bytes> Written() const {
    std::vector<Bytes> pages;
    for (const auto& command : target_.CommandsWith(0x15)) {
      pages.emplace_back(command.data_out.begin() + 4, command.data_out.end());
    }
    return pages;
  }
  // Uses the scripted clock, so waits cost no real time and can be checked to the second.
  std::int64_t Elapsed() { return ui_.Now() - start_; }

  std::int64_t start_ = ui_.Now();
};

TEST_F(HostAccessLockTest, ControllerWithoutThePageNeedsNoLock) {
  target_.SetLockPagePresent(false);
  OpenController();
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.Acquire(), 1);
  EXPECT_EQ(lock.Renew(), 1);
  EXPECT_EQ(lock.Release(), 1);
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(Elapsed(), 0);
}

TEST_F(HostAccessLockTest, ExchangeTakesTheLockWithThisHostsIdentityAndReleasesIt) {
  OpenController();
  cli_.SetReply("sho this", "Controller:\r\n");
  EXPECT_EQ(Cli("sho this\r"), "Controller:\r\n");
  const auto pages = Written();
  ASSERT_EQ(pages.size(), 2u);
  const Bytes& taken = pages[0];
  ASSERT_EQ(taken.size(), 34u);
  // The length byte 38 is the 34-byte page plus the 4-byte header.
  EXPECT_EQ(target_.CommandsWith(0x15)[0].cdb, (Bytes{0x15, 0x10, 0, 0, 38, 0}));
  EXPECT_EQ(taken[2] & 1, 1);
  const std::uint32_t address = GetLocalHostAddress();
  EXPECT_EQ(std::memcmp(&taken[3], &address, 4), 0);
  // The identity is the local address at offset 3, the process id modulo 256 at 7, and the
  // fixture's start time at 11. The counter at 20 starts at 0 on the first take.
  EXPECT_EQ(Little(taken, 7), static_cast<std::uint32_t>(getpid() % 256));
  EXPECT_EQ(Little(taken, 11), static_cast<std::uint32_t>(start_));
  EXPECT_EQ(Little(taken, 20), 0u);
  EXPECT_EQ(pages[1][2] & 1, 0);
  EXPECT_FALSE(target_.HostHoldsLock());
  // The lock is taken before the command goes out and released after the answer.
  const auto& commands = target_.Commands();
  // The lock write is the third command the target sees, and a write is also the last one.
  EXPECT_EQ(commands[2].cdb[0], 0x15);
  EXPECT_EQ(commands.back().cdb[0], 0x15);
}

TEST_F(HostAccessLockTest, LongExchangeRenewsTheLockWithARisingCounter) {
  cli_.SetReply("sho unit full", std::string(50, 'u'));
  target_.SetAnswerParts(10, 60);  // five parts of 6 s each
  OpenController();
  EXPECT_EQ(Cli("sho unit full\r"), std::string(50, 'u'));
  std::vector<std::uint32_t> counters;
  for (const Bytes& page : Written()) counters.push_back(Little(page, 20));
  // The first take writes 0, two renewals write 1 and 2, and the release writes 0.
  EXPECT_EQ(counters, (std::vector<std::uint32_t>{0, 1, 2, 0}));
}

TEST_F(HostAccessLockTest, LockHeldAlreadyIsRenewed) {
  OpenController();
  CHostAccessLock lock(&device_);
  ASSERT_EQ(lock.Acquire(), 1);
  // A second Acquire on a held lock renews it, so the counter reaches 1.
  ASSERT_EQ(lock.Acquire(), 1);
  EXPECT_EQ(Little(Written().back(), 20), 1u);
  EXPECT_EQ(lock.Release(), 1);
  EXPECT_EQ(lock.IsHeld(), 0);
}

struct ForeignCase {
  const char* name;
  ScsiTarget::Holder holder;
  int release_after_s;
  int acquired;
  std::int64_t min_s;
  std::int64_t max_s;
};

class ForeignHolderTest : public HostAccessLockTest,
                          public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignHolderTest, WaiterTakesOverOnlyFromADeadOrReleasingHolder) {
  const ForeignCase& c = GetParam();
  target_.SetForeignHolder(c.holder, c.release_after_s);
  OpenController();
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.Acquire(), c.acquired);
  EXPECT_EQ(lock.IsHeld(), c.acquired);
  EXPECT_EQ(target_.HostHoldsLock(), c.acquired == 1);
  EXPECT_GE(Elapsed(), c.min_s);
  EXPECT_LE(Elapsed(), c.max_s);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, ForeignHolderTest,
    ::testing::Values(ForeignCase{"Stale", ScsiTarget::Holder::kStale, 0, 1, 121, 125},
                      ForeignCase{"Live", ScsiTarget::Holder::kLive, 0, 0, 300, 302},
                      ForeignCase{"Releasing", ScsiTarget::Holder::kReleasing, 20, 1, 20, 23}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(HostAccessLockTest, LiveHolderKeepsTheExchangeFromSending) {
  target_.SetForeignHolder(ScsiTarget::Holder::kLive);
  OpenController();
  EXPECT_EQ(Cli("sho this\r"), "");
  // With the lock refused, the exchange returns nothing, and no 0x1D command reaches the target.
  EXPECT_TRUE(target_.CommandsWith(0x1D).empty());
  EXPECT_EQ(ErrorText(), "DeviceIOControl Error:");
}

TEST_F(HostAccessLockTest, FatalRefusalEndsTheWaitAtOnce) {
  // A refusal injected on the page write makes Acquire fail at once, with no time passing.
  target_.InjectStatus(0x15, 1, 2, 5, 0x26, 0);
  OpenController();
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.Acquire(), 0);
  EXPECT_EQ(Elapsed(), 0);
}

TEST_F(HostAccessLockTest, ReleaseWithoutHoldingWritesNothing) {
  OpenController();
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.Release(), 1);
  EXPECT_TRUE(Written().empty());
}

TEST_F(HostAccessLockTest, PageBehindBlockDescriptorsIsFound) {
  target_.SetBlockDescriptors(true);
  OpenController();
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.IsSupported(), 1);
  // Block descriptors precede the page in the sense data, yet byte 4 of the image holds page code
  // 0x20, so the page was found past them.
  EXPECT_EQ(lock.Image()[4], 0x20);
  EXPECT_EQ(lock.Acquire(), 1);
  EXPECT_TRUE(target_.HostHoldsLock());
}

TEST_F(HostAccessLockTest, PageLongerThanTheImageIsRefusedUnread) {
  target_.SetLockPageLength(200);
  OpenController();
  BYTE page[CHostAccessLock::kPageSize] = {};
  // A 200-byte page does not fit kPageSize, so ModeSense rejects it as malformed, and the lock
  // then reports no support.
  EXPECT_EQ(device_.ModeSense(0x20, page, sizeof page), CScsiDevice::kMalformedData);
  CHostAccessLock lock(&device_);
  EXPECT_EQ(lock.IsSupported(), 0);
}

}  // namespace
