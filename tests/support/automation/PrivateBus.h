// A session bus of the tests' own: a dbus-daemon started with a configuration written to a
// temporary folder, listening there, stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace vrel::test {

class PrivateBus {
 public:
  // Starts the daemon; Address() stays empty when it could not be started.
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& Address() const { return address_; }

 private:
  bool Start();
  bool ReadAddress(int fd);

  TempFolder folder_;
  pid_t daemon_ = -1;
  std::string address_;
};

}  // namespace vrel::test
