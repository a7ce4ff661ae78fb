// The named system mutex that serialises all traffic to one subsystem across processes.
#pragma once

#include "platform/afx/CString.h"
#include "platform/win/SystemMutex.h"
#include "platform/win/UiService.h"

class CLockObject {
 public:
  virtual ~CLockObject() = default;
  virtual bool Lock() = 0;
  // Lock, saying in the box (null: a box of its own) while the wait is for someone else.
  virtual bool LockNoting(vrel::StatusBox* box) = 0;
  virtual bool Unlock() = 0;
  virtual bool TryLock() = 0;
};

class CNamedMutex : public CLockObject {
 public:
  explicit CNamedMutex(const char* name);
  ~CNamedMutex() override = default;

  // Waits without limit; false only when the mutex could not be created or the wait failed.
  // While another connection holds it, a status box of its own says so.
  bool Lock() override;
  bool LockNoting(vrel::StatusBox* box) override;
  static constexpr const char* kWaitingText = "Waiting for another connection to the same host";
  // False when the calling thread does not own the mutex.
  bool Unlock() override;
  // True only when the mutex was obtained at once.
  bool TryLock() override;
  bool IsValid() const { return mutex_.Valid(); }

 private:
  vrel::SystemMutex mutex_;
};

// Holds a lock for a scope; a failed Lock leaves nothing to release.
class CMutexHold {
 public:
  explicit CMutexHold(CLockObject* lock) : lock_(lock && lock->Lock() ? lock : nullptr) {}
  // The same, the wait for someone else reported in the box.
  CMutexHold(CLockObject* lock, vrel::StatusBox* box) : lock_(lock && lock->LockNoting(box) ? lock : nullptr) {}
  ~CMutexHold() {
    if (lock_) lock_->Unlock();
  }
  CMutexHold(const CMutexHold&) = delete;
  CMutexHold& operator=(const CMutexHold&) = delete;

 private:
  CLockObject* lock_;
};

// "pellor vrs_controller " + the connection name, cut to fit a name buffer of 260 characters.
CString ControllerMutexName(const char* connection_name);
// The mutex of a connection name (the caller owns it; null when allocation failed).
CNamedMutex* CreateControllerMutex(const char* connection_name);
