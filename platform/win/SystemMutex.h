// A named mutex shared by every process of the user: an flock on a lock file whose name
// encodes the mutex name. Owned by a thread and re-entrant for it; released by the kernel
// when the holding process dies (an abandoned mutex is simply obtained by the next waiter).
#pragma once

#include <memory>
#include <string>

#include "platform/win/WinTypes.h"

namespace vrel {

class SystemMutex {
 public:
  // Opens (creating when needed) the mutex of that name; Valid() is false on failure.
  explicit SystemMutex(const std::string& name);
  ~SystemMutex();
  SystemMutex(const SystemMutex&) = delete;
  SystemMutex& operator=(const SystemMutex&) = delete;

  bool Valid() const { return state_ != nullptr; }
  // Waits up to timeout_ms (INFINITE: without limit; 0: not at all). True when obtained.
  bool Wait(DWORD timeout_ms);
  // Releases one level of ownership; false when the calling thread does not own it.
  bool Release();

  // The lock file that stands for a mutex name: no character of the name reaches the path.
  static std::string LockFilePath(const std::string& name);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace vrel
