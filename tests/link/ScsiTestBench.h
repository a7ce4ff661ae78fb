// A simulated controller installed as the SCSI backend for one test, on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "link/ScsiDevice.h"
#include "sim/scsi/ScsiTarget.h"

namespace vrel::test {

// The controller alone: PhysicalDrive1 at port 2, path 0, target 1, LUN 0, answering
// through the fake CLI endpoint.
class ScsiTargetBench : public ::testing::Test {
 protected:
  void SetUp() override {
    target_.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    target_.AddPort(2);
    SetScsiBackend(&target_);
  }
  // Whatever the test opened is closed by now.
  void TearDown() override {
    EXPECT_EQ(target_.OpenHandles(), 0);
    SetScsiBackend(nullptr);
  }

  ScriptedUi ui_;
  FakeCliEndpoint cli_;
  sim::ScsiTarget target_{cli_};
};

// The controller and a SCSI device to open it with.
class ScsiTestBench : public ScsiTargetBench {
 protected:
  void TearDown() override {
    device_.Close();
    ScsiTargetBench::TearDown();
  }
  void OpenController() { ASSERT_EQ(device_.Open("PhysicalDrive1"), 0); }
  std::string Cli(const char* command) {
    std::unique_ptr<CString> reply(device_.SendCliCommand(command));
    return reply->Str();
  }
  std::string ErrorText() const {
    CString text;
    device_.GetError(text);
    return text.Str();
  }

  CScsiDevice device_;
};

}  // namespace vrel::test
