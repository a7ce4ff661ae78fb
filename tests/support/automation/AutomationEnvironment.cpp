// Starts the private bus before anything reaches the session bus, then the Qt application
// (headless under QT_QPA_PLATFORM=offscreen).
#include "tests/support/automation/AutomationEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/ui/Application.h"
#include "tests/support/automation/PrivateBus.h"

namespace vrel::test {

namespace {

// A function-local static keeps one bus for the process, created in SetUp and destroyed in
// TearDown; BusAddress reads it, so it is valid only between the two.
std::unique_ptr<PrivateBus>& Bus() {
  static std::unique_ptr<PrivateBus> bus;
  return bus;
}

class AutomationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Bus() = std::make_unique<PrivateBus>();
    ASSERT_FALSE(Bus()->Address().empty()) << "dbus-daemon could not be started";
    // The address goes into the environment before the application is built, so session bus
    // connections made afterwards reach the private daemon; a QT_QPA_PLATFORM already set is kept.
    setenv("DBUS_SESSION_BUS_ADDRESS", Bus()->Address().c_str(), 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<vrel::ui::Application>(argc_, argv_);
  }
  void TearDown() override {
    // The application is destroyed before the bus it may be connected to.
    application_.reset();
    Bus().reset();
  }

 private:
  int argc_ = 1;
  char name_[24] = "vrel_automation_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<vrel::ui::Application> application_;
};

// Registering during static initialisation makes gtest run this environment's SetUp before any
// test.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new AutomationEnvironment);

}  // namespace

const std::string& BusAddress() { return Bus()->Address(); }

}  // namespace vrel::test
