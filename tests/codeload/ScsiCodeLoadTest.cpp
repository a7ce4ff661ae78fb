// The SCSI load against the simulated controller on the virtual clock: images by WRITE BUFFER
// with reboot, takeover and revision checks, patches through the patch utility, and each
// way a load fails.
#include <gtest/gtest.h>

#include <string>

#include "codeload/ScsiCodeLoad.h"
#include "link/ConnectionManager.h"
#include "tests/support/TextChecks.h"
#include "tests/support/codeload/ScsiLoadBench.h"

namespace vrel::test {
namespace {

// Serials of the two simulated controllers; the first starts as THIS and, in a dual load, ends up
// as OTHER after the takeover.
constexpr const char* kFirst = "VS80200291";
constexpr const char* kSecond = "VS80200306";

// Load runs one SCSI code load on the bench's connection and checks that the file is closed
// afterwards, whether the load succeeded or failed.
class ScsiCodeLoadTest : public ScsiLoadBench<CConnectionManager> {
 protected:
  bool Load(const std::string& path, bool patch) {
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    CScsiCodeLoad load(connection_, log_);
    const bool loaded = load.ScsiCodeLoad(path.c_str(), file, patch);
    EXPECT_FALSE(file.IsOpen());
    return loaded;
  }
};

// On a single controller the image goes in one WRITE BUFFER pass with no CLI lines; the reboot's
// NOT READY is not logged as a failure, no box is raised and the wait cursor ends balanced.
TEST_F(ScsiCodeLoadTest, SingleControllerTakesTheImageInOnePass) {
  controller_.Config().dual = false;
  ReadControllers();
  const std::string image = Image();
  ASSERT_TRUE(Load(WriteFile("fw.img", image), false)) << Log();

  ASSERT_EQ(target_.Images().size(), 1u);
  EXPECT_EQ(std::string(target_.Images()[0].begin(), target_.Images()[0].end()), image);
  EXPECT_TRUE(LoadLines().empty());
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  EXPECT_TRUE(Has(Log(), "Loading controller VS80200291. The emu alarm may sound\r\n"));
  EXPECT_TRUE(Has(Log(), "Done rebooting \r\n"));
  EXPECT_TRUE(Has(Log(), "Success!!! Controller Software updated, old software: V85S-0 new firmware: V85S-1\r\r\n"));
  // The reboot's NOT READY is the expected answer while waiting, not a failure to log.
  EXPECT_FALSE(Has(Log(), "testUnitReady() failure (1)"));
  EXPECT_TRUE(ui_.Boxes().empty());
  EXPECT_TRUE(EndsWith(Log(), "\r\nUpdate Controller Software was a SUCCESS")) << Log();
  // Depth 0 means every wait cursor the load raised was taken down again.
  EXPECT_EQ(ui_.WaitCursorDepth(), 0);
}

// The dual load writes two images: the first controller is loaded, then shut down with "shu this",
// the second takes over as THIS and is loaded there; the box is answered OK, so the three-minute
// restart wait runs.
TEST_F(ScsiCodeLoadTest, DualPairLoadsBothControllersAcrossATakeover) {
  ReadControllers();
  ui_.ExpectBoxContaining("Update Controller Software was a SUCCESS.\r\n\nTo restore dual-controller operation", IDOK);
  ASSERT_TRUE(Load(WriteFile("fw.img", Image()), false)) << Log();

  EXPECT_EQ(target_.Images().size(), 2u);
  EXPECT_EQ(LoadLines(), Lines{"shu this"});
  // The second controller took over as THIS and was loaded there; the first waits, shut down.
  EXPECT_EQ(Controller(0).serial, kSecond);
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  EXPECT_EQ(Controller(1).serial, kFirst);
  EXPECT_EQ(Controller(1).firmware, "V85S-1");
  EXPECT_TRUE(controller_.Config().other_down);
  const std::string log = Log();
  // The find positions order the log: first load, then shutdown, then second load.
  const std::size_t first_load = log.find("Loading controller VS80200291.");
  const std::size_t shutdown = log.find("Shutting down primary controller: VS80200291. The emu alarm may sound.\r\n");
  const std::size_t second_load = log.find("Loading controller VS80200306.");
  ASSERT_NE(second_load, std::string::npos) << log;
  EXPECT_LT(first_load, shutdown);
  EXPECT_LT(shutdown, second_load);
  EXPECT_TRUE(Has(log, "Found primary controller: VS80200291\r\n"));
  EXPECT_EQ(Occurrences(log, "Success!!! Controller Software updated, old software: V85S-0 new firmware: V85S-1"), 2);
  EXPECT_TRUE(Has(log, "Waiting 3 minutes for the controller to restart\r\n"));
  EXPECT_TRUE(EndsWith(log, "\r\nUpdate Controller Software was a SUCCESS")) << log;
}

// An image carrying the controller's current revision, V85S-0, leaves the revision unchanged after
// the reboot, so the load fails.
TEST_F(ScsiCodeLoadTest, UnchangedRevisionFailsTheLoad) {
  controller_.Config().dual = false;
  ReadControllers();
  EXPECT_FALSE(Load(WriteFile("fw.img", Image("REV=V85S-0\n")), false));
  EXPECT_TRUE(Has(Log(), "Error!!! Controller Software did not update, old software: V85S-0 new firmware: V85S-0\r\r\n"));
  EXPECT_TRUE(EndsWith(Log(), "\r\nUpdate Controller Software was a FAILURE")) << Log();
}

TEST_F(ScsiCodeLoadTest, ControllerThatNeverReturnsFailsAfterTheRebootWait) {
  controller_.Config().dual = false;
  // Keeps the controller away for 100000 s, far longer than the load's reboot wait.
  controller_.SetOutages({100000, 30});
  ReadControllers();
  const std::uint64_t start = ui_.TickCount();
  EXPECT_FALSE(Load(WriteFile("fw.img", Image()), false));
  EXPECT_TRUE(Has(Log(), "Error: Timeout occurred during controller reboot.  Last known info, Controller: VS80200291"));
  // The tick count is in milliseconds on the virtual clock, so dividing by 1000 gives seconds; the
  // wait must fall between 15 and 17 minutes.
  const std::uint64_t waited_s = (ui_.TickCount() - start) / 1000;
  EXPECT_GE(waited_s, 15u * 60);
  EXPECT_LT(waited_s, 17u * 60);
}

TEST_F(ScsiCodeLoadTest, LoadStartedDuringARestartWaitsTheWholeDataTimeout) {
  // The restart keeps the controller away for 150 s: more than a minute, less than 180 s.
  controller_.Config().dual = false;
  controller_.SetOutages({150, 30});
  ReadControllers();
  // A restart is issued before the load, so the load begins while the controller is away; the
  // reply is discarded.
  const std::unique_ptr<CString> ignored(connection_.ExecuteCommand("restart this"));
  ASSERT_TRUE(target_.Restarting());
  EXPECT_TRUE(Load(WriteFile("fw.img", Image()), false)) << Log();
}

TEST_F(ScsiCodeLoadTest, FailedWriteBufferChunkFailsWithoutCommittingTheImage) {
  controller_.Config().dual = false;
  ReadControllers();
  // Makes a WRITE BUFFER chunk fail with a check condition, so no image is committed, the firmware
  // stays V85S-0 and the sense data (key 04, ASC 44) is logged twice.
  target_.FailWriteBufferAt(1);
  EXPECT_FALSE(Load(WriteFile("fw.img", Image()), false));
  EXPECT_TRUE(target_.Images().empty());
  EXPECT_TRUE(Has(Log(), "SCSI Writebuffer Error: Check Condition: Sense key: 04,   ASC: 44,   ASCQ: 00\n\r\n"));
  EXPECT_TRUE(Has(Log(), "Additional writeBuffer error info  Check Condition: Sense key: 04"));
  EXPECT_EQ(Controller(0).firmware, "V85S-0");
}

TEST_F(ScsiCodeLoadTest, ShortControllerNameStopsTheLoadBeforeAnythingIsSent) {
  // A serial one character short of the usual ten is refused before any line or buffer write, so
  // the target's line count stays at primed_.
  controller_.Config().controllers[0].serial = "VS8020029";
  ReadControllers();
  EXPECT_FALSE(Load(WriteFile("fw.img", Image()), false));
  EXPECT_TRUE(Has(Log(), "Error: Invalid primary controller name: VS8020029\r\n"));
  EXPECT_EQ(target_.Lines().size(), primed_);
  EXPECT_TRUE(target_.BufferWrites().empty());
}

TEST_F(ScsiCodeLoadTest, AcceptedPatchOnASingleControllerTakesEffectAfterTheRestart) {
  controller_.Config().dual = false;
  ReadControllers();
  // Patch lines end in CRLF or LF and go to the utility without their endings, followed by "0" and
  // a restart; no WRITE BUFFER is used.
  ASSERT_TRUE(Load(WriteFile("fix.pat", "PATCH 21 0100 A0B1\r\nPATCH 21 0104 0000\nEND\n"), true)) << Log();
  EXPECT_EQ(LoadLines(), (Lines{"run pelk", "2", "1", "y", "PATCH 21 0100 A0B1", "PATCH 21 0104 0000", "END", "0",
                                "restart this"}));
  EXPECT_EQ(controller_.Patches().PatchLines(), (Lines{"PATCH 21 0100 A0B1", "PATCH 21 0104 0000", "END"}));
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  EXPECT_TRUE(Has(Log(), "Attempt to code patch, Device: PhysicalDrive1 software file: "));
  EXPECT_TRUE(Has(Log(), "Running patch utility on controller VS80200291\r\n"));
  EXPECT_TRUE(Has(Log(), "Rebooting controller \r\n"));
  EXPECT_TRUE(target_.BufferWrites().empty());
}

TEST_F(ScsiCodeLoadTest, RefusedPatchLineLeavesTheUtilityAndFails) {
  controller_.Config().dual = false;
  ReadControllers();
  // The refusal falls on the second patch line: END is never sent, "0" still leaves the utility,
  // no restart follows and the firmware stays V85S-0.
  controller_.Patches().SetRefusal("Patch 21 requires other patches", 1);
  EXPECT_FALSE(Load(WriteFile("fix.pat", "PATCH 21 0100 A0B1\nPATCH 21 0104 0000\nEND\n"), true));
  EXPECT_EQ(LoadLines(), (Lines{"run pelk", "2", "1", "y", "PATCH 21 0100 A0B1", "PATCH 21 0104 0000", "0"}));
  EXPECT_TRUE(Has(Log(), "!!!Error - PELK returned msg: Patch refused: Patch 21 requires other patches"));
  EXPECT_FALSE(controller_.Patches().Active());
  EXPECT_EQ(Controller(0).firmware, "V85S-0");
}

TEST_F(ScsiCodeLoadTest, DualPatchTreatsBothControllersAndRestartsTheSecond) {
  ReadControllers();
  // Cancel in the success box means the load does not wait for the second controller's restart.
  ui_.ExpectBoxContaining("Update Controller Software was a SUCCESS.\r\n", IDCANCEL);
  ASSERT_TRUE(Load(WriteFile("fix.pat", "PATCH 21 0100 A0B1\n"), true)) << Log();
  // The first controller is patched and then shut down; the second, now THIS, is patched and
  // restarted.
  EXPECT_EQ(LoadLines(), (Lines{"run pelk", "2", "1", "y", "PATCH 21 0100 A0B1", "0", "shu this", "run pelk", "2", "1",
                                "y", "PATCH 21 0100 A0B1", "0", "restart this"}));
  EXPECT_EQ(Controller(0).serial, kSecond);
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  // Cancel in the restart box: no wait for the restart.
  EXPECT_FALSE(Has(Log(), "Waiting 3 minutes"));
}

TEST_F(ScsiCodeLoadTest, PatchFileThatCannotBeTypedIsRefusedBeforeTheFirstLine) {
  controller_.Config().dual = false;
  ReadControllers();
  for (const std::string& patch : {std::string("PATCH 1\nPATCH\t2\n"), std::string("PATCH 1\n") + std::string(1024, 'x'),
                                   std::string("PATCH 1\n\x1b[2J\n")}) {
    // Clears the log so each file's check sees only its own refusal.
    log_.Set("");
    EXPECT_FALSE(Load(WriteFile("bad.pat", patch), true));
    EXPECT_TRUE(Has(Log(), "of the patch file")) << Log();
    EXPECT_TRUE(Has(Log(), "line 2 ")) << Log();
  }
  EXPECT_TRUE(LoadLines().empty());
}

}  // namespace
}  // namespace vrel::test
