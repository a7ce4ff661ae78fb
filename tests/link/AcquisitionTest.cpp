#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/agent/AgentEnvironment.h"
#include "tests/link/FakeFrame.h"
#include "tests/link/ModelDump.h"
#include "tests/support/ScriptedUi.h"
#include "link/ConnectionManager.h"
#include "link/MalformedReply.h"
#include "sim/controller/SimParse.h"
#include "sim/scsi/ScsiTarget.h"
#include "sim/serial/SerialEndpoint.h"
#include "platform/win/ScsiPassThrough.h"

namespace vrel::test {
namespace {

using Lines = std::vector<std::string>;

const Lines kFullPass = {"sho this",        "sho other",         "show release_version",
                         "sho connection full", "sho device full", "sho stor full",
                         "sho unit full",   "clear_errors cli",  "show remote full",
                         "show association full"};

// The model the simulator's replies give when parsed directly, framed as the transport frames them.
std::string ReferenceModel(sim::SimSubsystem config, bool echo, const char* reply_end = "") {
  sim::SimController controller(std::move(config));
  CSubsystemData data;
  sim::ParseSimulatedReplies(controller, data, {echo, reply_end});
  return DumpModel(*data.GetRecord());
}

// Lines the controller received, without the subsystem prefix or line end.
Lines Received(const sim::SimController& controller) {
  Lines lines;
  for (std::string line : controller.ReceivedLines()) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// True when another thread could take the named mutex of the connection name at once.
bool MutexFree(const char* connection_name) {
  CNamedMutex other(ControllerMutexName(connection_name));
  bool free = false;
  std::thread([&] {
    free = other.TryLock();
    if (free) other.Unlock();
  }).join();
  return free;
}

constexpr const char* kAgentHost = "127.0.0.1";

// Records whether the pass held the mutex when its progress report began.
class ProbingUi : public ScriptedUi {
 public:
  std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) override {
    held_at_open.push_back(!MutexFree(kAgentHost));
    return ScriptedUi::OpenStatusBox(parent);
  }
  std::vector<bool> held_at_open;
};

class ProbingFrame : public FakeFrame {
 public:
  void SetStatusPaneText(const CString& text) override {
    if (text == "Scanning...") held_at_open.push_back(!MutexFree(kAgentHost));
    FakeFrame::SetStatusPaneText(text);
  }
  std::vector<bool> held_at_open;
};

class AgentAcquisition : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(environment_.Started()); }
  void TearDown() override { connection_.reset(); }
  CConnectionManager& Connect() {
    connection_ = environment_.Connect(controller_.Config().name.c_str());
    EXPECT_TRUE(connection_);
    return *connection_;
  }
  sim::AgentServer& agent() { return environment_.Agent(); }

  ProbingUi ui_;
  ProbingFrame frame_;
  sim::SimController controller_;
  AgentEnvironment environment_{controller_};
  std::unique_ptr<CConnectionManager> connection_;
};

TEST_F(AgentAcquisition, FullPassSendsEveryShowCommandInOrderAndBuildsTheModel) {
  CConnectionManager& connection = Connect();
  frame_.viewing = true;
  CSubsystemRecord* root = connection.Rescan();
  ASSERT_TRUE(root);
  EXPECT_EQ(DumpModel(*root), ReferenceModel(sim::DefaultSubsystem(), false, sim::AgentServer::kEnd));
  EXPECT_EQ(Received(controller_), kFullPass);
  EXPECT_FALSE(frame_.viewing);
  EXPECT_EQ(connection.IsBusy(), 0);
  EXPECT_EQ(connection.GetLastAcquisitionTime(), ui_.Now());
  EXPECT_FALSE(connection.GetHostDescription().IsEmpty());

  ASSERT_EQ(ui_.StatusBoxes().size(), 1u);
  const StatusBoxRecord& box = ui_.StatusBoxes()[0];
  EXPECT_FALSE(box.open);
  // The box is up before the pass waits for the mutex.
  EXPECT_EQ(ui_.held_at_open, std::vector<bool>{false});
  EXPECT_EQ(box.titles, Lines{"Scanning..."});
  EXPECT_EQ(box.progress, (Lines{"Acquiring CONTROLLER data", "Acquiring HOST data", "Acquiring DEVICE data",
                                 "Acquiring STORAGESET data", "Acquiring UNIT data",
                                 "Acquiring REMOTE COPY data", "Acquiring ASSOCIATION data"}));

  // The host description is asked once per connection.
  ASSERT_TRUE(connection.Rescan());
  int host_messages = 0;
  for (const std::string& message : agent().Received()) host_messages += message == "101||";
  EXPECT_EQ(host_messages, 1);
}

