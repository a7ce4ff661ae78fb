/*
 * Tests CSerialPort against a simulated serial endpoint that answers through the fake CLI. After a
 * command line is written, the endpoint echoes it and sends the reply. ReadReplyWithin hands the
 * received bytes on as bursts, cut wherever a gap of 250 ms or more falls, and returns null when
 * nothing arrives in time. Other tests cover hang-up, reopening, rejected port names and baud
 * rates, and the mapping of COM names to device paths.
 */
#include "link/SerialPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/support/FakeCliEndpoint.h"
#include "sim/serial/SerialEndpoint.h"
#include "platform/win/SystemError.h"

namespace {

using Clock = std::chrono::steady_clock;

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(endpoint_.Start());
    // Every test in this fixture talks to the endpoint at 9600 baud.
    port_.SetParameters(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0);
  }

  std::string Next(DWORD ms = 400) {
    std::unique_ptr<CString> burst(port_.ReadReplyWithin(ms));
    return burst ? burst->Str() : std::string("<none>");
  }

  vrel::test::FakeCliEndpoint cli_;
  vrel::sim::SerialEndpoint endpoint_{cli_};
  CSerialPort port_;
};

TEST_F(SerialPortTest, LineArrivesWithItsCarriageReturnAndTheReplyComesBack) {
  cli_.SetReply("sho this", "Controller:\r\n  VRC 1\r\n");
  ASSERT_EQ(port_.Open(), 0);
  EXPECT_EQ(port_.Open(), 0);  // an open port stays as it is
  ASSERT_EQ(port_.Write("sho this\r"), 0);
  // The echoed command, ended by "\r\n", comes first in the same burst as the reply.
  EXPECT_EQ(Next(), "sho this\r\nController:\r\n  VRC 1\r\n");
  EXPECT_EQ(Next(100), "<none>");
  port_.Close();
  EXPECT_EQ(endpoint_.Received(), "sho this\r");
  EXPECT_EQ(cli_.Asked(), std::vector<std::string>{"SUB1:sho this"});
}

struct BurstCase {
  const char* name;
  int parts;
  int pause_ms;
  int bursts;
};

class SerialBurstTest : public SerialPortTest, public ::testing::WithParamInterface<BurstCase> {};

