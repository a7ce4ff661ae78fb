// A fixture installation for the report tool's tests, with the scripted UI in force.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/WindowsInstallation.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "sim/winroot/ReportRoot.h"

namespace vrel::test {

class ReportFixture : public ::testing::Test {
 protected:
  ReportFixture() : root_(folder_.Path()) { sim::ReportRoot::Bare(root_); }

  // The installation as the tool sees it, its registry written first.
  const WindowsInstallation& System() {
    root_.Write();
    system_ = std::make_unique<WindowsInstallation>(SystemRoot(root_.DriveFolder()), Registry(root_.RegistryFile()));
    return *system_;
  }

  TempFolder folder_;
  sim::ReportRoot root_;
  ScriptedUi ui_;

 private:
  std::unique_ptr<WindowsInstallation> system_;
};

}  // namespace vrel::test
