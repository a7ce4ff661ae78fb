/*
 * A thread-safe FIFO of message entry pointers. AddEntry appends and wakes one waiter, and
 * GetEntry takes the oldest, waiting up to the given time. Entries still queued are deleted when
 * the queue is destroyed.
 */
#include "link/Queue.h"

#include <chrono>

CQueue::~CQueue() { RemoveAll(); }

void CQueue::AddEntry(CMessageEntry* entry) {
  if (!entry) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.push_back(entry);
  }
  added_.notify_one();
}

CMessageEntry* CQueue::GetEntry(DWORD milliseconds) {
  std::unique_lock<std::mutex> hold(lock_);
  // Zero means no wait, so an empty queue returns null at once.
  if (milliseconds != 0 &&
      !added_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                       [this] { return !entries_.empty(); })) {
    return nullptr;
  }
  if (entries_.empty()) return nullptr;
  CMessageEntry* entry = entries_.front();
  entries_.pop_front();
  return entry;
}

void CQueue::RemoveAll() {
  while (CMessageEntry* entry = GetEntry(0)) delete entry;
}