TEST_F(AgentAcquisition, SingleControllerWithoutRemoteCopySkipsThoseCommands) {
  sim::SimSubsystem& config = controller_.Config();
  config.dual = false;
  config.controllers[0].remote_copy_node = "";
  CConnectionManager& connection = Connect();
  ASSERT_TRUE(connection.Rescan());
  EXPECT_EQ(Received(controller_), (Lines{"sho this", "show release_version", "sho connection full",
                                          "sho device full", "sho stor full", "sho unit full"}));
}

TEST_F(AgentAcquisition, RemoteCopyWithoutSetsSkipsTheAssociations) {
  controller_.Config().remote_copies.clear();
  controller_.Config().associations.clear();
  CConnectionManager& connection = Connect();
  ASSERT_TRUE(connection.Rescan());
  Lines want(kFullPass.begin(), kFullPass.end() - 1);
  EXPECT_EQ(Received(controller_), want);
}

TEST_F(AgentAcquisition, PassStopsOnAMissingReplyAndLeavesNothingHeld) {
  CConnectionManager& connection = Connect();
  controller_.AddCommand({{"sho", "device", "full"}, [](sim::SimController&, const Lines&) { return std::string(); }});
  // The agent's reply to an empty answer is only its end marker, which holds no "Controller".
  controller_.AddCommand({{"sho", "this"}, [](sim::SimController&, const Lines&) { return std::string(); }});
  EXPECT_EQ(connection.Rescan(), nullptr);
  EXPECT_EQ(Received(controller_), Lines{"sho this"});
  EXPECT_EQ(connection.IsBusy(), 0);
  EXPECT_EQ(connection.GetLastAcquisitionTime(), 0);
  EXPECT_FALSE(ui_.StatusBoxes().back().open);
  EXPECT_TRUE(MutexFree(kAgentHost));
}

// A reply whose text holds NUL bytes is malformed: the pass stops with that error, also at
// the replies that may be missing.
TEST(AgentAcquisitionOfMalformedReplies, ReplyHoldingNulBytesStopsThePass) {
  ScriptedUi ui;
  FakeFrame frame;
  for (const Lines& command : {Lines{"sho", "this"}, Lines{"sho", "other"}, Lines{"show", "release_version"},
                               Lines{"sho", "unit", "full"}}) {
    sim::SimController controller;
    controller.AddCommand({command, [](sim::SimController&, const Lines&) {
                             return std::string(1000, '\0') + "Controller:\r\n";
                           }});
    AgentEnvironment environment(controller);
    ASSERT_TRUE(environment.Started());
    auto connection = environment.Connect(controller.Config().name.c_str());
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->Rescan(), nullptr) << command.back();
    CString text;
    EXPECT_EQ(connection->GetLastErrorText(text), -5) << command.back();
    EXPECT_EQ(text, "The reply holds a NUL byte and was not used");
    EXPECT_EQ(Received(controller).back(), command[0] + " " + command[1] + (command.size() > 2 ? " full" : ""));
  }
}

TEST_F(AgentAcquisition, LostManagementAccessEndsThePass) {
  CConnectionManager& connection = Connect();
  controller_.AddCommand({{"sho", "stor", "full"}, [](sim::SimController&, const Lines&) {
                            return std::string("WARNING: Management access is disabled\r\n");
                          }});
  ui_.ExpectBoxContaining("management access");
  EXPECT_EQ(connection.Rescan(), nullptr);
  EXPECT_EQ(Received(controller_).back(), "sho stor full");
}

