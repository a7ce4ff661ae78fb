/*
 * Points XDG_RUNTIME_DIR at a temporary folder while the object lives, then restores the earlier
 * value or removes the variable.
 */
#include "tests/support/OwnRuntimeFolder.h"

#include <cstdlib>

namespace vrel::test {

OwnRuntimeFolder::OwnRuntimeFolder() {
  if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
  setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
}

OwnRuntimeFolder::~OwnRuntimeFolder() {
  if (previous_) {
    setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace vrel::test
