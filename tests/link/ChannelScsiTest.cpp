/*
 * Tests a SCSI-kind CCommChannel against the simulated target of ScsiTargetBench. The tests cover
 * how OpenScsi reads the device text, when it issues Start Unit, how open and request failures set
 * the error text and code, and that SendLine sends without collecting a reply. Commands reach the
 * bench's CLI endpoint, and the target logs the SCSI operations it receives. The channel is closed
 * in TearDown before the bench is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/CommChannel.h"
#include "tests/link/ScsiTestBench.h"

namespace vrel::test {
namespace {

// Operation codes looked up in the target's command log.
constexpr BYTE kStartUnit = 0x1B;
constexpr BYTE kSendDiagnostic = 0x1D;

class ChannelScsi : public ScsiTargetBench {
 protected:
  // The channel is closed first, while the target it talks to still exists.
  void TearDown() override {
    channel_.Close();
    ScsiTargetBench::TearDown();
  }

  CCommChannel channel_{CCommChannel::kScsi};
};

TEST_F(ChannelScsi, PortAddressFormOpensTheUnitByAddressAndStartsIt) {
  // Any spacing after the colon is accepted.
  for (const char* device : {"SCSI2: PTL010", "SCSI2:   PTL010"}) {
    ASSERT_EQ(channel_.OpenScsi(device), 1) << device;
    std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->Find("reply to sho this"), -1) << reply->Str();
    EXPECT_EQ(channel_.Close(), 0);
  }
  // Each open by address issues one Start Unit, so the two opens issue two.
  EXPECT_EQ(target_.CommandsWith(kStartUnit).size(), 2u);
  // Both commands reach SUB1 without their trailing carriage return.
  EXPECT_EQ(cli_.Asked(), (std::vector<std::string>{"SUB1:sho this", "SUB1:sho this"}));
}

TEST_F(ChannelScsi, OtherTextsOpenADeviceByNameWithoutStartUnit) {
  ASSERT_EQ(channel_.OpenScsi("PhysicalDrive1"), 1);
  EXPECT_TRUE(target_.CommandsWith(kStartUnit).empty());
}

TEST_F(ChannelScsi, FailedOpenTakesTheDevicesErrorTextAndCode) {
  // A device the target does not have gives -1, a nonzero code and the open text.
  EXPECT_EQ(channel_.OpenScsi("PhysicalDrive7"), -1);
  CString text;
  EXPECT_NE(channel_.GetError(text), 0);
  EXPECT_EQ(text, "SCSI Open Error:");
}

TEST_F(ChannelScsi, EmptyReplyTakesTheDevicesError) {
  ASSERT_EQ(channel_.OpenScsi("PhysicalDrive1"), 1);
  // Makes the target fail the Send Diagnostic request with error 31, which GetError then reports.
  target_.InjectRequestFailure(kSendDiagnostic, 1, 31);
  std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
  ASSERT_TRUE(reply);
  // The failed request yields an empty reply rather than null.
  EXPECT_TRUE(reply->IsEmpty());
  CString text;
  EXPECT_EQ(channel_.GetError(text), 31);
  EXPECT_EQ(text, "DeviceIOControl Error:");
}

TEST_F(ChannelScsi, SendLineSendsTheCommandPageAndCollectsNoReply) {
  ASSERT_EQ(channel_.OpenScsi("PhysicalDrive1"), 1);
  // SendLine returns null, yet one Send Diagnostic still reaches the target.
  EXPECT_EQ(channel_.SendLine("restart this\r"), nullptr);
  EXPECT_EQ(target_.CommandsWith(kSendDiagnostic).size(), 1u);
}

}  // namespace
}  // namespace vrel::test
