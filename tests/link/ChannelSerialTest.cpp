#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "link/CommChannel.h"
#include "link/MalformedReply.h"
#include "sim/serial/SerialEndpoint.h"

namespace vrel::test {
namespace {

class ChannelSerial : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(endpoint_.Start()); }

  ScriptedUi ui_;
  FakeCliEndpoint cli_;
  sim::SerialEndpoint endpoint_{cli_};
  CCommChannel channel_{CCommChannel::kSerial};
};

TEST_F(ChannelSerial, LineGoesOutAndEveryBurstOfTheReplyIsJoined) {
  cli_.SetReply("sho this", "Controller:\r\n  VRC 1\r\n");
  endpoint_.SetBursts(2, 300);  // two bursts, the gap between them longer than 250 ms
  ASSERT_EQ(channel_.OpenSerial(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0, 1), 1);
  std::unique_ptr<CString> reply(channel_.SendLine("sho this\r"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Str(), "sho this\r\nController:\r\n  VRC 1\r\n");
  EXPECT_EQ(channel_.Close(), 0);
  EXPECT_EQ(cli_.Asked(), std::vector<std::string>{"SUB1:sho this"});
}

TEST_F(ChannelSerial, FailedOpenKeepsTheTextAndTakesThePortsCode) {
  channel_.SetError("earlier", 7);
  EXPECT_EQ(channel_.OpenSerial("/dev/no-such-vrel-port", 9600, 0, 8, 0, 10), -1);
  CString text;
  EXPECT_NE(channel_.GetError(text), 0);
  EXPECT_EQ(text, "earlier");
}

TEST_F(ChannelSerial, WriteFailureGivesAnEmptyReplyAndItsCode) {
  std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));  // the port is closed
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->IsEmpty());
  CString text;
  EXPECT_NE(channel_.GetError(text), 0);
}

// A reply that trickles in is given up once the line could have carried the most a reply
// may hold: byte by byte in bursts of its own, and as one burst that never pauses 250 ms.
TEST_F(ChannelSerial, TrickledReplyEndsAtOneDeadlineForTheWholeReply) {
  constexpr int kReplyLimit = 64;
  CCommChannel::SetSerialReplyWaitsMs(500, 1000, kReplyLimit);
  cli_.SetReply("sho this", std::string(kReplyLimit, 'x'));
  for (const int pause_ms : {300, 100}) {
    endpoint_.SetBursts(kReplyLimit, pause_ms);
    ASSERT_EQ(channel_.OpenSerial(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0, 1), 1);
    std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
    channel_.Close();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Str(), "") << pause_ms;
    CString text;
    EXPECT_EQ(channel_.GetError(text), kUnendingReply) << pause_ms;
    EXPECT_EQ(text, "Serial reply did not end in time");
  }
  CCommChannel::SetSerialReplyWaitsMs(300 * 1000, 7 * 1000);
}

// With the echo of the line, a reply of the most a reply keeps comes whole; a longer one is
// read to its end and not used.
TEST_F(ChannelSerial, ReplyLongerThanTheLimitIsNotUsed) {
  constexpr int kReplyLimit = 64;
  CCommChannel::SetSerialReplyWaitsMs(2000, 400, kReplyLimit);
  const std::string echo = "sho this\r\n";
  for (const int size : {kReplyLimit, kReplyLimit + 1}) {
    cli_.SetReply("sho this", std::string(static_cast<std::size_t>(size) - echo.size(), 'x'));
    ASSERT_EQ(channel_.OpenSerial(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0, 1), 1);
    channel_.SetError("", 0);
    std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
    channel_.Close();
    ASSERT_TRUE(reply);
    CString text;
    const int code = channel_.GetError(text);
    if (size == kReplyLimit) {
      EXPECT_EQ(reply->GetLength(), kReplyLimit);
      EXPECT_EQ(code, 0);
    } else {
      EXPECT_EQ(reply->Str(), "");
      EXPECT_EQ(code, -6);
      EXPECT_EQ(text, "The reply is longer than 64 bytes and was not used");
    }
  }
  CCommChannel::SetSerialReplyWaitsMs(300 * 1000, 7 * 1000);
}

TEST_F(ChannelSerial, ReplyHoldingANulByteIsNotUsed) {
  CCommChannel::SetSerialReplyWaitsMs(2000, 400);
  for (const std::string& text : {std::string(1000, '\0') + "Controller:\r\n", std::string("Contr\0oller:\r\n", 14)}) {
    cli_.SetReply("sho this", text);
    ASSERT_EQ(channel_.OpenSerial(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0, 1), 1);
    std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
    channel_.Close();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Str(), "");
    CString error;
    EXPECT_EQ(channel_.GetError(error), -5);
    EXPECT_EQ(error, "The reply holds a NUL byte and was not used");
  }
  CCommChannel::SetSerialReplyWaitsMs(300 * 1000, 7 * 1000);
}

}  // namespace
}  // namespace vrel::test
