// The terminal's connection: typed lines over the agent, a serial line and SCSI reach the
// controller as typed; replies screened for the controller's refusals; the login and the
// modify-access clock; the small read of the subsystem.
#include "terminal/connection/SubsystemConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiTarget.h"
#include "sim/serial/SerialEndpoint.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/agent/AgentEnvironment.h"

namespace vrel::test {
namespace {

// The password the agent is started with, which the modify-access prompts must answer.
constexpr const char* kPassword = "opensesame";
// One minute in milliseconds, the unit of the scripted clock.
constexpr std::uint64_t kMinute = 60 * 1000;

std::string Error(const CSubsystemConnection& connection) {
  CString text;
  connection.GetError(text);
  return text.Str();
}

// The caller owns the returned reply, which the unique_ptr deletes; a null reply becomes "(null)"
// so tests can compare it as a string.
std::string Execute(CSubsystemConnection& connection, const char* line) {
  const std::unique_ptr<CString> reply(connection.ExecuteCommand(line));
  return reply ? reply->Str() : "(null)";
}

class TerminalConnectionAgent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(agent_.Started());
    // Login returns 1 on success and, as the no-agent test shows, 0 on failure.
    ASSERT_EQ(connection_.Login("", CSubsystemConnection::kReadAccess), 1);
  }
  bool Sent(const std::string& message) {
    const std::vector<std::string> received = agent_.Agent().Received();
    return std::find(received.begin(), received.end(), message) != received.end();
  }

  ScriptedUi ui_;
  FakeCliEndpoint cli_;
  // Members are built in declaration order, so cli_ already exists when agent_ is built on it.
  AgentEnvironment agent_{cli_, sim::AgentOptions{.password = kPassword}};
  CSubsystemConnection connection_{CSubsystemConnection::kAgent, "127.0.0.1", "SUB1"};
};

TEST_F(TerminalConnectionAgent, TypedLineGoesOutAsMessage200AndTheReplyComesBackWhole) {
  cli_.SetReply("SHO THIS", "Controller:\r\n  VRC80\r\n");
  // The reply comes back with "<EoM>\n" appended to the CLI's text.
  EXPECT_EQ(Execute(connection_, "SHO THIS"), "Controller:\r\n  VRC80\r\n<EoM>\n");
  EXPECT_TRUE(Sent("200|SUB1|SHO THIS"));
  // A line holding CRLF returns null and never reaches the CLI: only the first line was asked.
  EXPECT_EQ(Execute(connection_, "SHO THIS\r\nSHUTDOWN THIS"), "(null)");
  EXPECT_EQ(cli_.Asked().size(), 1u);
}