// Parts closer than the 250 ms gap join into one burst; parts further apart are bursts of
// their own, and every byte arrives in one of them.
TEST_P(SerialBurstTest, GapCutsTheReplyIntoBursts) {
  const std::string reply = "Controller: one two three four five six\r\n";
  cli_.SetReply("sho this", reply);
  endpoint_.SetBursts(GetParam().parts, GetParam().pause_ms);
  ASSERT_EQ(port_.Open(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the reader has settled
  ASSERT_EQ(port_.Write("sho this\r"), 0);
  std::string joined;
  for (int i = 0; i < GetParam().bursts; ++i) {
    // The 700 ms wait is longer than the 400 ms pause, so each burst arrives before the wait ends.
    const std::string burst = Next(700);
    ASSERT_NE(burst, "<none>") << "burst " << i;
    joined += burst;
  }
  EXPECT_EQ(Next(100), "<none>");
  EXPECT_EQ(joined, "sho this\r\n" + reply);
}

// Three parts 60 ms apart come as one burst; 400 ms apart they come as three, the echo joining the
// first part.
INSTANTIATE_TEST_SUITE_P(Pauses, SerialBurstTest,
                         ::testing::Values(BurstCase{"ShortPausesJoin", 3, 60, 1},
                                           BurstCase{"LongPausesCut", 3, 400, 3}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(SerialPortTest, SilentPortGivesNoReply) {
  endpoint_.SetSilent(true);
  ASSERT_EQ(port_.Open(), 0);
  ASSERT_EQ(port_.Write("sho this\r"), 0);
  EXPECT_EQ(Next(300), "<none>");
  port_.Close();
  EXPECT_EQ(endpoint_.Received(), "sho this\r");
  EXPECT_TRUE(cli_.Asked().empty());
}

// The stream keeps going for 700 ms, well past the 400 ms wait. A burst of at least 15 bytes (five
// "xyz") shows the wait is extended while bytes keep arriving.
TEST_F(SerialPortTest, WaitGoesOnWhileABurstIsStillArriving) {
  endpoint_.StartStream("xyz", 40);
  ASSERT_EQ(port_.Open(), 0);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    endpoint_.StopStream();
  });
  const std::string burst = Next(400);
  stopper.join();
  ASSERT_NE(burst, "<none>");
  EXPECT_GE(burst.size(), 3u * 5);
  EXPECT_EQ(burst.substr(0, 6), "xyzxyz");
}

// Closing and reopening drops the unread reply, so only the new command's echo and reply come
// back.
TEST_F(SerialPortTest, BurstsOfAnEarlierCommandDoNotPrefixTheNextReply) {
  ASSERT_EQ(port_.Open(), 0);
  ASSERT_EQ(port_.Write("sho other\r"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the reply is queued unread
  port_.Close();
  ASSERT_EQ(port_.Open(), 0);
  ASSERT_EQ(port_.Write("sho this\r"), 0);
  EXPECT_EQ(Next(), "sho this\r\nreply to sho this\r\n");
}

TEST_F(SerialPortTest, HangUpIsReportedAndCloseDoesNotWaitForTheRetry) {
  ASSERT_EQ(port_.Open(), 0);
  testing::internal::CaptureStdout();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  endpoint_.HangUp();
  // Gives the reader time to notice the hang-up before Close is timed.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = Clock::now();
  port_.Close();
  const auto took = Clock::now() - start;
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_EQ(printed, "Error = " + std::to_string(vrel::syserr::ERROR_DEVICE_NOT_CONNECTED) + "\n");
  EXPECT_FALSE(port_.IsOpen());
}

struct OpenFailure {
  const char* label;
  const char* name;
  int baud_rate;
  DWORD error;
};

class SerialOpenFailureTest : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(SerialOpenFailureTest, FailedOpenReturnsTheCodeAndLeavesThePortClosed) {
  vrel::test::FakeCliEndpoint cli;
  vrel::sim::SerialEndpoint endpoint(cli);
  ASSERT_TRUE(endpoint.Start());
  // A null name uses the live endpoint, so only the baud rate can make the open fail.
  const std::string name =
      GetParam().name ? std::string(GetParam().name) : endpoint.DevicePath();
  CSerialPort port;
  port.SetParameters(name.c_str(), GetParam().baud_rate, 0, 8, 0);
  EXPECT_EQ(port.Open(), static_cast<int>(GetParam().error));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_NE(port.Write("sho this\r"), 0);
}

// Names that do not exist or do not have a port name's form, including a path with a parent step,
// give ERROR_FILE_NOT_FOUND. A baud rate of 0 or one outside the known rates gives
// ERROR_INVALID_PARAMETER.
INSTANTIATE_TEST_SUITE_P(
    Ports, SerialOpenFailureTest,
    ::testing::Values(
        OpenFailure{"MissingTerminal", "/dev/pts/999999", 9600, vrel::syserr::ERROR_FILE_NOT_FOUND},
        OpenFailure{"PortZero", "COM0", 9600, vrel::syserr::ERROR_FILE_NOT_FOUND},
        OpenFailure{"ParentStep", "/dev/pts/../null", 9600, vrel::syserr::ERROR_FILE_NOT_FOUND},
        OpenFailure{"NotAPortName", "tty0", 9600, vrel::syserr::ERROR_FILE_NOT_FOUND},
        OpenFailure{"BaudZero", nullptr, 0, vrel::syserr::ERROR_INVALID_PARAMETER},
        OpenFailure{"BaudUnknown", nullptr, 12345, vrel::syserr::ERROR_INVALID_PARAMETER}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST_F(SerialPortTest, BurstLongerThanTheBufferIsHandedOnInPiecesWithoutLoss) {
  const std::string reply(150000, 'q');
  cli_.SetReply("sho unit full", reply);
  ASSERT_EQ(port_.Open(), 0);
  ASSERT_EQ(port_.Write("sho unit full\r"), 0);
  // A busy machine may cut the stream at more places; no burst may pass the buffer, and
  // nothing may be lost.
  std::string joined;
  std::size_t bursts = 0;
  for (std::string burst = Next(3000); burst != "<none>"; burst = Next(3000), ++bursts) {
    // No burst may be longer than kBurstBufferSize - 1 bytes, so 150000 bytes must come in at
    // least two bursts.
    EXPECT_LE(burst.size(), static_cast<std::size_t>(CSerialPort::kBurstBufferSize - 1));
    joined += burst;
  }
  EXPECT_GE(bursts, 2u);
  EXPECT_EQ(joined, "sho unit full\r\n" + reply);
}

// "COMn" maps to /dev/ttyS with n - 1, whatever the case of the letters, and /dev/pts paths pass
// unchanged. A bare "COM", trailing characters or any other path give an empty result.
TEST(SerialLineTest, PortNamesMapToDevicePaths) {
  EXPECT_EQ(vrel::SerialLine::DevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(vrel::SerialLine::DevicePath("com12"), "/dev/ttyS11");
  EXPECT_EQ(vrel::SerialLine::DevicePath("/dev/pts/3"), "/dev/pts/3");
  EXPECT_EQ(vrel::SerialLine::DevicePath("COM"), "");
  EXPECT_EQ(vrel::SerialLine::DevicePath("COM1x"), "");
  EXPECT_EQ(vrel::SerialLine::DevicePath("/etc/passwd"), "");
}

}  // namespace
