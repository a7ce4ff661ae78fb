#include "platform/win/DesktopOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

// Installs an opener that writes its arguments, one a line, to a file.
class RecordingOpener {
 public:
  explicit RecordingOpener(const vrel::test::TempFolder& folder)
      : script_(folder.File("opener.sh")), record_(folder.File("opened.txt")) {
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record_ << ".part'\n"
                           << "mv '" << record_ << ".part' '" << record_ << "'\n";
    chmod(script_.c_str(), 0700);
    setenv("VREL_DESKTOP_OPENER", script_.c_str(), 1);
  }
  ~RecordingOpener() { unsetenv("VREL_DESKTOP_OPENER"); }

  // What the opener was given, once it has run (empty after ten seconds without).
  std::string Arguments() const {
    for (int tries = 0; tries < 1000; ++tries) {
      std::ifstream in(record_);
      if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

 private:
  std::string script_;
  std::string record_;
};

TEST(DesktopOpener, StartsTheOpenerWithTheAbsolutePathAsItsOneArgument) {
  vrel::test::TempFolder folder;
  RecordingOpener opener(folder);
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
  setenv("VREL_DESKTOP_OPENER", folder.File("no-such-opener").c_str(), 1);
  EXPECT_EQ(vrel::OpenWithDesktop(file), ENOENT);
  unsetenv("VREL_DESKTOP_OPENER");
}

}  // namespace
