/*
 * Writes a shell script that records its arguments and exports its path as VREL_DESKTOP_OPENER;
 * the record is read back by polling until the script has run.
 */
#include "tests/support/RecordingOpener.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace vrel::test {

RecordingOpener::RecordingOpener(const TempFolder& folder)
    : script_(folder.File("opener.sh")), record_(folder.File("opened.txt")) {
  EndWith(0);
  setenv("VREL_DESKTOP_OPENER", script_.c_str(), 1);
}

void RecordingOpener::EndWith(int status) {
  // The script writes a .part file and renames it, so a reader never sees a half-written record.
  std::ofstream(script_, std::ios::trunc) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record_
                                          << ".part'\n"
                                          << "mv '" << record_ << ".part' '" << record_ << "'\nexit " << status << "\n";
  chmod(script_.c_str(), 0700);
}

RecordingOpener::~RecordingOpener() { unsetenv("VREL_DESKTOP_OPENER"); }

std::string RecordingOpener::Arguments() const {
  // Polls every 10 ms up to 1000 times, about ten seconds, then gives up with an empty string.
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

std::string RecordingOpener::Take() {
  std::string arguments = Arguments();
  std::remove(record_.c_str());
  return arguments;
}

bool RecordingOpener::NeverStarted() const {
  struct stat info {};
  // A .part file alone means the script is still writing, which counts as started.
  return stat(record_.c_str(), &info) != 0 && stat((record_ + ".part").c_str(), &info) != 0;
}

}  // namespace vrel::test
