// The private session bus and the Qt application that every automation test shares.
#pragma once

#include <string>

namespace vrel::test {

// The address of the tests' bus (also in DBUS_SESSION_BUS_ADDRESS of this process).
const std::string& BusAddress();

}  // namespace vrel::test
