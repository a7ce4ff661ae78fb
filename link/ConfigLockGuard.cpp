/*
 * Asks the connection for the lock when built, keeps whether the reply granted it and whether any
 * reply came, and gives a granted lock back once, through Release or the destructor; the
 * destructor skips it when an exception began after construction.
 */
#include "link/ConfigLockGuard.h"

#include <exception>

#include "link/ConnectionManager.h"

bool CConfigLockGuard::IsGrantingReply(const CString* reply) {
  return reply && (reply->Left(16) == "Locks Not Needed" || reply->Left(5) == "<EoM>");
}

CConfigLockGuard::CConfigLockGuard(CConnectionManager& connection)
    : connection_(connection), unwinding_(std::uncaught_exceptions()) {
  const std::unique_ptr<CString> reply(connection_.ObtainConfigLock());
  granted_ = IsGrantingReply(reply.get());
  answered_ = reply != nullptr;
  held_ = granted_;
}

CConfigLockGuard::~CConfigLockGuard() noexcept(false) {
  if (std::uncaught_exceptions() > unwinding_) return;
  Release();
}

void CConfigLockGuard::Release() {
  if (!held_) return;
  // Cleared first so a release that throws does not run again.
  held_ = false;
  const std::unique_ptr<CString> reply(connection_.ReleaseConfigLock());
}
