/*
 * Checks OpenWithDesktop with a RecordingOpener set up in the test's folder. The file is handed
 * over as its absolute path in one argument, a missing file or opener gives ENOENT, and an
 * opener's nonzero end gives kOpenerFailed.
 */
#include "platform/win/DesktopOpener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/RecordingOpener.h"
#include "tests/support/TempFolder.h"

namespace {

using vrel::test::RecordingOpener;

TEST(DesktopOpener, StartsTheOpenerWithTheAbsolutePathAsItsOneArgument) {
  vrel::test::TempFolder folder;
  RecordingOpener opener(folder);
  // The name begins with "-n" and holds spaces and "$(x)", yet it arrives whole and unchanged as
  // one line. It is made absolute from the current folder, which the test switches to and then
  // back.
  const std::string report = folder.File("-n Report $(x).log");
  std::ofstream(report) << "text";
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  EXPECT_EQ(vrel::OpenWithDesktop("-n Report $(x).log"), 0);
  std::filesystem::current_path(previous);
  EXPECT_EQ(opener.Arguments(), report + "\n");
}

TEST(DesktopOpener, AMissingFileOrOpenerIsReportedAndNothingStarts) {
  vrel::test::TempFolder folder;
  EXPECT_EQ(vrel::OpenWithDesktop(""), ENOENT);
  EXPECT_EQ(vrel::OpenWithDesktop(folder.File("absent.log")), ENOENT);
  const std::string file = folder.File("present.log");
  std::ofstream(file) << "text";
  // The variable names the opener to start. Pointing it at a file that is not there gives ENOENT.
  setenv("VREL_DESKTOP_OPENER", folder.File("no-such-opener").c_str(), 1);
  EXPECT_EQ(vrel::OpenWithDesktop(file), ENOENT);
  unsetenv("VREL_DESKTOP_OPENER");
}

// xdg-open ends at once, with a failure when no viewer takes the file.
TEST(DesktopOpener, AnOpenerThatEndsWithAFailureIsReported) {
  vrel::test::TempFolder folder;
  RecordingOpener opener(folder);
  const std::string file = folder.File("report.log");
  std::ofstream(file) << "text";
  // Any nonzero end, here 4, is reported as kOpenerFailed, while the file's path still reaches the
  // opener.
  opener.EndWith(4);
  EXPECT_EQ(vrel::OpenWithDesktop(file), vrel::kOpenerFailed);
  EXPECT_EQ(opener.Take(), file + "\n");
  opener.EndWith(0);
  EXPECT_EQ(vrel::OpenWithDesktop(file), 0);
  EXPECT_EQ(opener.Take(), file + "\n");
}

}  // namespace
