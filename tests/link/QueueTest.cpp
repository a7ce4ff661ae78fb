/*
 * Tests that CQueue hands out heap-allocated entries oldest first. GetEntry waits up to the given
 * milliseconds for an entry to arrive and returns null when none does. Entries still queued when
 * the queue is destroyed are freed with it.
 */
#include "link/Queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Wraps the returned pointer because the caller owns the entry it takes; a null result stays null.
std::unique_ptr<CMessageEntry> Take(CQueue& queue, DWORD ms) {
  return std::unique_ptr<CMessageEntry>(queue.GetEntry(ms));
}

TEST(QueueTest, HandsOutEntriesOldestFirstAndNullWhenEmpty) {
  CQueue queue;
  EXPECT_EQ(Take(queue, 0), nullptr);
  queue.AddEntry(new CMessageEntry("one"));
  queue.AddEntry(new CMessageEntry("two"));
  EXPECT_EQ(Take(queue, 0)->m_Text, "one");
  EXPECT_EQ(Take(queue, 10)->m_Text, "two");
  EXPECT_EQ(Take(queue, 10), nullptr);
}

TEST(QueueTest, WaitEndsWhenAnotherThreadAddsAnEntry) {
  CQueue queue;
  std::thread producer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.AddEntry(new CMessageEntry("late"));
  });
  // The 5000 ms limit is far above the producer's 20 ms delay, so a non-null entry shows the wait
  // ended on the add rather than on the time-out.
  auto entry = Take(queue, 5000);
  producer.join();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_Text, "late");
}

TEST(QueueTest, EntriesLeftAreFreedWithTheQueue) {
  auto queue = std::make_unique<CQueue>();
  queue->AddEntry(new CMessageEntry("left"));
  queue->AddEntry(new CMessageEntry("behind"));
  queue.reset();  // the leak checker fails the test when the entries stay allocated
}

}  // namespace