TEST_F(AgentAcquisition, StatusBarPassReportsInThePaneAndRestoresIt) {
  CConnectionManager& connection = Connect();
  ASSERT_TRUE(connection.RescanInStatusBar());
  EXPECT_EQ(frame_.pane, "Ready");
  EXPECT_EQ(frame_.held_at_open, std::vector<bool>{true});
  EXPECT_EQ(frame_.pane_history,
            (Lines{"Scanning...", "Acquiring CONTROLLER data...", "Acquiring HOST data...",
                   "Acquiring DEVICE data...", "Acquiring STORAGESET data...", "Acquiring UNIT data...",
                   "Acquiring REMOTE COPY data...", "Acquiring ASSOCIATION data...", "Ready"}));
  EXPECT_TRUE(ui_.StatusBoxes().empty());
  EXPECT_EQ(connection.GetLastAcquisitionTime(), 0);
  for (const std::string& message : agent().Received()) EXPECT_NE(message, "101||");
}

// Holds the host's mutex from another thread, as another process on this host would.
class OtherConnection {
 public:
  explicit OtherConnection(const char* host) {
    std::promise<void> held;
    holder_ = std::thread([this, host, &held] {
      CNamedMutex mutex(ControllerMutexName(host));
      mutex.Lock();
      held.set_value();
      // Let go in the end also when nothing asks, so a wait that never paints fails, not hangs.
      release_.get_future().wait_for(std::chrono::seconds(10));
      mutex.Unlock();
    });
    held.get_future().wait();
  }
  ~OtherConnection() {
    Release();
    holder_.join();
  }
  void Release() {
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> release_;
  bool released_ = false;
  std::thread holder_;
};

// While another connection to the host holds its mutex, a box says what the wait is for;
// the other connection ends once the windows have painted that.
TEST_F(AgentAcquisition, WaitForAnotherConnectionToTheHostIsShownInAStatusBox) {
  const CString waiting = CNamedMutex::kWaitingText;
  const struct {
    const char* what;
    std::function<bool(CConnectionManager&)> run;
    Lines first_progress;
  } cases[] = {
      {"pass with its box", [](CConnectionManager& c) { return c.Rescan() != nullptr; },
       {waiting.Str(), "Acquiring CONTROLLER data"}},
      {"timed pass in the status bar", [](CConnectionManager& c) { return c.RescanInStatusBar() != nullptr; },
       {waiting.Str()}},
      {"single command", [](CConnectionManager& c) { return std::unique_ptr<CString>(c.ExecuteCommand("sho this")) != nullptr; },
       {waiting.Str()}},
  };
  CConnectionManager& connection = Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t boxes = ui_.StatusBoxes().size();
    OtherConnection other(kAgentHost);
    Lines shown_at_paint;
    ui_.OnPaint([&] {
      if (ui_.StatusBoxes().size() > boxes && !ui_.StatusBoxes().back().progress.empty()) {
        shown_at_paint.push_back(ui_.StatusBoxes().back().progress.back());
      }
      other.Release();
    });
    EXPECT_TRUE(c.run(connection));
    ui_.OnPaint({});
    ASSERT_EQ(ui_.StatusBoxes().size(), boxes + 1);
    const StatusBoxRecord& box = ui_.StatusBoxes().back();
    EXPECT_FALSE(box.open);
    ASSERT_GE(box.progress.size(), c.first_progress.size());
    EXPECT_EQ(Lines(box.progress.begin(), box.progress.begin() + static_cast<std::ptrdiff_t>(c.first_progress.size())),
              c.first_progress);
    ASSERT_FALSE(shown_at_paint.empty());
    EXPECT_EQ(shown_at_paint.front(), waiting.Str());
  }
}

class ScsiAcquisition : public ::testing::Test {
 protected:
  void SetUp() override {
    target_.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    target_.AddPort(2);
    SetScsiBackend(&target_);
  }
  void TearDown() override { SetScsiBackend(nullptr); }

  // A pass fails on the answer to "sho other", with that code and text, and returns no model.
  void ExpectThePassStopsAtShoOther(int code, const char* error) {
    CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
    EXPECT_EQ(connection.Rescan(), nullptr);
    CString text;
    EXPECT_EQ(connection.GetLastErrorText(text), code);
    EXPECT_EQ(text, error);
    EXPECT_EQ(Received(controller_).back(), "sho other");
  }

  ScriptedUi ui_;
  sim::SimController controller_;
  sim::ScsiTarget target_{controller_};
};

