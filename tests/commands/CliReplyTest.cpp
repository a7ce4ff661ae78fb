/*
 * Tests the CLI reply checks and the line filter on a serial connection whose port never opens, so
 * every command fails and leaves an error text behind. CheckCliReply judges a reply and, when it
 * fails, shows a box with the command and the reply cut short. ShortCheckReply and
 * TolerantCheckReply show the connection's last error instead. IsSafeCliLine screens outgoing
 * lines. ScriptedUi records each box, and each expected box is queued with ExpectBox before the
 * call that shows it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"
#include "commands/CliReply.h"

namespace vrel::test {
namespace {

// A serial connection to a port that does not exist: every command gets no reply.
class NoReplyConnection : public ::testing::Test {
 protected:
  // GetLastErrorText fills an out parameter, so the text is copied into a local and returned.
  CString LastError() {
    CString text;
    connection_.GetLastErrorText(text);
    return text;
  }
  // The test owns the returned string through the unique_ptr. With this port, the pointer comes
  // back null.
  std::unique_ptr<CString> Execute(const char* command) {
    return std::unique_ptr<CString>(connection_.ExecuteCommand(command));
  }

  ScriptedUi ui_;
  // The port path does not exist, so opening fails on every command and sets the last error text.
  CConnectionManager connection_{CConnectionManager::kSerial, "/nonexistent/vrel-tty", "9600"};
};

TEST_F(NoReplyConnection, FullCheckJudgesRepliesAndCutsTheShownReplyBeforeItsLastBracket) {
  // good is the expected return value. A null shown means no box is expected. Upper-case "ERROR"
  // passes, while "Error" and lower-case "error" fail.
  const struct {
    const char* reply;
    int good;
    const char* shown;  // after "CLI command: set d1 run\n"
  } kCases[] = {
      {"set d1 run\r\n", 1, nullptr},
      {"ERROR in capitals only\r\n", 1, nullptr},
      {"an error in lower case\r\n<EoM>", 0, " an error in lower case\r"},
      {"Error 1050: D1 does not exist\r\n<EoM>\n", 0, " Error 1050: D1 does not exist\r"},
      {"Error without a bracket", 0, " Error without a bracket"},
      {"<Error at the start", 0, " "},
      {"x<Error one in", 0, " "},
      {"Error <a> then <EoM>", 0, " Error <a> then"},
  };
  for (const auto& c : kCases) {
    // The shown text drops the last '<' and the character before it, plus everything after. For
    // "Error <a> then <EoM>", the last '<' is at index 15, so the box keeps indices 0 to 13:
    // "Error <a> then". With no '<', the whole reply is kept. A '<' at index 0 or 1 leaves
    // nothing.
    if (c.shown) ui_.ExpectBox(std::string("CLI command: set d1 run\n") + c.shown, IDOK, "Title");
    const CString reply(c.reply);
    EXPECT_EQ(CheckCliReply(connection_, &reply, "set d1 run", "Title"), c.good) << c.reply;
  }
  // Each of the six failing cases shows exactly one box.
  ASSERT_EQ(ui_.Boxes().size(), 6u);
  EXPECT_EQ(ui_.Boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_FALSE(ui_.Boxes()[0].owned);
}

// A null reply and an empty reply are treated alike. Both show "Error: " followed by the
// connection's last error text.
TEST_F(NoReplyConnection, MissingOrEmptyRepliesShowTheLastErrorOnTheLineAfterTheCommand) {
  const std::unique_ptr<CString> reply = Execute("sho this");
  ASSERT_FALSE(reply);
  const CString error = LastError();
  EXPECT_NE(error.Find("Serial Port Open Error:"), -1);
  ui_.ExpectBox("CLI command: sho this\n Error: " + error.Str(), IDOK, "Title");
  EXPECT_EQ(CheckCliReply(connection_, nullptr, "sho this", "Title"), 0);
  const CString empty;
  ui_.ExpectBox("CLI command: sho this\n Error: " + error.Str(), IDOK, "Title");
  EXPECT_EQ(CheckCliReply(connection_, &empty, "sho this", "Title"), 0);
}

// The management-access reply fails all three checks, and none of them shows a box.
TEST_F(NoReplyConnection, LostManagementAccessFailsEveryCheckWithoutAnotherBox) {
  const CString lost(kManagementAccessDisabled);
  EXPECT_EQ(CheckCliReply(connection_, &lost, "set d1 run", "Title"), 0);
  EXPECT_EQ(ShortCheckReply(connection_, &lost, "Title"), 0);
  EXPECT_EQ(TolerantCheckReply(connection_, &lost, "Error 9070:", "Title"), 0);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(NoReplyConnection, ShortAndTolerantChecks) {
  const CString error_reply("Error 9999: whatever it says\r\n");
  // Given a reply that holds an error number, the short and tolerant checks both return 1.
  EXPECT_EQ(ShortCheckReply(connection_, &error_reply, "Title"), 1);
  EXPECT_EQ(TolerantCheckReply(connection_, &error_reply, "Error 9070:", "Title"), 1);

  Execute("sho this");
  const CString error = LastError();
  ui_.ExpectBox(error.Str(), IDOK, "Short");
  EXPECT_EQ(ShortCheckReply(connection_, nullptr, "Short"), 0);
  // The sequence goes on after the box; a tolerated number passes silently.
  ui_.ExpectBox(error.Str(), IDOK, "Tolerant");
  EXPECT_EQ(TolerantCheckReply(connection_, nullptr, "Error 9070:", "Tolerant"), 1);
  EXPECT_EQ(TolerantCheckReply(connection_, nullptr, "Serial Port Open Error:", "Tolerant"), 1);
  EXPECT_EQ(ui_.Boxes().size(), 2u);
}

TEST(CliLineTest, ControlCharactersAreNotSafe) {
  // Carriage return, line feed, tab and DEL are each rejected. Spaces, '=', '!', parentheses and
  // commas pass.
  for (const char* line : {"set d1 run\r", "set d1\nrestart this", "set\td1", "a\x7f"}) {
    EXPECT_FALSE(IsSafeCliLine(line)) << line;
  }
  EXPECT_TRUE(IsSafeCliLine("set D1 identifier = 5 "));
  EXPECT_TRUE(IsSafeCliLine("set unit D1  enable_access_path=(!NEWCON00,HOST3) "));
}

}  // namespace
}  // namespace vrel::test