TEST_F(TerminalConnectionAgent, RefusalsComeBackEmptyWithTheControllersTextAsTheError) {
  const char* refusals[] = {"Error: no such command", "Unauthorized client", "WARNING: unit is busy"};
  for (const char* refusal : refusals) {
    cli_.SetReply("BAD", refusal);
    // A refusal returns an empty reply rather than null, and the error wraps the text, <EoM>
    // included, in "Command Execution Error: [...]".
    EXPECT_EQ(Execute(connection_, "BAD"), "") << refusal;
    EXPECT_EQ(Error(connection_), std::string("Command Execution Error: [") + refusal + "<EoM>\n]") << refusal;
  }
  // None of these three refusals beeps or opens a box.
  EXPECT_EQ(ui_.Beeps(), 0);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(TerminalConnectionAgent, LostManagementAccessBeepsAndShowsTheStopBox) {
  cli_.SetReply("SET DISABLE_MANAGERS=ALL", "WARNING: Management access disabled");
  ui_.ExpectBoxContaining("The host management access to this connection has been lost.");
  EXPECT_EQ(Execute(connection_, "SET DISABLE_MANAGERS=ALL"), "");
  EXPECT_EQ(ui_.Beeps(), 1);
  ASSERT_EQ(ui_.Boxes().size(), 1u);
  EXPECT_EQ(ui_.Boxes()[0].caption, "Lost Management Access to the Controller");
  EXPECT_EQ(Error(connection_), "Command Execution Error: [WARNING: Management access disabled<EoM>\n]");
}

TEST_F(TerminalConnectionAgent, ModifyAccessIsAskedAtTheFirstChangeAndTrustedForAnHour) {
  ui_.ExpectPassword(kPassword);
  EXPECT_EQ(connection_.CheckModifyAccess(), 0);
  EXPECT_EQ(connection_.GetAccessMode(), CSubsystemConnection::kModifyAccess);
  // 59 min 59 s is 3,599,000 ms, still inside the hour, so no prompt; the next 1000 ms reaches
  // 3,600,000 and the prompt returns.
  ui_.Advance(59 * kMinute + 59 * 1000);
  EXPECT_EQ(connection_.CheckModifyAccess(), 0);
  EXPECT_EQ(ui_.PasswordPrompts(), 1);
  ui_.Advance(1000);
  // A null password means the prompt is cancelled, so the check returns -1.
  ui_.ExpectPassword(nullptr);
  EXPECT_EQ(connection_.CheckModifyAccess(), -1);
  EXPECT_EQ(ui_.PasswordPrompts(), 2);
}

TEST_F(TerminalConnectionAgent, WrongPasswordIsReportedAndTheReadLoginComesBack) {
  ui_.ExpectPassword("wrong");
  ui_.ExpectBox("Password Validation Error to Agent: 127.0.0.1 : [Unauthorized client, connection refused]");
  EXPECT_EQ(connection_.CheckModifyAccess(), -1);
  // The refused password leaves read access in place, and the next line still gets its reply.
  EXPECT_EQ(connection_.GetAccessMode(), CSubsystemConnection::kReadAccess);
  cli_.SetReply("SHO THIS", "ok");
  EXPECT_EQ(Execute(connection_, "SHO THIS"), "ok<EoM>\n");
}

TEST(TerminalConnectionLogin, NoAgentOnTheHostShowsItsBox) {
  ScriptedUi ui;
  FakeCliEndpoint cli;
  AgentEnvironment agent(cli);
  agent.Agent().Stop();
  CSubsystemConnection connection(CSubsystemConnection::kAgent, "127.0.0.1", "SUB1");
  ui.ExpectBox("No Agent running on specified host.");
  EXPECT_EQ(connection.Login("", CSubsystemConnection::kReadAccess), 0);
  EXPECT_FALSE(Error(connection).empty());
}

TEST(TerminalConnectionRead, ReadsControllersDevicesSetsAndUnitsWithTheStatusBox) {
  ScriptedUi ui;
  sim::SimController controller;
  AgentEnvironment agent(controller);
  ASSERT_TRUE(agent.Started());
  const std::string subsystem = controller.Subsystems().front();
  CSubsystemConnection connection(CSubsystemConnection::kAgent, "127.0.0.1", subsystem.c_str());
  ASSERT_EQ(connection.Login("", CSubsystemConnection::kReadAccess), 1);
  CSubsystemRecord* model = connection.AcquireData();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->controller_count, 2);
  EXPECT_GT(model->DeviceCount(), 0);
  EXPECT_GT(model->StoragesetCount(), 0);
  EXPECT_GT(model->UnitCount(), 0);
  EXPECT_EQ(model->HostConnectionCount(), 0);
  // AcquireData sends these five lines in this order.
  EXPECT_EQ(controller.ReceivedLines(),
            (std::vector<std::string>{"sho this", "sho other", "sho device full", "sho stor full", "sho unit full"}));
  ASSERT_EQ(ui.StatusBoxes().size(), 1u);
  EXPECT_EQ(ui.StatusBoxes()[0].titles, std::vector<std::string>{"Scanning..."});
  EXPECT_EQ(ui.StatusBoxes()[0].progress,
            (std::vector<std::string>{"Acquiring CONTROLLER data", "Acquiring DEVICE data", "Acquiring STORAGESET data",
                                      "Acquiring UNIT data"}));
  // One "Scanning..." box shows four progress steps and is closed by the end of the read.
  EXPECT_FALSE(ui.StatusBoxes()[0].open);
}

TEST(TerminalConnectionSerial, LineGetsItsCarriageReturnAndTheEchoedReplyComesBack) {
  ScriptedUi ui;
  FakeCliEndpoint cli;
  sim::SerialEndpoint endpoint(cli);
  ASSERT_TRUE(endpoint.Start());
  cli.SetReply("SHO THIS", "Controller:\r\n");
  CSubsystemConnection connection(CSubsystemConnection::kSerial, endpoint.DevicePath().c_str(), "9600");
  // Over serial the line goes out ending in a bare CR, and the reply begins with the controller's
  // echo of the line.
  EXPECT_EQ(Execute(connection, "SHO THIS"), "SHO THIS\r\nController:\r\n");
  EXPECT_EQ(endpoint.Received(), "SHO THIS\r");
  // Serial grants modify access without a prompt.
  EXPECT_EQ(connection.CheckModifyAccess(), 0);
  EXPECT_EQ(ui.PasswordPrompts(), 0);

  CSubsystemConnection missing(CSubsystemConnection::kSerial, "/dev/no-such-vrel-port", "9600");
  EXPECT_EQ(Execute(missing, "SHO THIS"), "(null)");
  EXPECT_EQ(Error(missing).rfind("Serial Port Open Error: [", 0), 0u);
}

TEST(TerminalConnectionScsi, LineReachesTheControllerWithoutALock) {
  ScriptedUi ui;
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  target.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
  target.SetLockPagePresent(true);
  SetScsiBackend(&target);
  {
    cli.SetReply("SHO THIS", "Controller:\r\n");
    CSubsystemConnection connection(CSubsystemConnection::kScsi, "PhysicalDrive1", "PhysicalDrive1 VRELCORP");
    EXPECT_EQ(Execute(connection, "SHO THIS"), "Controller:\r\n");
    EXPECT_EQ(target.Lines(), std::vector<std::string>{"SHO THIS"});
    // Although a lock page is present, no command with opcode 0x1A reaches the target, and every
    // handle is closed after the line.
    EXPECT_TRUE(target.CommandsWith(0x1A).empty());
    EXPECT_EQ(target.OpenHandles(), 0);

    // PhysicalDrive7 was never added, so opening it fails and the line returns null.
    CSubsystemConnection missing(CSubsystemConnection::kScsi, "PhysicalDrive7", "");
    EXPECT_EQ(Execute(missing, "SHO THIS"), "(null)");
    EXPECT_EQ(Error(missing), "SCSI Device Open Error: [SCSI Open Error:]");
  }
  SetScsiBackend(nullptr);
}

}  // namespace
}  // namespace vrel::test
