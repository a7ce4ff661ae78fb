// One Qt application for every test of the program (headless under QT_QPA_PLATFORM=offscreen).
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = new vrel::ui::Application(argc_, argv_);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "vrel_ui_tests";
  char* argv_[2] = {name_, nullptr};
  vrel::ui::Application* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_qt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
