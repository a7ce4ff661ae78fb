// One Qt application for every test of the program, headless under QT_QPA_PLATFORM=offscreen on
// one screen of a desktop's size (1920 x 1080, screen.json beside this file).
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VREL_TEST_SCREEN);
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
