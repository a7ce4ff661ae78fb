/*
 * Checks how an agent connection logs in, keeps modify access, and takes the per-subsystem
 * configuration lock against the simulated agent that AgentFixture provides through agent_, kHost,
 * kPassword, ui_ and Received(). Connection() gives a connection logged in at read level, and
 * CheckModifyAccess then prompts through ui_ for the modify password. The tests rely on ui_'s
 * scripted clock to age that login, and on fault injection to reset or close the socket. Serial
 * and SCSI connections and file viewing skip both the password and the lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>

#include "tests/link/AgentFixture.h"
#include "tests/link/FakeFrame.h"
#include "link/ConnectionManager.h"
#include "link/ErrorReport.h"
#include "link/FrameContext.h"

namespace vrel::test {
namespace {

using Fault = sim::AgentFault;

constexpr std::uint64_t kMinute = 60 * 1000;

class ConnectionLogin : public AgentFixture {
 protected:
  // A connection to subsystem logged in at read level, as the connect routine leaves it.
  std::unique_ptr<CConnectionManager> Connection(const char* subsystem = "SIM1") {
    auto connection = std::make_unique<CConnectionManager>(CConnectionManager::kAgent, kHost, subsystem);
    // Read level (1) is accepted with an empty password.
    EXPECT_EQ(connection->ValidatePassword("", 1), 1);
    return connection;
  }
  std::string LastError(CConnectionManager& connection) {
    CString text;
    connection.GetLastErrorText(text);
    return text.Str();
  }
  FakeFrame frame_;
};

TEST_F(ConnectionLogin, ValidatePasswordLogsInOrReportsWhy) {
  CConnectionManager connection(CConnectionManager::kAgent, kHost, "SIM1");
  EXPECT_EQ(connection.GetAccessLevel(), 1);
  EXPECT_EQ(connection.ValidatePassword(kPassword, 2), 1);
  EXPECT_EQ(connection.GetAccessLevel(), 2);
  // A successful login leaves an open socket.
  EXPECT_GT(connection.GetChannel()->GetSocket(), 0);

  EXPECT_EQ(connection.ValidatePassword("wrong", 2), 0);
  EXPECT_EQ(connection.GetAccessLevel(), 1);
  // A wrong password drops the level back to 1 and closes the socket (0). GetLastErrorText returns
  // 0 but still holds the refusal text.
  EXPECT_EQ(connection.GetChannel()->GetSocket(), 0);
  CString text;
  EXPECT_EQ(connection.GetLastErrorText(text), 0);
  EXPECT_EQ(text, "Password Validation Error to Agent: 127.0.0.1 : [Unauthorized client, connection refused]");
}

TEST_F(ConnectionLogin, ModifyLoginIsTrustedFor60MinutesOnTheClock) {
  auto connection = Connection();
  ui_.ExpectPassword(kPassword);
  EXPECT_EQ(connection->CheckModifyAccess(), 0);
  EXPECT_EQ(connection->GetAccessLevel(), 2);
  EXPECT_EQ(ui_.PasswordPrompts(), 1);

  // Advancing by 59 min 59 s stays inside the trust window with no new prompt. The next 1000 ms
  // reaches 60 min, and the login is asked for again.
  ui_.Advance(59 * kMinute + 59 * 1000);
  EXPECT_EQ(connection->CheckModifyAccess(), 0);
  EXPECT_EQ(ui_.PasswordPrompts(), 1);

  ui_.Advance(1000);
  ui_.ExpectPassword(kPassword);
  EXPECT_EQ(connection->CheckModifyAccess(), 0);
  EXPECT_EQ(ui_.PasswordPrompts(), 2);
  // The prompt after expiry sends a new level-2 login line to the agent.
  EXPECT_EQ(Received().back(), "2 6b0d8537b9b9b5f4b9b9b5f4b9b9b5f4 \n");
}

TEST_F(ConnectionLogin, CancelledPromptRefusesAndKeepsTheReadLogin) {
  auto connection = Connection();
  const int socket = connection->GetChannel()->GetSocket();
  // A null answer means the prompt was cancelled. CheckModifyAccess returns -1 without a box, and
  // the same socket keeps working at read level.
  ui_.ExpectPassword(nullptr);
  EXPECT_EQ(connection->CheckModifyAccess(), -1);
  EXPECT_EQ(connection->GetAccessLevel(), 1);
  EXPECT_EQ(connection->GetChannel()->GetSocket(), socket);
  EXPECT_TRUE(ui_.Boxes().empty());
  std::unique_ptr<CString> reply(connection->GetChannel()->AgentExecute("SIM1", "sho this"));
  ASSERT_TRUE(reply);
}

TEST_F(ConnectionLogin, WrongPasswordIsReportedAndTheReadLoginRestored) {
  auto connection = Connection();
  ui_.ExpectPassword("wrong");
  ui_.ExpectBox("Password Validation Error to Agent: 127.0.0.1 : [Unauthorized client, connection refused]",
                IDOK, "An Error Occurred");
  EXPECT_EQ(connection->CheckModifyAccess(), -1);
  EXPECT_EQ(ui_.Beeps(), 1);
  EXPECT_EQ(connection->GetAccessLevel(), 1);
  // After the wrong password, a read-level login line is sent and the socket stays open. This
  // differs from ValidatePassword, which leaves the socket at 0.
  EXPECT_EQ(Received().back(), "1     ");
  EXPECT_GT(connection->GetChannel()->GetSocket(), 0);
}

TEST_F(ConnectionLogin, SerialScsiAndFileViewNeedNeitherPasswordNorLock) {
  for (int kind : {CConnectionManager::kSerial, CConnectionManager::kScsi}) {
    CConnectionManager connection(kind, "COM1", "9600");
    EXPECT_EQ(connection.GetAccessLevel(), 2);
    EXPECT_EQ(connection.CheckModifyAccess(), 0);
    std::unique_ptr<CString> obtained(connection.ObtainConfigLock());
    std::unique_ptr<CString> released(connection.ReleaseConfigLock());
    EXPECT_EQ(*obtained, "Locks Not Needed");
    EXPECT_EQ(*released, "Locks Not Needed");
  }
  // The third constructor argument is read back as the baud rate: "19200" gives 19200.
  EXPECT_EQ(CConnectionManager(CConnectionManager::kSerial, "COM2", "19200").GetBaudRate(), 19200);
  auto connection = Connection();
  // While a file is being viewed, CheckModifyAccess succeeds without prompting.
  frame_.viewing = true;
  EXPECT_EQ(connection->CheckModifyAccess(), 0);
  EXPECT_EQ(ui_.PasswordPrompts(), 0);
}

TEST_F(ConnectionLogin, ConfigurationLockIsHeldAgainstOtherClientsUntilReleased) {
  auto first = Connection();
  auto second = Connection();
  // The two queued answers serve the two prompts in order.
  ui_.ExpectPassword(kPassword).ExpectPassword(kPassword);
  ASSERT_EQ(first->CheckModifyAccess(), 0);
  ASSERT_EQ(second->CheckModifyAccess(), 0);

  std::unique_ptr<CString> reply(first->ObtainConfigLock());
  EXPECT_EQ(*reply, "<EoM>\n");
  ui_.ExpectBox("Command Execution Error: [Error: configuration lock held by another client: "
                "Subsystem currently locked by another client]",
                IDOK, "Cannot Obtain Agent Configuraton Lock");
  // With the lock held by first, second gets an empty reply, an exclamation box and the same text
  // kept as its last error.
  reply.reset(second->ObtainConfigLock());
  EXPECT_EQ(*reply, "");
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(LastError(*second), "Command Execution Error: [Error: configuration lock held by another client: "
                                "Subsystem currently locked by another client]");

  ui_.ExpectBox("Command Execution Error: [Error: configuration lock not held by this client]", IDOK,
                "Cannot Release Agent Configuraton Lock");
  // Releasing a lock this client does not hold also gives an empty reply and a box.
  reply.reset(second->ReleaseConfigLock());
  EXPECT_EQ(*reply, "");

  // Each subsystem has a lock of its own.
  auto other = Connection("SIM2");
  ui_.ExpectPassword(kPassword);
  ASSERT_EQ(other->CheckModifyAccess(), 0);
  reply.reset(other->ObtainConfigLock());
  EXPECT_EQ(*reply, "<EoM>\n");

  reply.reset(first->ReleaseConfigLock());
  EXPECT_EQ(*reply, "<EoM>\n");
  reply.reset(second->ObtainConfigLock());
  EXPECT_EQ(*reply, "<EoM>\n");
  // A client that goes away leaves the lock free.
  const int holder = agent_->LockHolder("SIM1");
  EXPECT_NE(holder, 0);
  second.reset();
  // Polls for up to 2000 × 1 ms until the agent notices that second has disconnected and frees the
  // lock.
  for (int i = 0; i < 2000 && agent_->LockHolder("SIM1") == holder; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  reply.reset(first->ObtainConfigLock());
  EXPECT_EQ(*reply, "<EoM>\n");
}

// Refused for what they say, not for a lock another client holds.
TEST_F(ConnectionLogin, LockRepliesWithUnauthorizedOrWarningAreRefusals) {
  // The agent refuses because only read access is held. The refusal text goes into the box, and
  // the reply is emptied.
  auto connection = Connection();
  ui_.ExpectBox("Command Execution Error: [Unauthorized: modify access required]", IDOK,
                "Cannot Obtain Agent Configuraton Lock");
  std::unique_ptr<CString> reply(connection->ObtainConfigLock());
  EXPECT_EQ(*reply, "");
  // kReplace swaps the agent's reply for the given text. Any line starting with WARNING is treated
  // as a refusal, even with no lock conflict.
  agent_->QueueFault({Fault::Kind::kReplace, {}, "WARNING: Error in the agent<EoM>\n", 0});
  ui_.ExpectBox("Command Execution Error: [WARNING: Error in the agent]", IDOK, "Cannot Obtain Agent Configuraton Lock");
  reply.reset(connection->ObtainConfigLock());
  EXPECT_EQ(*reply, "");
  agent_->QueueFault({Fault::Kind::kReplace, {}, "WARNING busy<EoM>\n", 0});
  ui_.ExpectBox("Command Execution Error: [WARNING busy]", IDOK, "Cannot Release Agent Configuraton Lock");
  reply.reset(connection->ReleaseConfigLock());
  EXPECT_EQ(*reply, "");
}

TEST_F(ConnectionLogin, LockMessageOnALostAgentEndsTheProgram) {
  auto connection = Connection();
  agent_->QueueFault({Fault::Kind::kReset, {}, "", 0});
  // The expected box is the 10054 error text, then three newlines and the termination line naming
  // host and subsystem.
  ui_.ExpectBox(GetTcpErrorText(10054, kHost).Str() +
                    "\n\n\nThe Oriel for 127.0.0.1 / SIM1, WILL NOW TERMINATE!!!",
                IDOK, "Lost Communication with Agent");
  try {
    std::unique_ptr<CString> reply(connection->ObtainConfigLock());
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(ui_.Beeps(), 1);
  EXPECT_EQ(ui_.Boxes().back().type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(frame_.destroyed, 1);
}

TEST_F(ConnectionLogin, LockMessageAfterAGracefulCloseReturnsNull) {
  auto connection = Connection();
  agent_->QueueFault({Fault::Kind::kClose, {}, "", 0});
  // A graceful close, unlike a reset, returns null with code 0 and does not end the program.
  EXPECT_EQ(connection->ReleaseConfigLock(), nullptr);
  CString text;
  EXPECT_EQ(connection->GetLastErrorText(text), 0);
  EXPECT_EQ(text, "Socket receive error");
}

TEST(ConnectionManager, StripEndOfMessageRemovesTheMarkerAndOneCharacter) {
  // Only the first marker and the one character after it are removed: "a<EoM>\nb<EoM>\n" becomes
  // "ab<EoM>\n". When no character follows, as in "a<EoM>", only the marker goes.
  EXPECT_EQ(CConnectionManager::StripEndOfMessage("a<EoM>\nb<EoM>\n"), "ab<EoM>\n");
  EXPECT_EQ(CConnectionManager::StripEndOfMessage("a<EoM>"), "a");
  EXPECT_EQ(CConnectionManager::StripEndOfMessage("plain"), "plain");
}

}  // namespace
}  // namespace vrel::test
