// The bursts of text the serial reader thread receives, handed to the user-interface thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/afx/Collections.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

// One burst of received text.
class CMessageEntry : public CObject {
 public:
  explicit CMessageEntry(const CString& text) : m_Text(text) {}
  ~CMessageEntry() override = default;

  CString m_Text;
};

// A thread-safe queue of bursts, oldest first. It owns the entries it holds; an entry taken
// out belongs to the taker.
class CQueue {
 public:
  CQueue() = default;
  ~CQueue();
  CQueue(const CQueue&) = delete;
  CQueue& operator=(const CQueue&) = delete;

  void AddEntry(CMessageEntry* entry);
  // Waits up to milliseconds for an entry (0: does not wait); null when none came.
  CMessageEntry* GetEntry(DWORD milliseconds);
  // Deletes every entry still queued.
  void RemoveAll();

 private:
  std::mutex lock_;
  std::condition_variable added_;
  std::deque<CMessageEntry*> entries_;
};
