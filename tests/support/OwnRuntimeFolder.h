// A runtime folder of its own, for as long as the object lives: XDG_RUNTIME_DIR names it
// (the named mutexes and the window class sockets are made there), and names what it named
// before at the end. Every test program and benchmark runs in one, so that no program of
// the user (a Vessaview holding a host's mutex) holds it up, and neither holds up the user's.
#pragma once

#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace vrel::test {

class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder();
  ~OwnRuntimeFolder();
  OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
  OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

  const std::string& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  std::optional<std::string> previous_;
};

}  // namespace vrel::test
