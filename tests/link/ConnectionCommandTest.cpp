/*
 * Drives the connection manager's command path against a simulated agent whose CLI answers from a
 * table set on endpoint_. Each test sends lines through Run, which turns a null reply into
 * "(null)" so that it differs from an empty reply. ScriptedUi records the boxes and beeps the link
 * raises, and FakeFrame records whether the main window was destroyed. The tests cover screening
 * of replies, refusal of lines before anything is sent, ending the program when the agent is lost,
 * and the locate and status commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/link/FakeFrame.h"
#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"

namespace vrel::test {
namespace {

// A connection logged in at read level to a simulated agent whose CLI answers from a table.
class ConnectionCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(environment_.Started());
    connection_ = environment_.Connect("SUB1");
    ASSERT_TRUE(connection_);
  }
  // Drops the connection before the fixture's members are destroyed, so it goes away while the
  // agent environment still exists.
  void TearDown() override { connection_.reset(); }
  sim::AgentServer& agent() { return environment_.Agent(); }
  // The reply's text, or "(null)".
  std::string Run(const char* line) {
    const std::unique_ptr<CString> reply(connection_->ExecuteCommand(line));
    return reply ? reply->Str() : "(null)";
  }
  std::string LastError() {
    CString text;
    connection_->GetLastErrorText(text);
    return text.Str();
  }

  ScriptedUi ui_;
  FakeFrame frame_;
  FakeCliEndpoint endpoint_;
  // Takes endpoint_, so it is declared after it: members are built in declaration order.
  AgentEnvironment environment_{endpoint_};
  std::unique_ptr<CConnectionManager> connection_;
};

TEST_F(ConnectionCommand, AgentRepliesAreScreenedForLostAccessAndCommunicationErrors) {
  // Ordinary replies and CLI errors come back with "<EoM>\n" appended. A management-access warning
  // is replaced by a marker word, and communication errors become an empty reply. The last three
  // rows each raise one box.
  struct Case {
    const char* reply;
    const char* want;
    const char* box_caption;  // null: no box
    const char* box_text;
  } cases[] = {
      {"D1 DISK10000 raid5\r\n", "D1 DISK10000 raid5\r\n<EoM>\n", nullptr, nullptr},
      {"Error 9070: no such unit\r\n", "Error 9070: no such unit\r\n<EoM>\n", nullptr, nullptr},
      {"WARNING: Management access denied\r\n", "Management_access_disabled",
       "Lost Management Access to the Controller", "The host management access to this connection has been lost."},
      {"Error: lost communication with subsystem\r\n", "", "Dravelin Tessaly",
       "The connection to the subsystem has been lost."},
      {"WARNING Unable to open device\r\n", "", "Dravelin Tessaly",
       "There is a problem communicating with the controller/subsystem."},
  };
  for (const auto& c : cases) {
    endpoint_.SetReply("sho unit", c.reply);
    if (c.box_caption) ui_.ExpectBoxContaining(c.box_text, IDOK);
    // The box count is taken before each run, so each case proves that it added exactly one box or
    // none.
    const std::size_t boxes = ui_.Boxes().size();
    EXPECT_EQ(Run("sho unit"), c.want) << c.reply;
    if (c.box_caption) {
      ASSERT_EQ(ui_.Boxes().size(), boxes + 1);
      EXPECT_EQ(ui_.Boxes().back().caption, c.box_caption);
    } else {
      EXPECT_EQ(ui_.Boxes().size(), boxes);
    }
  }
  // Three boxes appear across the table, but only one beep is counted.
  EXPECT_EQ(ui_.Beeps(), 1);
}

TEST_F(ConnectionCommand, LineWithAControlCharacterIsRefusedAndNothingIsSent) {
  const auto asked = endpoint_.Asked().size();
  for (const char* line : {"sho this\r\nset this nofailover", "sho\nunit", "add unit D1\tDISK1", "\x1b[2J"}) {
    EXPECT_EQ(Run(line), "(null)") << line;
    EXPECT_NE(LastError().find("was not sent"), std::string::npos);
  }
  EXPECT_EQ(endpoint_.Asked().size(), asked);
}

TEST_F(ConnectionCommand, LineLongerThanTheBoundIsRefusedAndNothingIsSent) {
  const int bound = kMaxCliLineLength;
  const std::string name = "add unit D1 DISK10000 ";
  struct Case {
    std::string line;
    bool sent;
  } cases[] = {
      {name + std::string(bound - name.size(), 'x'), true},
      {name + std::string(bound - name.size() + 1, 'x'), false},
      {name + std::string(100000, 'x'), false},
  };
  for (const Case& c : cases) {
    const auto asked = endpoint_.Asked().size();
    const std::string reply = Run(c.line.c_str());
    EXPECT_EQ(endpoint_.Asked().size(), asked + (c.sent ? 1 : 0)) << c.line.size();
    if (!c.sent) {
      EXPECT_EQ(reply, "(null)");
      EXPECT_EQ(LastError(), "Command Execution Error: [the command is longer than 1024 characters and was not sent]");
    }
  }
}

// The port does not exist, yet the error is the length refusal with code -1, so the length check
// comes before any open.
TEST(ConnectionLocalStatus, LineLongerThanTheBoundIsRefusedBeforeThePortOpens) {
  ScriptedUi ui;
  for (int kind : {CConnectionManager::kSerial, CConnectionManager::kScsi}) {
    CConnectionManager connection(kind, "/nonexistent/port", "9600");
    EXPECT_EQ(connection.ExecuteCommand(CString(std::string(2000, 'x'))), nullptr);
    CString text;
    EXPECT_EQ(connection.GetLastErrorText(text), -1);
    EXPECT_NE(text.Find("longer than 1024"), -1) << kind;
  }
}

TEST(ConnectionLocalStatus, SubsystemNameWithAControlCharacterIsRefusedWithItsText) {
  ScriptedUi ui;
  for (int kind : {CConnectionManager::kSerial, CConnectionManager::kScsi}) {
    CConnectionManager connection(kind, "COM1", "9600");
    EXPECT_EQ(connection.GetSubsystemStatus("SUB\r1"), nullptr);
    CString text;
    EXPECT_EQ(connection.GetLastErrorText(text), -1);
    EXPECT_NE(text.Find("was not sent"), -1) << kind;
  }
}

TEST_F(ConnectionCommand, EmptyReplyGivesTheExecutionErrorAndSuccessClearsTheCode) {
  endpoint_.SetReply("sho stor", "");
  // An empty reply still gets the end marker appended. The successful command after it leaves
  // GetLastErrorText at 0.
  EXPECT_EQ(Run("sho stor"), "<EoM>\n");
  EXPECT_EQ(Run("sho unit"), "reply to sho unit\r\n<EoM>\n");
  CString text;
  EXPECT_EQ(connection_->GetLastErrorText(text), 0);
}

TEST_F(ConnectionCommand, LostAgentEndsTheProgramAfterItsBox) {
  // A reset makes the command raise a stop box and throw ProcessExit with code 0 after one beep
  // and one window destruction, instead of returning.
  agent().QueueFault({sim::AgentFault::Kind::kReset, {}, "", 0});
  ui_.ExpectBoxContaining(", WILL NOW TERMINATE!!!");
  try {
    Run("sho unit");
    FAIL() << "the program should have ended";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(ui_.Boxes().back().caption, "Lost Communication with Agent");
  EXPECT_EQ(ui_.Boxes().back().type, MB_OK | MB_ICONSTOP);
  EXPECT_NE(ui_.Boxes().back().text.find("The Oriel for 127.0.0.1 / SUB1"), std::string::npos);
  EXPECT_EQ(ui_.Beeps(), 1);
  EXPECT_EQ(frame_.destroyed, 1);
}

// A reset during the host description closes the socket; the next command ends the program
// with the reset, not with the socket it left behind.
TEST_F(ConnectionCommand, LostAgentEndingNamesTheFirstCause) {
  agent().QueueFault({sim::AgentFault::Kind::kReset, {}, "", 0});
  // The reset during AgentGetHostInfo yields an empty string, and the box raised by the next
  // command names the 10054 reset.
  EXPECT_EQ(std::unique_ptr<CString>(connection_->GetChannel()->AgentGetHostInfo())->Str(), "");
  ui_.ExpectBoxContaining("TCP Error: 10054 - WSAECONNRESET. Connection reset by peer.");
  EXPECT_THROW(Run("sho unit"), ProcessExit);
}

TEST_F(ConnectionCommand, LocateRunsUntilTheUserConfirms) {
  // An empty name returns 0 and sends nothing. A named unit is bracketed by two "locate cancel"
  // lines and returns 1 once the box is confirmed.
  EXPECT_EQ(connection_->Locate(""), 0);
  EXPECT_TRUE(endpoint_.Asked().empty());
  ui_.ExpectBox("Press OK to stop locating D100.", IDOK, "Locate");
  EXPECT_EQ(connection_->Locate("D100"), 1);
  EXPECT_EQ(endpoint_.Asked(),
            (std::vector<std::string>{"SUB1:locate cancel", "SUB1:locate D100", "SUB1:locate cancel"}));
  endpoint_.SetReply("locate DISK9", "WARNING: Management access is disabled\r\n");
  ui_.ExpectBoxContaining("management access");
  EXPECT_EQ(connection_->Locate("DISK9"), -1);
  EXPECT_EQ(ui_.Boxes().back().caption, "Lost Management Access to the Controller");
  // A closed socket also gives -1, but its box carries the Locate caption rather than the access
  // caption.
  agent().QueueFault({sim::AgentFault::Kind::kClose, {}, "", 0});
  ui_.ExpectBoxContaining("Socket receive error");
  EXPECT_EQ(connection_->Locate("DISK9"), -1);
  EXPECT_EQ(ui_.Boxes().back().caption, "Locate");
}

TEST_F(ConnectionCommand, StatusRepliesWithRefusalsAreEmptied) {
  std::unique_ptr<CString> status(connection_->GetSubsystemStatus("SUB1"));
  ASSERT_TRUE(status);
  // A known subsystem yields eleven zero characters. An unknown one yields an empty string and an
  // error text that begins with the execution-error prefix.
  EXPECT_EQ(*status, "00000000000");
  status.reset(connection_->GetSubsystemStatus("NOSUCH"));
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->IsEmpty());
  EXPECT_EQ(LastError().rfind("Command Execution Error: [", 0), 0u);
}

}  // namespace
}  // namespace vrel::test
