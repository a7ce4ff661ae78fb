// The guards every change command shares, against the simulated controller behind the
// simulated agent: the configuration lock and the re-read rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "link/ConfigLockGuard.h"
#include "link/ReReadRule.h"
#include "model/Lookups.h"
#include "tests/commands/ControllerFixture.h"

namespace vrel::test {
namespace {

using Fault = sim::AgentFault;

// Logs in with change access in SetUp, since the agent hands its lock only to such clients;
// ReplaceNextAgentReply swaps the agent's next answer for the given text.
class ChangeGuards : public ControllerFixture {
 protected:
  // The agent hands its lock to clients logged in for changes only.
  void SetUp() override {
    ControllerFixture::SetUp();
    ASSERT_EQ(connection_->ValidatePassword("", CConnectionManager::kModifyAccess), 1);
  }
  void ReplaceNextAgentReply(const std::string& text) {
    environment_.Agent().QueueFault({Fault::Kind::kReplace, {}, text, 0});
  }
};

// A reply grants the lock only if it begins, case and all, with "<EoM>" or "Locks Not Needed"; a
// leading space, a truncated mark, an empty reply or no reply at all does not.
TEST(ConfigLockReply, GrantsOnlyWhenItBeginsWithTheTwoMarks) {
  const struct {
    const char* reply;  // null: no reply
    bool granted;
  } kCases[] = {
      {"<EoM>\n", true},
      {"<EoM>", true},
      {"Locks Not Needed", true},
      {"Locks Not Needed for SCSI<EoM>\n", true},
      {nullptr, false},
      {"", false},
      {"Locks Not Neede", false},
      {"locks not needed", false},
      {" <EoM>", false},
      {"<EoM", false},
      {"Error: configuration lock held by another client<EoM>\n", false},
  };
  for (const auto& c : kCases) {
    const CString text(c.reply ? c.reply : "");
    // Null stands for no reply at all, which must not grant.
    EXPECT_EQ(CConfigLockGuard::IsGrantingReply(c.reply ? &text : nullptr), c.granted) << (c.reply ? c.reply : "null");
  }
}

// The guard obtains the lock (201) on construction and releases it (202) either through Release or
// when it goes out of scope; a Release followed by the end of scope sends only one 202.
TEST_F(ChangeGuards, GrantedLockIsReleasedOnEveryWayOut) {
  const auto change = [&](bool leave_early) {
    CConfigLockGuard lock(*connection_);
    EXPECT_TRUE(lock.IsGranted());
    EXPECT_NE(environment_.Agent().LockHolder(Sim().name), 0);
    if (leave_early) return;
    lock.Release();
    EXPECT_EQ(environment_.Agent().LockHolder(Sim().name), 0);
  };
  change(true);
  EXPECT_EQ(environment_.Agent().LockHolder(Sim().name), 0);
  change(false);
  // The release after an explicit one sends nothing more.
  EXPECT_EQ(LockMessages(), (std::vector<std::string>{"201", "202", "201", "202"}));
}

// "Locks Not Needed" counts as granted, so the guard still sends its release.
TEST_F(ChangeGuards, LocksNotNeededGrantsAndIsReleased) {
  ReplaceNextAgentReply("Locks Not Needed<EoM>\n");
  {
    CConfigLockGuard lock(*connection_);
    EXPECT_TRUE(lock.IsGranted());
  }
  EXPECT_EQ(LockMessages(), (std::vector<std::string>{"201", "202"}));
}

// Another client holds the lock, so this guard's 201 is refused with a box; neither Release nor
// the end of scope sends 202 for a lock it never held.
TEST_F(ChangeGuards, RefusedLockIsNeverReleased) {
  const auto other = environment_.Connect(Sim().name.c_str());
  ASSERT_TRUE(other);
  ASSERT_EQ(other->ValidatePassword("", CConnectionManager::kModifyAccess), 1);
  std::unique_ptr<CString> held(other->ObtainConfigLock());
  ui_.ExpectBoxContaining("Subsystem currently locked by another client]", IDOK);
  {
    CConfigLockGuard lock(*connection_);
    EXPECT_FALSE(lock.IsGranted());
    lock.Release();
  }
  // The other client's lock stands; only the refused obtain went out from this one.
  EXPECT_NE(environment_.Agent().LockHolder(Sim().name), 0);
  EXPECT_EQ(LockMessages(), (std::vector<std::string>{"201", "201"}));
}

// A single accepted line since the rule was made calls for exactly one "sho this" on ReRead; only
// when both lines fail is none sent; after ReRead the rule asks for nothing more.
TEST_F(ChangeGuards, AnyAcceptedLineOfASequenceBringsOneReRead) {
  const struct {
    const char* name;
    const char* first_reply;   // null: the controller's own reply
    const char* second_reply;
    bool reread;
  } kCases[] = {
      {"both accepted", nullptr, nullptr, true},
      {"failure at the second line", nullptr, "Error 4100: no\r\n", true},
      {"failure at the first line only", "Error 4100: no\r\n", nullptr, true},
      {"both failed", "Error 4100: no\r\n", "%CLI-E-lost error\r\n", false},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    // Inject makes the controller answer that line with the given error text instead of its own
    // reply.
    if (c.first_reply) endpoint_.Inject("add spare DISK50500", c.first_reply);
    if (c.second_reply) endpoint_.Inject("add spare DISK60500", c.second_reply);
    CReReadRule rule(*connection_);
    for (const char* line : {"add spare DISK50500", "add spare DISK60500"}) {
      const std::unique_ptr<CString> reply(connection_->ExecuteCommand(line));
    }
    EXPECT_EQ(rule.NeedsReRead(), c.reread) << c.name;
    // ReRead succeeds even when no re-read was needed.
    ASSERT_TRUE(rule.ReRead()) << c.name;
    const Lines sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "sho this"), c.reread ? 1 : 0) << c.name;
    // Once read back, the same lines ask for nothing more.
    EXPECT_FALSE(rule.NeedsReRead()) << c.name;
    // The spares are deleted after the checks so the next case starts from the same configuration.
    for (const char* spare : {"delete spare DISK50500", "delete spare DISK60500"}) {
      const std::unique_ptr<CString> reply(connection_->ExecuteCommand(spare));
    }
  }
}

// A rescan covers the lines accepted before it, so NeedsReRead turns false; a line added after it
// turns it true again.
TEST_F(ChangeGuards, APassOfTheCommandObjectCoversTheLinesBeforeIt) {
  CReReadRule rule(*connection_);
  EXPECT_EQ(cmd_->AddSpare("DISK50500"), 1);
  EXPECT_EQ(rule.AcceptedLines(), 1);
  ASSERT_TRUE(connection_->Rescan());
  EXPECT_FALSE(rule.NeedsReRead());
  EXPECT_EQ(cmd_->AddSpare("DISK60500"), 1);
  EXPECT_TRUE(rule.NeedsReRead());
  ASSERT_TRUE(rule.ReRead());
  // After the re-read the model shows DISK60500 used by SPARESET.
  EXPECT_EQ(ListEntry(Model().Device(FindDeviceByName(&Model(), "DISK60500"))->used_by, 0), "SPARESET");
  // Lines sent by the passes themselves are not changes.
  EXPECT_EQ(rule.AcceptedLines(), 2);
}

}  // namespace
}  // namespace vrel::test
