// The bench of a SCSI code load test: the simulated controller behind a SCSI target on
// the virtual clock, a connection of either applet over it, the load's log, software files
// in a temporary folder, and the CLI lines a load sent.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codeload/CodeLoadLog.h"
#include "platform/win/ScsiPassThrough.h"
#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiTarget.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"

namespace vrel::test {

// Connection: the applet's connection class (one of kind kScsi to "PhysicalDrive1").
template <class Connection>
class ScsiLoadBench : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    target_.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    SetScsiBackend(&target_);
  }
  void TearDown() override {
    EXPECT_EQ(target_.OpenHandles(), 0);
    SetScsiBackend(nullptr);
  }

  // Reads both controllers, as the dialog does when it opens; what the target saw so far
  // is left out of LoadLines and of the device openings counted from opened_.
  void ReadControllers() {
    for (const char* which : {"this", "other"}) {
      const std::unique_ptr<CString> reply(connection_.ExecuteCommand(CString("sho ") + which));
      if (reply) connection_.ParseControllerReply(*reply, which);
    }
    primed_ = target_.Lines().size();
    opened_ = target_.TimesOpened();
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A software image of 20000 bytes that starts with first_line.
  static std::string Image(const std::string& first_line = "") {
    std::string image = first_line;
    while (image.size() < 20000) image += static_cast<char>(image.size() % 251);
    return image;
  }
  // The CLI lines the load sent, the show commands left out.
  Lines LoadLines() const {
    Lines lines;
    for (std::size_t i = primed_; i < target_.Lines().size(); ++i) {
      const std::string& line = target_.Lines()[i];
      if (line.rfind("sho ", 0) != 0) lines.push_back(line);
    }
    return lines;
  }
  std::string Log() const { return log_.Text().Str(); }
  const sim::SimControllerConfig& Controller(int index) { return controller_.Config().controllers[index]; }

  ScriptedUi ui_;
  TempFolder folder_;
  OwnRuntimeFolder runtime_;
  sim::SimController controller_;
  sim::ScsiTarget target_{controller_};
  Connection connection_{Connection::kScsi, "PhysicalDrive1", ""};
  CCodeLoadLog log_;
  std::size_t primed_ = 0;
  int opened_ = 0;
};

}  // namespace vrel::test