TEST_F(ScsiAcquisition, FullPassOverPassThroughBuildsTheSameModel) {
  for (const char* device : {"PhysicalDrive1", "SCSI2: PTL010"}) {
    CConnectionManager connection(CConnectionManager::kScsi, device, "");
    CSubsystemRecord* root = connection.Rescan();
    ASSERT_TRUE(root) << device;
    EXPECT_EQ(DumpModel(*root), ReferenceModel(sim::DefaultSubsystem(), false));
    EXPECT_TRUE(connection.GetHostDescription().IsEmpty());
    EXPECT_EQ(target_.OpenHandles(), 0);
  }
  Lines twice = kFullPass;
  twice.insert(twice.end(), kFullPass.begin(), kFullPass.end());
  EXPECT_EQ(Received(controller_), twice);
}

TEST_F(ScsiAcquisition, ReplyHoldingNulBytesStopsThePass) {
  controller_.AddCommand({{"sho", "other"}, [](sim::SimController&, const Lines&) {
                            return std::string("Controller:\r\n") + std::string(10, '\0');
                          }});
  CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
  EXPECT_EQ(connection.Rescan(), nullptr);
  CString text;
  EXPECT_EQ(connection.GetLastErrorText(text), -5);
  EXPECT_EQ(text, "Command Execution Error: [The reply holds a NUL byte and was not used]");
  EXPECT_EQ(Received(controller_).back(), "sho other");
}

// An answer of 5 MiB is too long, with the code a pass stops on: with code 0 the OTHER
// controller's step would take it for an empty reply and go on.
TEST_F(ScsiAcquisition, AnswerTooLongToReadToItsEndStopsThePass) {
  controller_.AddCommand({{"sho", "other"}, [](sim::SimController&, const Lines&) {
                            return std::string(5 * 1024 * 1024, 'o');
                          }});
  CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
  EXPECT_EQ(connection.Rescan(), nullptr);
  CString text;
  EXPECT_EQ(connection.GetLastErrorText(text), -6);
  EXPECT_EQ(text, "Command Execution Error: [The reply is longer than 1048576 bytes and was not used]");
  EXPECT_EQ(Received(controller_).back(), "sho other");
}

// An answer whose every page says more is given up after the turns an answer may take, and
// the pass stops on it as on one too long: with code 0 it would go on without the OTHER
// controller.
TEST_F(ScsiAcquisition, AnswerThatNeverEndsStopsThePass) {
  target_.SetAnswerParts(4, 0);
  controller_.AddCommand({{"sho", "other"}, [](sim::SimController&, const Lines&) {
                            return std::string(40000, 'o');
                          }});
  ExpectThePassStopsAtShoOther(kUnendingReply, "Command Execution Error: [SCSI CLI Error: answer did not end]");
}

// An answer page whose length runs past the page stops the pass: with code 0 it would go on
// without the OTHER controller. Only the answer to "sho other" is malformed.
TEST_F(ScsiAcquisition, MalformedAnswerPageStopsThePass) {
  controller_.AddCommand({{"sho", "other"}, [this](sim::SimController&, const Lines&) {
                            target_.SetAnswerPageLength(269);
                            return std::string("Controller:\r\n");
                          }});
  sim::SimController::Handler release;
  release = controller_.AddCommand({{"show", "release_version"}, [this, &release](sim::SimController& controller,
                                                                                  const Lines& args) {
                                      target_.SetAnswerPageLength(0);
                                      return release(controller, args);
                                    }});
  ExpectThePassStopsAtShoOther(kMalformedPageReply, "Command Execution Error: [SCSI CLI Error: malformed answer page]");
}

// What the lock page or an earlier command met before the exchange of "locate cancel".
struct LockScene {
  sim::SimController& controller;
  sim::ScsiTarget& target;
  CConnectionManager& connection;
};
struct LockTroubleCase {
  const char* name;
  std::function<void(const LockScene&)> arrange;
  const char* shown;
};

class ScsiLockTrouble : public ScsiAcquisition, public ::testing::WithParamInterface<LockTroubleCase> {};

