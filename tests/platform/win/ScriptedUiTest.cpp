/*
 * Checks what ScriptedUi does while it is alive. It answers MessageBox calls from a queue of
 * expected boxes and records every box and status box. Sleep advances a virtual clock rather than
 * waiting, and ExitProcess throws ProcessExit. An unexpected box, an expectation left unmet or an
 * empty fragment is reported as a nonfatal test failure, which EXPECT_NONFATAL_FAILURE catches.
 */
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using vrel::test::ScriptedUi;

TEST(ScriptedUi, AnswersExpectedBoxesInOrder) {
  ScriptedUi ui;
  // The expectations are taken in order. ExpectBox gives the text and title, while
  // ExpectBoxContaining gives only a fragment of the text.
  ui.ExpectBox("Delete unit D1?", IDYES, "Delete Unit").ExpectBoxContaining("Error", IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Delete unit D1?", "Delete Unit", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "CLI Error 9070:", "x", MB_OK), IDOK);
  ASSERT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[0].type, MB_YESNO);
}

TEST(ScriptedUi, FailsOnAnUnexpectedBoxAndTakesTheCautiousAnswer) {
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        answer = MessageBox(nullptr, "Really?", "Q", MB_YESNO);
      },
      "unexpected box");
  // An unexpected yes/no box is answered IDNO.
  EXPECT_EQ(answer, IDNO);
  // An expectation still unmet when the ScriptedUi is destroyed is a failure.
  EXPECT_NONFATAL_FAILURE({ ScriptedUi ui; ui.ExpectBox("never"); }, "never shown");
  // An empty fragment would take whatever box comes next.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUi ui;
        ui.ExpectBoxContaining("", IDYES);
        answer = MessageBox(nullptr, "Delete device DISK60000, continue?", "Delete Device", MB_YESNO);
      },
      "empty fragment");
}

TEST(ScriptedUi, RunsVirtualTimeAndEndsTheProcessByThrowing) {
  ScriptedUi ui;
  const DWORD start = GetTickCount();
  // Sleep returns at once but adds 200000 ms to both the tick count and SleptMs.
  Sleep(200'000);
  EXPECT_EQ(GetTickCount() - start, 200'000u);
  EXPECT_EQ(ui.SleptMs(), 200'000u);
  EXPECT_THROW(vrel::Ui().ExitProcess(0), vrel::test::ProcessExit);
  {
    auto box = vrel::Ui().OpenStatusBox(nullptr);
    box->SetTitleText("Scanning...");
    box->SetProgressText("Acquiring CONTROLLER data");
  }
  ASSERT_EQ(ui.StatusBoxes().size(), 1u);
  EXPECT_FALSE(ui.StatusBoxes()[0].open);
  EXPECT_EQ(ui.StatusBoxes()[0].progress.back(), "Acquiring CONTROLLER data");
}

}  // namespace
