/*
 * Wraps a system mutex named after the connection, so all processes talking to the same subsystem
 * take turns. Locking first tries without waiting. Only when that fails is the waiting text shown,
 * and the wait then runs in slices through the UI service until the mutex is obtained.
 */
#include "link/NamedMutex.h"

#include <memory>
#include <new>

#include "platform/win/WinTypes.h"

CNamedMutex::CNamedMutex(const char* name) : mutex_(name ? name : "") {}

bool CNamedMutex::Lock() { return LockNoting(nullptr); }

bool CNamedMutex::LockNoting(vrel::StatusBox* box) {
  if (!mutex_.Valid()) return false;
  if (mutex_.Wait(0)) return true;
  vrel::UiService& ui = vrel::Ui();
  std::unique_ptr<vrel::StatusBox> own;
  // A box of its own is opened only on the UI service's own thread; elsewhere, without a caller's
  // box, the wait shows nothing.
  if (!box && ui.OnOwnThread()) {
    own = ui.OpenStatusBox(nullptr);
    box = own.get();
  }
  if (box) box->SetProgressText(kWaitingText);
  bool locked = false;
  // The lambda stores each slice's result, so locked becomes true once a slice obtains the mutex.
  ui.AwaitLink(INFINITE, [&](DWORD slice_ms) { return locked = mutex_.Wait(slice_ms); });
  return locked;
}

bool CNamedMutex::Unlock() { return mutex_.Release(); }

bool CNamedMutex::TryLock() { return mutex_.Wait(0); }

CString ControllerMutexName(const char* connection_name) {
  CString name = CString("pellor vrs_controller ") + connection_name;
  return name.Left(MAX_PATH - 1);
}

CNamedMutex* CreateControllerMutex(const char* connection_name) {
  return new (std::nothrow) CNamedMutex(ControllerMutexName(connection_name));
}
