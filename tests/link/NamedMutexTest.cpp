/*
 * Tests the controller mutex in two ways. It checks how a connection name becomes the mutex name,
 * including the cut at 259 characters. It also checks that objects created for the same connection
 * name share one lock: the owning thread can take it again, another thread's TryLock fails, and
 * each Lock needs its own Unlock.
 */
#include "link/NamedMutex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {

TEST(NamedMutex, NameRuleAndSharingByConnectionName) {
  EXPECT_EQ(ControllerMutexName("10.0.0.5"), "pellor vrs_controller 10.0.0.5");
  // A 400-character host name yields a 259-character mutex name.
  EXPECT_EQ(ControllerMutexName(std::string(400, 'h').c_str()).GetLength(), 259);

  // The process id keeps this name apart from that of any other test process running at the same
  // time.
  const std::string host = "host-" + std::to_string(getpid());
  std::unique_ptr<CNamedMutex> first(CreateControllerMutex(host.c_str()));
  std::unique_ptr<CNamedMutex> second(CreateControllerMutex(host.c_str()));
  ASSERT_TRUE(first && second && first->IsValid());
  ASSERT_TRUE(first->Lock());
  EXPECT_TRUE(second->Lock());  // the owning thread re-enters
  bool other = true;
  // The third object is created and tried on another thread, so it does not share ownership with
  // this thread.
  std::thread([&] { other = std::unique_ptr<CNamedMutex>(CreateControllerMutex(host.c_str()))->TryLock(); }).join();
  EXPECT_FALSE(other);
  EXPECT_TRUE(second->Unlock());
  EXPECT_TRUE(first->Unlock());
  // Both locks were already released, so a further Unlock has nothing to release and fails.
  EXPECT_FALSE(first->Unlock());
}

}  // namespace
