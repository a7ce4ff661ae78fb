// The terminal's options of the transports: SCSI without the host-access lock, statuses
// retried alike and units found by "Vrs"; agent replies of up to 1 MiB as the manager's, and only the
// messages the terminal speaks; serial bursts awaited 3 s each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/CommChannel.h"
#include "link/ScsiDevice.h"
#include "sim/scsi/ScsiTarget.h"
#include "sim/serial/SerialEndpoint.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/agent/AgentEnvironment.h"

namespace vrel::test {
namespace {

// Units that only one applet lists.
constexpr const char* kTerminalInquiry = "VRELCORPVrs             V85 VS80412345CX00000001";
// The two inquiry strings differ only in their product text, so each applet's enumeration keeps
// only one of units 1 and 2.
constexpr const char* kManagerInquiry = "VRELCORPVrelmont        V85 VS80412345CX00000001";

class TerminalScsi : public ::testing::Test {
 protected:
  // Unit 1 answers with the terminal's inquiry and unit 2 with the manager's. The target then
  // becomes the backend that every CScsiDevice in these tests opens through.
  void SetUp() override {
    target_.AddUnit(1, {2, 0, 1, 0}, kTerminalInquiry);
    target_.AddUnit(2, {2, 0, 2, 0}, kManagerInquiry);
    SetScsiBackend(&target_);
  }
  // Closing first lets the target confirm that no handle is left open. Clearing the backend keeps
  // later tests from reaching this fixture's destroyed target.
  void TearDown() override {
    device_.Close();
    EXPECT_EQ(target_.OpenHandles(), 0);
    SetScsiBackend(nullptr);
  }

  ScriptedUi ui_;
  FakeCliEndpoint cli_;
  // Declared after cli_, so the endpoint it is built on already exists when it is constructed.
  sim::ScsiTarget target_{cli_};
  CScsiDevice device_{LinkVariant::kTerminal};
};

// The terminal goes straight to the CLI even with the lock page present. The command and the line
// account for the two opcode-0x1D commands, and no mode page is read or written.
TEST_F(TerminalScsi, CliExchangeTakesNoHostAccessLock) {
  target_.SetLockPagePresent(true);
  cli_.SetReply("sho this", "Controller: VRC80");
  ASSERT_EQ(device_.Open("PhysicalDrive1"), 0);
  std::unique_ptr<CString> reply(device_.SendCliCommand("sho this\r"));
  EXPECT_EQ(reply->Str(), "Controller: VRC80");
  device_.SendCliLine("restart this\r");
  EXPECT_TRUE(target_.CommandsWith(0x1A).empty());  // no MODE SENSE of the lock page
  EXPECT_TRUE(target_.CommandsWith(0x15).empty());  // no MODE SELECT
  EXPECT_EQ(target_.CommandsWith(0x1D).size(), 2u);
}

// On the terminal a check condition is retried like any other status. The two injected failures
// plus the good retry give three opcode-0x00 commands, and no sense text is left behind.
TEST_F(TerminalScsi, CheckConditionIsRetriedLikeAnyStatusAndLeavesNoSenseText) {
  ASSERT_EQ(device_.Open("PhysicalDrive1"), 0);
  target_.InjectStatus(0x00, 2, 2, 5, 0x24, 0);  // two ILLEGAL REQUEST answers, then GOOD
  EXPECT_EQ(device_.TestUnitReady(), CScsiDevice::kGood);
  EXPECT_EQ(target_.CommandsWith(0x00).size(), 3u);
  CString text;
  device_.GetError(text);
  EXPECT_EQ(text.Find("Check Condition"), -1);

  // A hundred failing answers outlast the retries. The status comes back as a check condition, and
  // the error text names the exhausted retries rather than the sense data.
  target_.InjectStatus(0x00, 100, 2, 6, 0x29, 0);
  EXPECT_EQ(device_.TestUnitReady(), CScsiDevice::kCheckCondition);
  device_.GetError(text);
  EXPECT_EQ(text, "DeviceIOControl Error: Retries exhausted");

  // A default-built device is the manager's, and it returns the first check condition without
  // retrying.
  CScsiDevice manager;
  ASSERT_EQ(manager.Open("PhysicalDrive1"), 0);
  target_.InjectStatus(0x00, 1, 2, 5, 0x24, 0);
  EXPECT_EQ(manager.TestUnitReady(), CScsiDevice::kCheckCondition);
  manager.Close();
}

// The terminal keeps the units that name "Vrs", the manager those that name "Vrelmont"; both
// list the simulated controller.
TEST_F(TerminalScsi, EnumerationKeepsTheUnitsThatNameVrs) {
  // Unit 3 answers with the simulated controller's own inquiry, which both enumerations keep.
  target_.AddUnit(3, {2, 0, 3, 0}, sim::ScsiTarget::ControllerInquiry());
  // Names the enumerated devices in the list's order.
  const auto names = [](CScsiDevice& device) {
    CScsiDeviceList list;
    device.EnumerateDevices(list);
    std::vector<std::string> found;
    for (int i = 0; i < list.GetCount(); ++i) found.push_back(list.GetAt(i)->name.Str());
    return found;
  };
  EXPECT_EQ(names(device_), (std::vector<std::string>{"PhysicalDrive1", "PhysicalDrive3"}));
  CScsiDevice manager;
  EXPECT_EQ(names(manager), (std::vector<std::string>{"PhysicalDrive2", "PhysicalDrive3"}));
}

class TerminalAgent : public ::testing::Test {
 protected:
  // Logs in with an empty password at level 1 before each test, so every exchange below runs on a
  // logged-in channel.
  void SetUp() override {
    ASSERT_TRUE(agent_.Started());
    ASSERT_GT(channel_.OpenSocket("127.0.0.1", "client"), 0);
    ASSERT_EQ(channel_.AgentLogin("", 1), 0);
  }