// Locate's first step is answered with nothing: its box shows that exchange's own failure,
// none when it had none, and not what the lock page met on the way.
TEST_P(ScsiLockTrouble, EmptyAnswerShowsOnlyItsOwnExchangesError) {
  const LockTroubleCase& c = GetParam();
  CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
  c.arrange({controller_, target_, connection});
  ui_.ExpectBox(c.shown, IDOK, "Locate");
  EXPECT_EQ(connection.Locate("D1"), -1);
  CString text;
  EXPECT_EQ(connection.GetLastErrorText(text), 0);
  EXPECT_FALSE(target_.HostHoldsLock());
  EXPECT_EQ(target_.OpenHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScsiLockTrouble,
    ::testing::Values(
        LockTroubleCase{"PageLongerThanItsRoom", [](const LockScene& s) { s.target.SetLockPageLength(200); },
                        "Command Execution Error: []"},
        LockTroubleCase{"NoLockPage", [](const LockScene& s) { s.target.SetLockPagePresent(false); },
                        "Command Execution Error: []"},
        // The page turns malformed while the answer comes: the release reads it so.
        LockTroubleCase{"PageMalformedAtTheRelease",
                        [](const LockScene& s) {
                          s.controller.AddCommand({{"locate", "cancel"}, [&target = s.target](sim::SimController&,
                                                                                               const Lines&) {
                                                     target.SetLockPageLength(200);
                                                     return std::string();
                                                   }});
                        },
                        "Command Execution Error: []"},
        LockTroubleCase{"EarlierCommandFailed",
                        [](const LockScene& s) {
                          s.target.InjectRequestFailure(0x1D, 1, 31);
                          const std::unique_ptr<CString> failed(s.connection.ExecuteCommand("sho this"));
                        },
                        "Command Execution Error: []"},
        // Where the lock is what ends the exchange, its text is the exchange's.
        LockTroubleCase{"LockRefused", [](const LockScene& s) { s.target.InjectStatus(0x15, 1, 2, 5, 0x26, 0); },
                        "Command Execution Error: [Check Condition: Sense key: 05,   ASC: 26,   ASCQ: 00\n]"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(ScsiAcquisition, RefusedManagementAccessIsTheAgentsRefusalAndClosesTheDevice) {
  CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
  target_.SetManagementAccessDisabled(true);
  ui_.ExpectBoxContaining("management access");
  const std::unique_ptr<CString> reply(connection.ExecuteCommand("sho this"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, "Management_access_disabled");
  EXPECT_EQ(target_.OpenHandles(), 0);
  EXPECT_EQ(ui_.Boxes().back().caption, "Lost Management Access to the Controller");
}

class SerialAcquisition : public ::testing::Test {
 protected:
  void SetUp() override {
    CCommChannel::SetSerialReplyWaitsMs(3000, 400);
    ASSERT_TRUE(port_.Start());
  }
  void TearDown() override { CCommChannel::SetSerialReplyWaitsMs(300 * 1000, 7 * 1000); }

  ScriptedUi ui_;
  sim::SimController controller_;
  sim::SerialEndpoint port_{controller_};
};

TEST_F(SerialAcquisition, FullPassOverTheSerialLineBuildsTheSameModel) {
  port_.SetBursts(2, 300);
  CConnectionManager connection(CConnectionManager::kSerial, port_.DevicePath().c_str(), "9600");
  CSubsystemRecord* root = connection.Rescan();
  ASSERT_TRUE(root);
  EXPECT_EQ(DumpModel(*root), ReferenceModel(sim::DefaultSubsystem(), true));
  EXPECT_EQ(Received(controller_), kFullPass);
  EXPECT_TRUE(connection.GetHostDescription().IsEmpty());
}

TEST_F(SerialAcquisition, SilentPortEndsThePassAtItsEmptyFirstReply) {
  CCommChannel::SetSerialReplyWaitsMs(300, 300);
  port_.SetSilent(true);
  CConnectionManager connection(CConnectionManager::kSerial, port_.DevicePath().c_str(), "9600");
  EXPECT_EQ(connection.Rescan(), nullptr);
  EXPECT_EQ(port_.Lines().size(), 0u);
  const std::string received = port_.Received();
  // A serial reply is never missing, only empty, so the first command is not repeated.
  EXPECT_EQ(std::count(received.begin(), received.end(), '\r'), 1);
  EXPECT_EQ(ui_.SleptMs(), 0u);
}

}  // namespace
}  // namespace vrel::test
