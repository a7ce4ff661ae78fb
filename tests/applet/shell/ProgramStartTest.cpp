// The vessaview program started with the embedding switch by the fake console: it owns
// the bus name of its ProgID, connects from SetupCommunications and reports to the
// console; a failed first acquisition reports the failure status and ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/automation/AutomationEnvironment.h"
#include "tests/support/automation/FakeConsole.h"
#include "tests/support/TempFolder.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"

namespace {

using vrel::test::FakeConsole;

constexpr const char* kServerProgId = "DravelinWindow.VrelmontV85.1";

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
    subsystem.name = "SIM1";
    controller_ = std::make_unique<vrel::sim::SimController>(subsystem);
    agent_ = std::make_unique<vrel::sim::AgentServer>(*controller_);
    ASSERT_TRUE(agent_->Start());
    ASSERT_TRUE(console_.RegisterManager());
  }
  void TearDown() override { agent_->Stop(); }

  QProcess& Start() {
    QProcess& program = console_.StartEmbedded(
        VESSAVIEW_PROGRAM, {"KETAGENT_PORT=" + std::to_string(agent_->Port()),
                            "VREL_REGISTRY=" + folder_.File("registry.reg"), "QT_QPA_PLATFORM=offscreen"});
    EXPECT_TRUE(console_.BindServer(kServerProgId, program.processId()));
    return program;
  }
  bool HandOver() {
    bool result = false;
    return console_.SetupCommunications(2, "127.0.0.1", "SIM1", "Oriel for 127.0.0.1, SIM1", Files(), "9600", 0, 0, 0,
                                        0, &result) &&
           result;
  }
  std::string Files() const { return folder_.File("p.phy") + "," + folder_.File("g.grd"); }
  // Where the nth (from 1) of the line is among the lines received; -1 before it.
  int Index(const std::string& line, int nth) const {
    const std::vector<std::string> lines = controller_->ReceivedLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line && --nth == 0) return static_cast<int>(i);
    }
    return -1;
  }
  int Passes() const {
    std::vector<std::string> lines = controller_->ReceivedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "sho this"));
  }

  vrel::test::TempFolder folder_;
  std::unique_ptr<vrel::sim::SimController> controller_;
  std::unique_ptr<vrel::sim::AgentServer> agent_;
  FakeConsole console_{vrel::test::BusAddress()};
};

// The controller is slow to list its devices in the first pass, so that pass is still running
// when the console asks for a refresh: the refresh is a second pass, begun after the first ended.
TEST_F(ProgramStart, ConnectsFromTheHandOverAndServesARefreshAskedDuringAPassAfterIt) {
  auto slow = std::make_shared<std::atomic<bool>>(true);
  auto devices = std::make_shared<vrel::sim::SimController::Handler>();
  const auto answer = [slow, devices](vrel::sim::SimController& sim, const std::vector<std::string>& args) {
    if (slow->exchange(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return (*devices)(sim, args);
  };
  *devices = controller_->AddCommand({{"show", "devices", "full"}, answer});
  Start();
  EXPECT_EQ(Passes(), 0);
  ASSERT_TRUE(HandOver());
  ASSERT_TRUE(console_.WaitForReports(2));
  std::vector<vrel::test::ConsoleReport> reports = console_.Reports();
  EXPECT_EQ(reports[0].id, 2);
  EXPECT_EQ(reports[0].host, "127.0.0.1");
  EXPECT_EQ(reports[0].subsystem, "SIM1");
  EXPECT_EQ(reports[1].id, 2);
  EXPECT_EQ(reports[1].text, Files());
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return Index("sho device full", 1) >= 0; }, FakeConsole::kWaitMs));

  const int asked_at = static_cast<int>(controller_->ReceivedLines().size());
  constexpr int kTwoPassesMs = 3 * FakeConsole::kWaitMs;
  bool result = false;
  ASSERT_TRUE(FakeConsole::Answer(console_.Send("SetViewStatus", {QString("00000000000")}, kTwoPassesMs), &result,
                                  nullptr, kTwoPassesMs));
  EXPECT_TRUE(result);
  EXPECT_EQ(Passes(), 2);
  // Asked before the first pass read its units; the second began after the first's last line.
  EXPECT_GE(Index("sho unit full", 1), asked_at);
  EXPECT_GT(Index("sho this", 2), Index("show association full", 1));
}

TEST_F(ProgramStart, FailedFirstAcquisitionReportsTheFailureAndEnds) {
  controller_->AddCommand({{"sho", "this"}, [](vrel::sim::SimController&, const std::vector<std::string>&) {
                             return std::string();
                           }});
  QProcess& program = Start();
  ASSERT_TRUE(HandOver());
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return program.state() == QProcess::NotRunning; }, FakeConsole::kWaitMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  std::vector<vrel::test::ConsoleReport> reports = console_.Reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].id, 1);
  EXPECT_EQ(reports[2].host, "127.0.0.1");
  EXPECT_EQ(reports[2].subsystem, "SIM1");
  EXPECT_EQ(reports[2].text, "10000001000");
}

}  // namespace
