/*
 * Checks SystemMutex, a named mutex shared across processes through a lock file. It excludes
 * another process until that process dies. It is reentrant within one thread, even across separate
 * objects of the same name, and excludes other threads. Its lock file names stay single, bounded
 * file names. Each test name includes the process ID, so concurrent runs do not collide.
 */
#include "platform/win/SystemMutex.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

std::string UniqueName(const char* tag) {
  return std::string("vrel test ") + tag + " " + std::to_string(getpid());
}

// A child process that takes the mutex, says so on a pipe and waits to be killed.
pid_t HoldInChild(const std::string& name) {
  int ready[2];
  // The pipe makes the parent wait until the child has tried to take the mutex.
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    vrel::SystemMutex mutex(name);
    // Sends '1' when the child holds the mutex, and '0' otherwise.
    const char ok = mutex.Wait(INFINITE) ? '1' : '0';
    (void)!write(ready[1], &ok, 1);
    // The child never exits on its own. The parent kills it, which tests that a holder's death
    // releases the mutex.
    for (;;) pause();
  }
  char ok = 0;
  (void)!read(ready[0], &ok, 1);
  close(ready[0]);
  close(ready[1]);
  // Returns -1 when the pipe fails, when the child could not take the mutex, or when no byte
  // arrives.
  return ok == '1' ? child : -1;
}

TEST(SystemMutex, ExcludesAnotherProcessUntilItDies) {
  const std::string name = UniqueName("cross");
  const pid_t child = HoldInChild(name);
  ASSERT_GT(child, 0);
  vrel::SystemMutex mutex(name);
  ASSERT_TRUE(mutex.Valid());
  EXPECT_FALSE(mutex.Wait(0));
  EXPECT_FALSE(mutex.Wait(50));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Once the child is killed and reaped, the mutex can be taken again.
  EXPECT_TRUE(mutex.Wait(INFINITE));
  EXPECT_TRUE(mutex.Release());
}

TEST(SystemMutex, IsReentrantForItsThreadAndExcludesOthers) {
  const std::string name = UniqueName("threads");
  vrel::SystemMutex first(name);
  vrel::SystemMutex second(name);
  ASSERT_TRUE(first.Wait(INFINITE));
  // A second object in the same thread gets the mutex at once, so ownership is counted per thread,
  // not per object.
  EXPECT_TRUE(second.Wait(0));
  std::atomic<bool> other_got_it{true};
  std::thread([&] { other_got_it = vrel::SystemMutex(name).Wait(0); }).join();
  EXPECT_FALSE(other_got_it);
  EXPECT_TRUE(second.Release());
  EXPECT_TRUE(first.Release());
  // The third release fails, because the two takes were already matched.
  EXPECT_FALSE(first.Release());
  std::thread([&] {
    vrel::SystemMutex mine(name);
    other_got_it = mine.Wait(0);
    mine.Release();
  }).join();
  EXPECT_TRUE(other_got_it);
}

TEST(SystemMutex, NamesNeverFormAPath) {
  for (const char* name : {"pellor vrs_controller ../../etc/passwd", "a/b", "..", "x\ny"}) {
    const std::string path = vrel::SystemMutex::LockFilePath(name);
    const std::string file = path.substr(path.rfind('/') + 1);
    // Whatever the name holds, the lock file's name contains no "..". It also starts with the
    // fixed prefix, so it never forms a path.
    EXPECT_EQ(file.find(".."), std::string::npos) << path;
    EXPECT_EQ(file.rfind("vrel-mutex-", 0), 0u) << path;
  }
  const std::string longName(1000, 'n');
  const std::string path = vrel::SystemMutex::LockFilePath(longName);
  EXPECT_LT(path.substr(path.rfind('/') + 1).size(), 200u);
  // A long name is shortened to under 200 bytes, yet names that differ only at the end still get
  // different files.
  EXPECT_NE(path, vrel::SystemMutex::LockFilePath(longName + "m"));
}

}  // namespace
