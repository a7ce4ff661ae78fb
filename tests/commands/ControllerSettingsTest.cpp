/*
 * Tests CConfigCmd's controller settings against the simulated controller. Edited fields of the
 * two controller records each become one "set this" or "set other" line. Host connection records
 * become delete, rename and set lines. UPS switches offer a restart, and mirrored cache and remote
 * copy changes prompt an automatic restart. A restart sends its lines, then clear_errors cli, then
 * a countdown status box that is watched here. A second fixture sends the restarting lines over
 * SCSI pass-through to a simulated target.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/commands/ControllerFixture.h"
#include "sim/scsi/ScsiTarget.h"
#include "platform/win/ScsiPassThrough.h"

namespace vrel::test {
namespace {

using C = CControllerRecord;
using H = CHostConnectionRecord;

constexpr const char* kAutomaticRestart =
    "WARNING: Automatic controller restart will take place. Are you sure you wish to restart "
    "your controller?";
constexpr const char* kRestartNeeded =
    "WARNING: Controller restart is needed for all your changes to take effect.  Are you sure "
    "you wish to restart your controller?";

// The titles a countdown from seconds to 0 shows.
std::vector<std::string> Countdown(int seconds) {
  // Countdown(2) gives "Waiting 2 seconds...", "Waiting 1 seconds..." and "Waiting 0 seconds...":
  // seconds + 1 titles in all.
  std::vector<std::string> titles;
  for (int n = seconds; n >= 0; --n) titles.push_back("Waiting " + std::to_string(n) + " seconds...");
  return titles;
}

class ControllerSettings : public ControllerFixture {
 protected:
  // With the default empty autospare, no failedset line is sent.
  int Apply(const char* autospare = "") {
    return cmd_->ApplyControllerSettings(this_, other_, autospare, hosts_);
  }
  C this_;
  C other_;
  std::array<H, CConfigCmd::kHostRecordCount> hosts_;
};

TEST_F(ControllerSettings, EditedFieldsComposeOneLinePerController) {
  // A field set to "NOT SET" sends no line and returns 0. "None" becomes noidentifier. Each line
  // keeps its trailing space.
  const struct {
    const char* name;
    C::Field field;
    bool other;
    const char* value;
    Lines lines;
  } kCases[] = {
      {"other flush timer", C::kCacheTimer, true, "20", {"set other cache_flush_timer= 20 "}},
      {"this flush timer", C::kCacheTimer, false, "DEFAULT", {"set this cache_flush_timer= DEFAULT "}},
      {"allocation class", C::kAllocationClass, false, "3", {"set this allocation_class= 3 "}},
      {"time", C::kTime, false, "11-MAR-2025:10:00:00", {"set this time=11-MAR-2025:10:00:00 "}},
      {"time not set", C::kTime, false, "NOT SET", {}},
      {"identifier", C::kIdentifier, false, "42", {"set this identifier = 42 "}},
      {"no identifier", C::kIdentifier, false, "None", {"set this noidentifier "}},
  };
  for (const auto& c : kCases) {
    // Both records are reset each time, so each case sends only its own field's line.
    this_ = C();
    other_ = C();
    (c.other ? other_ : this_).Value(c.field) = c.value;
    EXPECT_EQ(Apply(), c.lines.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(Sent(), c.lines) << c.name;
    endpoint_.ClearLines();
  }
  // controllers[1] is the other controller. The identifier is empty because the noidentifier case
  // ran last.
  EXPECT_EQ(Sim().controllers[1].flush_timer, 20);
  EXPECT_EQ(Sim().controllers[0].allocation_class, "3");
  EXPECT_EQ(Sim().controllers[0].identifier, "");
}

TEST_F(ControllerSettings, UpsSwitchOffersTheRestartOfBothControllersOfAPair) {
  // With dual redundancy, accepting the restart sends restart other before restart this. The
  // countdown then runs from 200.
  this_.Value(C::kCacheUps) = "UPS = NODE_ONLY";
  this_.Value(C::kRedundancy) = "dual";
  ui_.ExpectBox(kRestartNeeded, IDYES, "Controller Settings");
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set this UPS = NODE_ONLY ", "restart other", "restart this", "clear_errors cli"}));
  EXPECT_EQ(Sim().controllers[0].ups, "NODE_ONLY");
  EXPECT_EQ(LastStatusBox().titles, Countdown(200));
  EXPECT_EQ(LastStatusBox().progress.back(), "Restarting Both controllers");
  EXPECT_EQ(ui_.Boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
}

TEST_F(ControllerSettings, DecliningTheRestartSendsNoRestartAndASingleControllerRestartsAlone) {
  this_.Value(C::kCacheUps) = "NOUPS";
  // Declining still sends the set line, but no restart follows.
  ui_.ExpectBox(kRestartNeeded, IDNO);
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set this NOUPS "}));

  endpoint_.ClearLines();
  // With single redundancy, only this controller restarts.
  this_.Value(C::kRedundancy) = "single";
  ui_.ExpectBox(kRestartNeeded, IDYES);
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set this NOUPS ", "restart this", "clear_errors cli"}));
  EXPECT_EQ(LastStatusBox().progress.back(), "Restarting This CONTROLLER");
}

TEST_F(ControllerSettings, AFailedSetThisLineNeitherSendsSetOtherNorOffersARestart) {
  this_.Value(C::kCacheUps) = "UPS = DATACENTER_WIDE";
  this_.Value(C::kAllocationClass) = "x";
  other_.Value(C::kCacheTimer) = "30";
  // Both of this controller's fields go into a single line. When it fails, Apply returns -1, the
  // other line is never sent, and no restart is flagged.
  const char* line = "set this UPS = DATACENTER_WIDE  allocation_class= x ";
  ui_.ExpectBox(CliBox(line, "Error 1040: Unknown switch allocation_class"), IDOK, "Configure Controller");
  EXPECT_EQ(Apply(), -1);
  EXPECT_EQ(Sent(), (Lines{line}));
  EXPECT_EQ(cmd_->GetRestartNeeded(), 0);
}

TEST_F(ControllerSettings, FailedsetAutospareComesFirstAndItsFailureStopsTheRun) {
  this_.Value(C::kCacheTimer) = "10";
  // The failedset line goes before every controller line.
  EXPECT_EQ(Apply("ENABLE"), 1);
  EXPECT_EQ(Sent(), (Lines{"set failedset autospare", "set this cache_flush_timer= 10 "}));
  EXPECT_EQ(Sim().storagesets[9].autospare, 1);

  endpoint_.ClearLines();
  // Once the failedset line fails, Apply returns -1 before any controller line is sent.
  endpoint_.Inject("set failedset", "Error 1050: FAILEDSET does not exist\r\n");
  ui_.ExpectBox(CliBox("set failedset noautospare", "Error 1050: FAILEDSET does not exist"));
  EXPECT_EQ(Apply("disable"), -1);
  EXPECT_EQ(Sent(), (Lines{"set failedset noautospare"}));
}

TEST_F(ControllerSettings, HostConnectionsAreDeletedRenamedAndSetRecordByRecord) {
  // A record named "Delete" deletes its old name, and nothing else is sent for it. A record with
  // an old name is renamed first, then set under its new name. A record without an old name only
  // gets set lines. A failed rename shows a box, and the later records still run.
  hosts_[0].Value(H::kHostName) = "Delete";
  hosts_[0].Value(H::kOldHostName) = "HOST3";
  hosts_[0].Value(H::kOperatingSystem) = "SUN";
  hosts_[1].Value(H::kOldHostName) = "NOSUCH";
  hosts_[1].Value(H::kHostName) = "OTHERNAME";
  hosts_[1].Value(H::kOperatingSystem) = "SUN";
  hosts_[2].Value(H::kOldHostName) = "HOST1";
  hosts_[2].Value(H::kHostName) = "SERVER1";
  hosts_[2].Value(H::kOperatingSystem) = "SUN";
  hosts_[2].Value(H::kUnitOffset) = "10";
  hosts_[3].Value(H::kHostName) = "HOST10";
  hosts_[3].Value(H::kUnitOffset) = "20";
  ui_.ExpectBox(CliBox("rename NOSUCH OTHERNAME", "Error 1050: NOSUCH does not exist"));
  EXPECT_EQ(Apply(), 1);  // the first command was accepted
  EXPECT_EQ(Sent(), (Lines{"delete HOST3", "rename NOSUCH OTHERNAME", "rename HOST1 SERVER1",
                           "set SERVER1 operating_system = SUN", "set SERVER1 unit_offset = 10",
                           "set HOST10 unit_offset = 20"}));
  EXPECT_EQ(cmd_->GetFirstResult(), 1);
  // The failure of the second record makes the connection step fail: no "set this" follows.
  endpoint_.ClearLines();
  this_.Value(C::kCacheTimer) = "10";
  hosts_[0] = H();
  hosts_[2] = H();
  hosts_[3] = H();
  ui_.ExpectBox(CliBox("rename NOSUCH OTHERNAME", "Error 1050: NOSUCH does not exist"));
  EXPECT_EQ(Apply(), -1);
  EXPECT_EQ(Sent(), (Lines{"rename NOSUCH OTHERNAME"}));
}

TEST_F(ControllerSettings, DecliningTheMirroredCacheRestartClearsTheFieldAndSendsNothing) {
  // Declining the automatic restart clears the field, sends nothing and returns 0.
  this_.Value(C::kMirrorCache) = "disable";
  ui_.ExpectBox(kAutomaticRestart, IDNO, "Controller Settings");
  EXPECT_EQ(Apply(), 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(this_.Value(C::kMirrorCache), "");
}

TEST_F(ControllerSettings, MirroredCacheChangeWaitsTwoHundredSecondsForTheController) {
  // The wait is 200 seconds, and the status box is closed when it ends.
  this_.Value(C::kMirrorCache) = "disable";
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set this nomirrored_cache", "clear_errors cli"}));
  EXPECT_FALSE(Sim().controllers[0].mirrored_cache);
  EXPECT_EQ(LastStatusBox().titles, Countdown(200));
  EXPECT_EQ(LastStatusBox().progress.back(), "Restarting CONTROLLER: changing Mirrored Cache setting");
  EXPECT_FALSE(LastStatusBox().open);
}

TEST_F(ControllerSettings, RemoteCopyNeedsAReleaseThatSupportsIt) {
  this_.Value(C::kRemoteCopyNode) = "BLDG2";
  // Release V85S keeps the field as it is and sends nothing. After the release becomes V85P and a
  // reread, the change goes through with a 130-second wait.
  EXPECT_EQ(Apply(), 0);  // release V85S
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(this_.Value(C::kRemoteCopyNode), "BLDG2");

  Sim().release = "V85P";
  Reread();
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent(), (Lines{"set this REMOTE_COPY = BLDG2", "clear_errors cli"}));
  EXPECT_EQ(Sim().controllers[0].remote_copy_node, "BLDG2");
  EXPECT_EQ(LastStatusBox().titles, Countdown(130));
  EXPECT_EQ(LastStatusBox().progress.back(), "Restarting CONTROLLER: changing remote copy setting");

  endpoint_.ClearLines();
  // "None" turns into NOREMOTE_COPY.
  this_.Value(C::kRemoteCopyNode) = "None";
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  EXPECT_EQ(Apply(), 1);
  EXPECT_EQ(Sent().front(), "set this NOREMOTE_COPY");
}

// An error anywhere in the reply, not only at its start, fails the change before any wait.
TEST_F(ControllerSettings, AFlaggedReplyToARestartingSwitchFailsWithoutACountdown) {
  const std::size_t boxes = ui_.StatusBoxes().size();
  this_.Value(C::kMirrorCache) = "enable";
  // The reply opens with "\r\n", so the error is not at its start. The box shows the whole reply
  // with the agent's "<EoM>\n" ending, and no status box is added.
  endpoint_.Inject("set this", "\r\nError 2000: mirrored cache not possible\r\n");
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  ui_.ExpectBox("CLI command: set this mirrored_cache error: \r\nError 2000: mirrored cache not possible\r\n<EoM>\n",
                IDOK, "Set Mirrored Cache");
  EXPECT_EQ(Apply(), -1);
  EXPECT_EQ(Sent(), (Lines{"set this mirrored_cache"}));
  EXPECT_EQ(ui_.StatusBoxes().size(), boxes);
  EXPECT_EQ(cmd_->GetFirstResult(), -1);
}

TEST_F(ControllerSettings, LostManagementAccessFailsTheSwitchSilently) {
  this_.Value(C::kMirrorCache) = "enable";
  // Two boxes are expected: the restart prompt and the lost-access notice.
  endpoint_.Inject("set this", "WARNING: Management access to this controller is disabled\r\n");
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  ui_.ExpectBoxContaining("The host management access to this connection has been lost.");
  EXPECT_EQ(cmd_->ApplyMirroredCacheAndRemoteCopy(this_), -1);
  EXPECT_EQ(ui_.Boxes().size(), 2u);
}

TEST(ControllerSettingsNoReply, AMissingReplyFailsTheSwitchWithoutACountdown) {
  ScriptedUi ui;
  // The port does not exist, so the switch gets no reply. The box shows the serial open error, and
  // no countdown starts.
  CConnectionManager connection(CConnectionManager::kSerial, "/nonexistent/vrel-tty", "9600");
  CVirtualDiskRecord request;
  CConfigCmd cmd(connection, request);
  C self;
  self.Value(C::kMirrorCache) = "enable";
  ui.ExpectBox(kAutomaticRestart, IDYES);
  ui.ExpectBoxContaining("CLI command: set this mirrored_cache error: Serial Port Open Error:");
  EXPECT_EQ(cmd.ApplyMirroredCacheAndRemoteCopy(self), -1);
  EXPECT_TRUE(ui.StatusBoxes().empty());
  EXPECT_EQ(cmd.GetFirstResult(), -1);
}

TEST_F(ControllerSettings, RestartsWaitWhateverTheRepliesSay) {
  // Three scripted errors cover the three restart lines. Every restart still returns 1 and waits
  // the full 200 seconds, with its progress text repeated over all 201 steps.
  endpoint_.Inject("restart", "Error 1060: Other controller not present\r\n", 3);
  const struct {
    int (CConfigCmd::*restart)();
    Lines lines;
    const char* progress;
  } kCases[] = {
      {&CConfigCmd::RestartOther, {"restart other", "clear_errors cli"}, "Restarting Other CONTROLLER"},
      {&CConfigCmd::RestartThis, {"restart this", "clear_errors cli"}, "Restarting This CONTROLLER"},
      {&CConfigCmd::RestartBoth, {"restart other", "restart this", "clear_errors cli"}, "Restarting Both controllers"},
  };
  for (const auto& c : kCases) {
    endpoint_.ClearLines();
    EXPECT_EQ(((*cmd_).*c.restart)(), 1);
    EXPECT_EQ(Sent(), c.lines);
    EXPECT_EQ(LastStatusBox().titles, Countdown(200));
    EXPECT_EQ(LastStatusBox().progress, std::vector<std::string>(201, c.progress));
  }
}

}  // namespace
}  // namespace vrel::test

namespace vrel::test {
namespace {

// Over SCSI pass-through the restarting lines go straight to the device; no reply is awaited.
class ScsiRestarts : public ::testing::Test {
 protected:
  // The simulated target is installed as the SCSI backend, and TearDown removes it so later tests
  // do not reach it.
  void SetUp() override {
    target_.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    SetScsiBackend(&target_);
  }
  void TearDown() override { SetScsiBackend(nullptr); }
  Lines Received() const {
    Lines lines;
    for (std::string line : controller_.ReceivedLines()) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  ScriptedUi ui_;
  sim::SimController controller_;
  sim::ScsiTarget target_{controller_};
  CConnectionManager connection_{CConnectionManager::kScsi, "PhysicalDrive1", ""};
  CVirtualDiskRecord request_;
  CConfigCmd cmd_{connection_, request_};
};

TEST_F(ScsiRestarts, RestartAndMirroredCacheLinesAreSentWithoutWaitingForAReply) {
  EXPECT_EQ(cmd_.RestartBoth(), 1);
  C self;
  self.Value(C::kMirrorCache) = "disable";
  ui_.ExpectBox(kAutomaticRestart, IDYES);
  EXPECT_EQ(cmd_.ApplyMirroredCacheAndRemoteCopy(self), 1);
  EXPECT_EQ(Received(), (Lines{"restart other", "restart this", "clear_errors cli", "set this nomirrored_cache",
                               "clear_errors cli"}));
  EXPECT_FALSE(controller_.Config().controllers[0].mirrored_cache);
  // Every device handle opened for the pass-through is closed again. Among the status boxes, only
  // the last one's 201 titles are checked.
  EXPECT_EQ(target_.OpenHandles(), 0);
  EXPECT_EQ(ui_.StatusBoxes().back().titles.size(), 201u);
}

}  // namespace
}  // namespace vrel::test
