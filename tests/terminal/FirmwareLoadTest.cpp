// The terminal's SCSI firmware load against the simulated controller on the virtual clock:
// one controller and a dual pair with the preferred targets moved between them, the older
// family's utility and patch lines, and each way a load fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/connection/SubsystemConnection.h"
#include "terminal/firmware/ScsiFirmwareLoad.h"
#include "tests/support/TextChecks.h"
#include "tests/support/codeload/ScsiLoadBench.h"

namespace vrel::test {
namespace {

class ScsiFirmwareLoadTest : public ScsiLoadBench<CSubsystemConnection> {
 protected:
  // Controller 0 gets three targets with 0 and 1 preferred, and controller 1 the same targets with
  // no preference set here; the dual tests expect exactly these, as in "set other pref=0,1" and
  // the "(0,1)" of the failure advice.
  void SetUp() override {
    ScsiLoadBench::SetUp();
    sim::SimControllerConfig& self = controller_.Config().controllers[0];
    self.scsi_targets = {"0", "1", "2"};
    self.preferred_targets = {"0", "1"};
    controller_.Config().controllers[1].scsi_targets = {"0", "1", "2"};
  }

  // Reads both controllers, then loads the contents from a file.
  bool Load(const std::string& contents, bool patch) {
    // Both controllers are read before each load, so the partner-down refusal case below can rely
    // on the read having found no OTHER controller.
    ReadControllers();
    // The file name follows the patch flag: "fw.pat" for a patch, "fw.img" for an image.
    const std::string path = WriteFile(patch ? "fw.pat" : "fw.img", contents);
    CFile file;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void and this one returns bool.
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    // A fresh load object is built on each call over the fixture's connection and log, so two
    // Loads in one test share both, and the log keeps growing unless a test clears it.
    vessaterm::CScsiFirmwareLoad load(connection_, log_);
    return load.ScsiCodeLoad(path.c_str(), file, patch);
  }
};

TEST_F(ScsiFirmwareLoadTest, SingleControllerTakesTheImageAndComesBackWithItsNewFirmware) {
  controller_.Config().dual = false;
  const std::string image = Image();
  ASSERT_TRUE(Load(image, false)) << Log();

  // Exactly one image reached the target, byte for byte as written to the file.
  ASSERT_EQ(target_.Images().size(), 1u);
  EXPECT_EQ(std::string(target_.Images()[0].begin(), target_.Images()[0].end()), image);
  // No CLI lines for a single controller: there is no preference to move, and an image needs no
  // restart line.
  EXPECT_TRUE(LoadLines().empty());
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  const std::string log = Log();
  // rfind with position 0 returns 0 only when the log starts with the text, which makes it a
  // starts-with check.
  EXPECT_EQ(log.rfind("Attempt to codeload, Device: PhysicalDrive1 Firmware file: ", 0), 0u) << log;
  EXPECT_TRUE(Has(log, "Loading single controller: VS80200291\r\n"));
  EXPECT_TRUE(Has(log, "Waiting for reboot of controller: VS80200291\r\n"));
  EXPECT_TRUE(EndsWith(log, "Update firmware was a SUCCESS")) << log;
  // A depth of zero means every wait cursor the load raised was lowered again.
  EXPECT_EQ(ui_.WaitCursorDepth(), 0);
}

TEST_F(ScsiFirmwareLoadTest, ImageAndPatchGoToTheSameBufferAndOnlyThePatchRestartsTheController) {
  controller_.Config().dual = false;
  ASSERT_TRUE(Load(Image(), false)) << Log();
  EXPECT_TRUE(LoadLines().empty());
  ASSERT_FALSE(target_.BufferWrites().empty());
  // The image's writes are counted so the patch's writes can be told apart from them afterwards.
  const std::size_t image_writes = target_.BufferWrites().size();

  ASSERT_TRUE(Load(std::string(5000, 'p'), true)) << Log();
  // Only the patch adds the "restart this" line; the image before it added none.
  EXPECT_EQ(LoadLines(), Lines{"restart this"});
  ASSERT_GT(target_.BufferWrites().size(), image_writes);
  // Every write, the image's and the patch's alike, used the buffer id and mode of the first
  // write.
  for (const sim::ScsiTarget::BufferWrite& write : target_.BufferWrites()) {
    EXPECT_EQ(write.buffer_id, target_.BufferWrites().front().buffer_id);
    EXPECT_EQ(write.mode, target_.BufferWrites().front().mode);
  }
  // After the second load the controller reports V85S-2, one step past the V85S-1 seen after a
  // single load.
  EXPECT_EQ(Controller(0).firmware, "V85S-2");
}

TEST_F(ScsiFirmwareLoadTest, DualPairLoadsEachControllerAsThisAndGivesThePreferredTargetsBack) {
  ASSERT_TRUE(Load(Image(), false)) << Log();

  // Both loads and every line went over the one device the load opened and kept.
  EXPECT_EQ(target_.TimesOpened() - opened_, 1);
  EXPECT_EQ(target_.Images().size(), 2u);
  // "set nopref" clears controller 0's preferred targets before its partner is loaded, and "set
  // other pref=0,1" hands them back once the partner is up.
  EXPECT_EQ(LoadLines(), (Lines{"set nopref", "set other pref=0,1"}));
  EXPECT_EQ(Controller(0).serial, "VS80200291");
  EXPECT_EQ(Controller(0).preferred_targets, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(Controller(0).firmware, "V85S-1");
  EXPECT_EQ(Controller(1).firmware, "V85S-1");
  const std::string log = Log();
  const char* steps[] = {"Loading first controller: VS80200291\r\n", "Waiting for reboot of controller: VS80200291\r\n",
                         "Waiting for preference: VS80200306\r\n", "Loading second controller: VS80200306\r\n",
                         "Waiting for reboot of controller: VS80200306\r\n", "Waiting for preference: VS80200291\r\n",
                         "Update firmware was a SUCCESS"};
  // Each search starts at the previous match, so the steps must appear in this order; the steps
  // are all distinct, so no step can match the same place as the one before.
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << "\n" << log;
    at = found;
  }
}

TEST_F(ScsiFirmwareLoadTest, AControllerThatNeverReturnsEndsTheWaitWithATimeout) {
  controller_.Config().dual = false;
  // The 700 s restart outlasts the wait, which per the check below runs at least 600 s, so the
  // controller never answers in time.
  controller_.SetOutages({.restart_s = 700, .takeover_s = 30});
  ASSERT_FALSE(Load(Image(), false));

  // Its empty replies while restarting never end the wait.
  const std::string log = Log();
  EXPECT_TRUE(Has(log, "Timeout Error, controller: VS80200291\r\n")) << log;
  // The failure comes from the timeout alone, with no firmware comparison logged.
  EXPECT_FALSE(Has(log, "Firmware did not update"));
  EXPECT_TRUE(EndsWith(log, "Update firmware was a FAILURE"));
  // 600u * 1000 is 600 s in milliseconds, slept on the virtual clock.
  EXPECT_GE(ui_.SleptMs(), 600u * 1000);
}

TEST_F(ScsiFirmwareLoadTest, SecondControllerLeftUnchangedFailsAndSaysHowToSetThePreferenceAgain) {
  // Controller 1 is already at V86 and the image declares REV=V86, so the second load leaves it
  // unchanged.
  controller_.Config().controllers[1].firmware = "V86";
  ASSERT_FALSE(Load(Image("REV=V86\n"), false));

  // Only "set nopref" was sent: after the failure the preference is not given back, and the log
  // explains how to restore it by hand.
  EXPECT_EQ(LoadLines(), Lines{"set nopref"});
  const std::string log = Log();
  EXPECT_TRUE(Has(log, "Firmware did not update, old firmware: V86new firmware: V86\r\n")) << log;
  EXPECT_TRUE(Has(log, "The preferred targets (0,1) of controller VS80200291 were cleared with \"set nopref\""));
  EXPECT_TRUE(Has(log, "\"set this pref=0,1\" while VS80200291 answers as THIS, else \"set other pref=0,1\"\r\n"));
  EXPECT_TRUE(EndsWith(log, "Update firmware was a FAILURE"));
}

TEST_F(ScsiFirmwareLoadTest, MisconfiguredPairSkipsThePreferenceAndTheUnloadedSecondFails) {
  controller_.Config().misconfigured_on_mismatch = true;
  ASSERT_FALSE(Load(Image(), false));

  // No lines at all: the preference step is skipped, and the second controller is never loaded, so
  // its wait times out.
  EXPECT_TRUE(LoadLines().empty());
  const std::string log = Log();
  EXPECT_TRUE(Has(log, "Controllers misconfigured")) << log;
  EXPECT_TRUE(Has(log, "Timeout Error, controller: VS80200306\r\n"));
  EXPECT_FALSE(Has(log, "preferred targets"));
}

TEST_F(ScsiFirmwareLoadTest, RefusalsBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    bool other_down;
    bool multibus;
    bool older_family;
    std::string patch;
    const char* logged;
  } cases[] = {
      // No wait could end without the second controller's name (first: the model knows no OTHER yet).
      {"partner does not answer", true, false, false, "",
       "Error: the controllers' serial numbers are not known; nothing was loaded\r\n"},
      {"multibus", false, true, false, "", "Multibus failover mode is not supported for firmware update\r\n"},
      {"patch line with a control character", false, false, true, "run pelk\n2\x01\n",
       "Error: line 2 of the patch file holds a control character; nothing was sent\r\n"},
      {"patch line too long", false, false, true, std::string(1024, 'a') + "\n",
       "Error: line 1 of the patch file is longer than 1023 characters; nothing was sent\r\n"},
  };
  // The fixture persists across iterations, so each case sets every flag it owns, clears the log
  // so the ending check sees only this case, and counts images so none may be added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller_.Config().other_down = c.other_down;
    controller_.Config().multibus = c.multibus;
    // The patch checks follow the OTHER controller's family, so only controller 1 is marked older.
    controller_.Config().controllers[1].older_family = c.older_family;
    log_.Set("");
    const std::size_t images = target_.Images().size();
    // An empty patch string loads the default image; otherwise the case's text is loaded as a
    // patch.
    ASSERT_FALSE(Load(c.patch.empty() ? Image() : c.patch, !c.patch.empty()));
    EXPECT_TRUE(LoadLines().empty());
    EXPECT_EQ(target_.Images().size(), images);
    EXPECT_TRUE(EndsWith(Log(), std::string(c.logged) + "Update firmware was a FAILURE")) << Log();
  }
}

