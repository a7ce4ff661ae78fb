/*
 * Implements a named, recursive mutex that holds across threads and processes. In one process,
 * every SystemMutex of a name shares a State found through a table of weak pointers; its guard,
 * owner and depth make the lock recursive per thread. Across processes the owner also holds an
 * exclusive flock on a lock file named after the mutex. Wait claims the in-process lock before the
 * flock, and Release drops the flock when depth returns to zero.
 */
#include "platform/win/SystemMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/win/RuntimeFolder.h"

namespace vrel {

// One per name and process, shared by every SystemMutex of that name.
struct SystemMutex::State {
  std::string name;
  int fd = -1;
  std::mutex guard;
  std::condition_variable released;
  std::thread::id owner;
  // Nested Wait count of the owner; the flock is held while it is above 0.
  int depth = 0;

  ~State() {
    // Closing the descriptor also drops any flock held through it.
    if (fd >= 0) close(fd);
  }
};

namespace {

std::mutex g_table_guard;
// Weak entries let a State die with its last SystemMutex; OpenState refills an expired entry.
std::map<std::string, std::weak_ptr<SystemMutex::State>> g_table;

constexpr std::size_t kMaxReadableName = 150;

bool IsPlainNameChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_';
}

std::string EncodeName(const std::string& name) {
  std::string encoded;
  for (unsigned char c : name) {
    if (IsPlainNameChar(c)) {
      encoded += static_cast<char>(c);
    } else {
      char escape[4];
      // Other bytes become %XX, so "a b" encodes as "a%20b".
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  if (encoded.size() > kMaxReadableName) {
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(NameHash(name)));
    // Long names keep their first 133 characters, then "~" and 16 hex digits of NameHash: 150
    // characters in all.
    encoded = encoded.substr(0, kMaxReadableName - 17) + "~" + hash;
  }
  return encoded;
}

std::shared_ptr<SystemMutex::State> OpenState(const std::string& name) {
  std::lock_guard lock(g_table_guard);
  auto& slot = g_table[name];
  if (auto existing = slot.lock()) return existing;
  // O_NOFOLLOW refuses a symbolic link in place of the lock file.
  int fd = open(SystemMutex::LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                0600);
  if (fd < 0) {
    // Drops the empty slot that operator[] created.
    g_table.erase(name);
    return nullptr;
  }
  auto state = std::make_shared<SystemMutex::State>();
  state->name = name;
  state->fd = fd;
  slot = state;
  return state;
}

bool FlockFor(int fd, DWORD timeout_ms) {
  if (timeout_ms == INFINITE) {
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // A finite wait polls every 5 ms until a deadline that starts only after the in-process wait,
  // which had its own timeout_ms.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

std::string SystemMutex::LockFilePath(const std::string& name) {
  return UserRuntimeFolder() + "/vrel-mutex-" + EncodeName(name) + ".lock";
}

SystemMutex::SystemMutex(const std::string& name) : state_(OpenState(name)) {}

SystemMutex::~SystemMutex() = default;

bool SystemMutex::Wait(DWORD timeout_ms) {
  if (!state_) return false;
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(state_->guard);
  if (state_->owner == me) {
    ++state_->depth;
    return true;
  }
  auto free = [&] { return state_->depth == 0; };
  if (timeout_ms == INFINITE) {
    state_->released.wait(lock, free);
  } else if (!state_->released.wait_for(lock, std::chrono::milliseconds(timeout_ms), free)) {
    return false;
  }
  // Claim it within the process, then across processes without holding the guard.
  state_->owner = me;
  state_->depth = 1;
  lock.unlock();
  if (FlockFor(state_->fd, timeout_ms)) return true;
  // The flock was not obtained: give up the in-process claim and wake one waiter.
  lock.lock();
  state_->owner = {};
  state_->depth = 0;
  state_->released.notify_one();
  return false;
}

bool SystemMutex::Release() {
  if (!state_) return false;
  std::lock_guard lock(state_->guard);
  // Only the owning thread can release, once per matching Wait.
  if (state_->owner != std::this_thread::get_id() || state_->depth == 0) return false;
  if (--state_->depth == 0) {
    flock(state_->fd, LOCK_UN);
    state_->owner = {};
    state_->released.notify_one();
  }
  return true;
}

}  // namespace vrel
