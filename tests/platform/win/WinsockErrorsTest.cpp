/*
 * Checks that POSIX socket errors and getaddrinfo failures map to Winsock error codes.
 */
#include "platform/win/WinsockErrors.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>

namespace {

using namespace vrel::winsock;

TEST(WinsockErrors, MapsSocketAndResolverErrors) {
  EXPECT_EQ(FromErrno(ECONNRESET), WSAECONNRESET);
  // EPIPE folds into the same reset code as ECONNRESET.
  EXPECT_EQ(FromErrno(EPIPE), WSAECONNRESET);
  EXPECT_EQ(FromErrno(ECONNREFUSED), WSAECONNREFUSED);
  EXPECT_EQ(FromErrno(ETIMEDOUT), WSAETIMEDOUT);
  EXPECT_EQ(FromErrno(EHOSTUNREACH), WSAEHOSTUNREACH);
  // An unknown errno must still give a code at or above 10000, the Winsock range.
  EXPECT_GE(FromErrno(12345), 10000);
  EXPECT_EQ(FromResolver(EAI_NONAME, 0), WSAHOST_NOT_FOUND);
  EXPECT_EQ(FromResolver(EAI_AGAIN, 0), WSATRY_AGAIN);
  // With EAI_SYSTEM the second argument, an errno, decides the code.
  EXPECT_EQ(FromResolver(EAI_SYSTEM, ENETUNREACH), WSAENETUNREACH);
}

}  // namespace