TEST_F(ScsiFirmwareLoadTest, OlderFamilyRunsTheUtilityBeforeTheImageAndTypesAPatchLineByLine) {
  // The method follows the OTHER controller's family.
  for (sim::SimControllerConfig& controller : controller_.Config().controllers) controller.older_family = true;
  ASSERT_TRUE(Load(Image(), false)) << Log();
  EXPECT_EQ(LoadLines(), (Lines{"run pelk", "1", "1", "y", "set nopref", "run pelk", "1", "1", "y",
                                "set other pref=0,1"}))
      << Log();
  EXPECT_EQ(target_.Images().size(), 2u);

  log_.Set("");
  // The "\r\n" ending of the first line is dropped, giving "run pelk"; the lines are typed one by
  // one and then "restart this" is sent.
  ASSERT_TRUE(Load("run pelk\r\n2\n1\ny\nPATCH 17 A1\n0\n", true)) << Log();
  const Lines patch{"run pelk", "2", "1", "y", "PATCH 17 A1", "0", "restart this"};
  // The expected sequence is the patch lines for the first controller, "set nopref", the same
  // lines for the second, then "set other pref=0,1".
  Lines expected = patch;
  expected.push_back("set nopref");
  expected.insert(expected.end(), patch.begin(), patch.end());
  expected.push_back("set other pref=0,1");
  EXPECT_EQ(LoadLines(), expected) << Log();
  // Still 2 images: a typed patch writes no image.
  EXPECT_EQ(target_.Images().size(), 2u);
  EXPECT_EQ(Controller(0).firmware, "V85S-2");
  EXPECT_EQ(Controller(1).firmware, "V85S-2");
}

}  // namespace
}  // namespace vrel::test
