// A desktop opener for tests: a script installed as VREL_DESKTOP_OPENER that writes the
// arguments it was started with, one a line, to a file of the folder, and ends with its
// exit status (0 unless told otherwise).
#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace vrel::test {

class RecordingOpener {
 public:
  explicit RecordingOpener(const TempFolder& folder);
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // What the opener was given, once it has run (empty after ten seconds without).
  std::string Arguments() const;
  // The same, and forgets them, so that the next start can be told from this one.
  std::string Take();
  // True when the opener has not been started (its record is absent now).
  bool NeverStarted() const;
  // From now on the opener ends with this status, as xdg-open does that finds no viewer.
  void EndWith(int status);

 private:
  std::string script_;
  std::string record_;
};

}  // namespace vrel::test
