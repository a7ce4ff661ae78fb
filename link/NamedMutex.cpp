#include "link/NamedMutex.h"

#include <new>

#include "platform/win/WinTypes.h"

CNamedMutex::CNamedMutex(const char* name) : mutex_(name ? name : "") {}

bool CNamedMutex::Lock() { return mutex_.Wait(INFINITE); }

bool CNamedMutex::Unlock() { return mutex_.Release(); }

bool CNamedMutex::TryLock() { return mutex_.Wait(0); }

CString ControllerMutexName(const char* connection_name) {
  CString name = CString("pellor vrs_controller ") + connection_name;
  return name.Left(MAX_PATH - 1);
}

CNamedMutex* CreateControllerMutex(const char* connection_name) {
  return new (std::nothrow) CNamedMutex(ControllerMutexName(connection_name));
}
