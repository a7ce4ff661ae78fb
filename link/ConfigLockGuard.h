// The agent's configuration lock held for the length of a change: asked for when the guard
// is made, given back on every way out, and only when it was granted. Serial and SCSI
// connections need no lock; their replies grant it.
#pragma once

#include <memory>

#include "platform/afx/CString.h"

class CConnectionManager;

class CConfigLockGuard {
 public:
  explicit CConfigLockGuard(CConnectionManager& connection);
  // The release may end the process on a lost agent, which a test sees as an exception.
  ~CConfigLockGuard() noexcept(false);
  CConfigLockGuard(const CConfigLockGuard&) = delete;
  CConfigLockGuard& operator=(const CConfigLockGuard&) = delete;

  // A reply lets a change go on when its first 16 characters are "Locks Not Needed" or its
  // first 5 are "<EoM>"; a null reply, an empty one (the refusal box has been shown) or any
  // other is a refusal.
  static bool IsGrantingReply(const CString* reply);

  bool IsGranted() const { return granted_; }
  // Whether the agent answered the request at all (a refusal is an answer; none comes when
  // the connection is lost).
  bool IsAnswered() const { return answered_; }
  // Gives a granted lock back now (changes that re-read after the release); the guard
  // then does nothing more.
  void Release();

 private:
  CConnectionManager& connection_;
  bool granted_;
  bool answered_;
  bool held_;
  // Exceptions in flight when the guard was made: more at its end mean the process is
  // ending (a test's exit), when the agent is not asked again.
  int unwinding_;
};