  ScriptedUi ui_;
  FakeCliEndpoint cli_;
  AgentEnvironment agent_{cli_};
  CCommChannel channel_{CCommChannel::kAgent, LinkVariant::kTerminal};
};

// The terminal's replies are bounded as the manager's: up to 1 MiB with the end marker.
TEST_F(TerminalAgent, ExecuteRepliesUpToOneMebibyteAndALongerOneIsNotUsed) {
  // 200000 bytes are well under the bound, so the end marker sits right after them, at offset
  // 200000.
  cli_.SetReply("sho unit full", std::string(200000, 'r'));
  std::unique_ptr<CString> reply(channel_.AgentExecute("SUB1", "sho unit full"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Find("<EoM>"), 200000);

  // A body of exactly 1048576 bytes plus the end marker passes the bound, so nothing is returned
  // and the error is -6. The next command still gets its own reply, so the connection stays in
  // step.
  cli_.SetReply("sho device full", std::string(1024 * 1024, 'r'));
  EXPECT_EQ(channel_.AgentExecute("SUB1", "sho device full"), nullptr);
  CString text;
  EXPECT_EQ(channel_.GetError(text), -6);
  EXPECT_EQ(text, "The reply is longer than 1048576 bytes and was not used");
  reply.reset(channel_.AgentExecute("SUB1", "sho this"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Str(), "reply to sho this\r\n<EoM>\n");
}

TEST_F(TerminalAgent, SendsNoneOfTheManagersOtherMessages) {
  // Taking the agent's message count first lets the check below prove that none of the four calls
  // sent anything.
  const std::size_t before = agent_.Agent().Received().size();
  EXPECT_EQ(channel_.AgentGetStatus("SUB1"), nullptr);
  EXPECT_EQ(channel_.AgentObtainLock("SUB1"), nullptr);
  EXPECT_EQ(channel_.AgentReleaseLock("SUB1"), nullptr);
  std::unique_ptr<CString> host(channel_.AgentGetHostInfo());
  EXPECT_TRUE(host->IsEmpty());
  EXPECT_EQ(agent_.Agent().Received().size(), before);
  CString text;
  channel_.GetError(text);
  // The error text names the refused message by its number.
  EXPECT_EQ(text, "Message 101 is not sent by this program");
  // The connection is still good for the terminal's own messages.
  std::unique_ptr<CString> reply(channel_.AgentExecute("SUB1", "sho this"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Str(), "reply to sho this\r\n<EoM>\n");
}

class TerminalSerial : public ::testing::Test {
 protected:
  // The serial endpoint must be running before the channel opens its device path.
  void SetUp() override { ASSERT_TRUE(endpoint_.Start()); }

  FakeCliEndpoint cli_;
  sim::SerialEndpoint endpoint_{cli_};
  CCommChannel channel_{CCommChannel::kSerial, LinkVariant::kTerminal};
};

TEST_F(TerminalSerial, BurstsWithinThreeSecondsAreJoinedAndSilenceEndsTheReplySoon) {
  // The reply arrives in two bursts. They are joined after the echoed command line into one reply.
  cli_.SetReply("sho this", "Controller:\r\n  VRC80\r\n");
  endpoint_.SetBursts(2, 1000);
  ASSERT_EQ(channel_.OpenSerial(endpoint_.DevicePath().c_str(), 9600, 0, 8, 0, 10), 1);
  std::unique_ptr<CString> reply(channel_.SendCommand("sho this\r"));
  EXPECT_EQ(reply->Str(), "sho this\r\nController:\r\n  VRC80\r\n");

  // A silent line yields an empty reply, and the wait must end well inside 30 seconds instead of
  // hanging.
  endpoint_.SetSilent(true);
  const auto start = std::chrono::steady_clock::now();
  reply.reset(channel_.SendCommand("sho other\r"));
  EXPECT_TRUE(reply->IsEmpty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  channel_.Close();
}

}  // namespace
}  // namespace vrel::test
