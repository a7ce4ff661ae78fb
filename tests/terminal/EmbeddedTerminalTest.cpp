// Vessaterm started embedded in this process and driven over the private bus by the fake
// console: SetupCommunications connects within the call, SetViewStatus changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "connect/ConnectResources.h"
#include "platform/ui/Application.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/TestHooks.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"
#include "terminal/shell/AppletApp.h"
#include "terminal/shell/AppletView.h"
#include "terminal/firmware/CodeLoadDlg.h"
#include "terminal/resources/Resource.h"
#include "terminal/shell/MainFrm.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/automation/AutomationEnvironment.h"
#include "tests/support/automation/CallDuringAWait.h"
#include "tests/support/automation/FakeConsole.h"
#include "tests/support/ui/BoxCloser.h"
#include "tests/support/ui/ModalScript.h"

namespace {

using vrel::test::FakeConsole;

class EmbeddedTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
    subsystem.name = "SIM1";
    controller_ = std::make_unique<vrel::sim::SimController>(subsystem);
    agent_ = std::make_unique<vrel::sim::AgentServer>(*controller_);
    ASSERT_TRUE(agent_->Start());
    setenv("KETAGENT_PORT", std::to_string(agent_->Port()).c_str(), 1);
    setenv("VREL_REGISTRY", folder_.File("registry.reg").c_str(), 1);
    app_.SetCommandLine("-Embedding");
    ASSERT_TRUE(app_.InitInstance());
    ASSERT_TRUE(console_.BindServer(vessaterm::kServerProgId, getpid()));
  }
  void TearDown() override {
    ui_.ShowBoxesIn(nullptr);
    if (CWnd* frame = app_.m_pMainWnd) frame->DestroyWindow();
    vrel::ui::PumpMessages();
    agent_->Stop();
  }
  vessaterm::CMainFrame* Frame() const { return dynamic_cast<vessaterm::CMainFrame*>(app_.m_pMainWnd); }
  static QVariantList SetupArguments(const char* caption) {
    return FakeConsole::SetupArguments(2, "127.0.0.1", "SIM1,VrelmontV85", caption, "", "9600", 0, 0, 0, 0);
  }
  bool HandOver(bool* result) {
    return console_.SetupCommunications(2, "127.0.0.1", "SIM1,VrelmontV85", "Termpane for SIM1 on the console", "",
                                        "9600", 1, 2, 3, 0, result);
  }
  // The frame holds a connection to SIM1 under the caption.
  void ExpectConnectedAs(const char* caption) const {
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Frame()->GetConnection(), nullptr);
    EXPECT_EQ(Frame()->GetConnection()->GetSubsystemName(), "SIM1");
    CString shown;
    Frame()->GetWindowText(shown);
    EXPECT_EQ(shown, caption);
  }

  vrel::test::ScriptedUi ui_;
  vrel::test::TempFolder folder_;
  vrel::test::OwnRuntimeFolder runtime_;
  std::unique_ptr<vrel::sim::SimController> controller_;
  std::unique_ptr<vrel::sim::AgentServer> agent_;
  vessaterm::CAppletApp app_;
  FakeConsole console_{vrel::test::BusAddress()};
};

TEST_F(EmbeddedTerminal, HandOverConnectsWithinTheCallWithoutADialog) {
  bool result = false;
  ASSERT_TRUE(console_.SetupCommunications(2, "127.0.0.1", "SIM1,VrelmontV85", "Termpane for SIM1 on the console",
                                           "", "9600", 1, 2, 3, 0, &result));
  EXPECT_TRUE(result);
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(Frame()->GetConnection(), nullptr);
  EXPECT_EQ(Frame()->GetConnection()->GetSubsystemName(), "SIM1");
  EXPECT_EQ(Frame()->GetConnectionKind(), 2);
  CString caption;
  Frame()->GetWindowText(caption);
  EXPECT_EQ(caption, "Termpane for SIM1 on the console");
  // A read-level login and no acquisition.
  EXPECT_TRUE(controller_->ReceivedLines().empty());
  EXPECT_TRUE(ui_.Boxes().empty());

  for (const char* status : {"10000002000", "00000000000", ""}) {
    result = false;
    ASSERT_TRUE(console_.SetViewStatus(status, &result));
    EXPECT_TRUE(result);
  }
  EXPECT_TRUE(controller_->ReceivedLines().empty());
}

// A hand-over asked again while the first one's login waits on the agent is answered once the
// first is over, never inside its wait (where it would replace the connection and the mutex
// that the first is using).
TEST_F(EmbeddedTerminal, HandOverAskedAgainDuringTheFirstsLoginIsServedAfterIt) {
  const vrel::test::CallDuringAWait second(
      ui_, console_, "SetupCommunications",
      FakeConsole::SetupArguments(2, "127.0.0.1", "SIM1,VrelmontV85", "Termpane again", "", "9600", 0, 0, 0, 0));
  bool result = false;
  ASSERT_TRUE(console_.SetupCommunications(2, "127.0.0.1", "SIM1,VrelmontV85", "Termpane for SIM1 on the console",
                                           "", "9600", 1, 2, 3, 0, &result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(second.Sent());
  EXPECT_FALSE(second.AnsweredInside());
  result = false;
  ASSERT_TRUE(second.Answer(&result));
  EXPECT_TRUE(result);
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(Frame()->GetConnection(), nullptr);
  EXPECT_EQ(Frame()->GetConnection()->GetSubsystemName(), "SIM1");
  CString caption;
  Frame()->GetWindowText(caption);
  EXPECT_EQ(caption, "Termpane again");
  EXPECT_TRUE(ui_.Boxes().empty());
}

// A hand-over asked while File > Update Firmware is open is answered once the dialog has
// closed: the load started meanwhile runs on the connection the dialog was opened on.
TEST_F(EmbeddedTerminal, HandOverAskedWhileTheFirmwareDialogIsOpenIsServedAfterIt) {
  bool result = false;
  ASSERT_TRUE(HandOver(&result));
  ASSERT_TRUE(result);
  const std::string image = folder_.File("firmware.img");
  std::ofstream(image, std::ios::binary) << std::string(10000, 'x');
  vrel::test::CallInALoop second(console_, "SetupCommunications", SetupArguments("Termpane again"));
  ui_.ExpectBox("All I/O to the subsystem must be HALTED during firmware update", IDOK, "Start Update");
  ui_.ExpectPassword("");
  std::string log;
  {
    vrel::test::ModalScript script;
    script.Expect(vrel::connect::IDD_CODELOAD, [&](CDialog& dialog) {
      second.SendFromAModalLoop();
      vrel::test::Type(dialog, vrel::connect::IDC_SOFTWARE_FILE, image.c_str());
      vrel::test::Click(dialog, vrel::connect::IDC_START_UPDATE);
      log = static_cast<vessaterm::codeload&>(dialog).GetLog().Str();
      vrel::test::Click(dialog, IDCANCEL);
    });
    Frame()->SendMessage(WM_COMMAND, vessaterm::ID_UPDATE_CONTROLLER_SOFTWARE);
  }
  EXPECT_NE(log.find("Update firmware was a SUCCESS"), std::string::npos) << log;
  ASSERT_TRUE(second.Sent());
  EXPECT_FALSE(second.AnsweredInside());
  ASSERT_TRUE(second.Answer(&result));
  EXPECT_TRUE(result);
  ExpectConnectedAs("Termpane again");
}

// A hand-over held while the first one's login waits on an agent that drops the connection is
// served once the first has shown its error box and given up, not inside that box; the frame
// ends up on the second's connection.
TEST_F(EmbeddedTerminal, HandOverHeldDuringAFailedLoginIsServedAfterItsBox) {
  agent_->QueueFault({vrel::sim::AgentFault::Kind::kClose, {}, "", 0});
  vrel::QtUi shown;
  ui_.ShowBoxesIn(&shown);
  ui_.ExpectBoxContaining("Password Validation Error to Agent: 127.0.0.1 :");
  vrel::test::CallDuringAWait second(ui_, console_, "SetupCommunications", SetupArguments("Termpane again"));
  std::vector<std::string> answers;
  second.WhenAnswered([&] { answers.push_back("second"); });
  bool answered_in_box = true;
  const vrel::test::BoxCloser closer([&] { answered_in_box = second.AnsweredWithinAModalLoop(); });
  const QDBusPendingCall first = console_.Send("SetupCommunications", SetupArguments("Termpane for SIM1 on the console"));
  QDBusPendingCallWatcher first_watcher(first);
  QObject::connect(&first_watcher, &QDBusPendingCallWatcher::finished, [&] { answers.push_back("first"); });
  bool result = true;
  ASSERT_TRUE(FakeConsole::Answer(first, &result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(second.Answer(&result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return answers.size() == 2; }, FakeConsole::kWaitMs));
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(closer.Closed(), 1);
  EXPECT_FALSE(answered_in_box);
  ExpectConnectedAs("Termpane again");
}

// The user closes the frame while a typed line logs in for changes and the console hands over
// again: the frame ends once the line's wait is over, and the hand-over held meanwhile is not
// served without it (the bus answers it with an error when the program leaves).
TEST_F(EmbeddedTerminal, AHandOverHeldWhenTheUserClosesTheFrameIsNotServed) {
  bool result = false;
  ASSERT_TRUE(HandOver(&result));
  ASSERT_TRUE(result);
  Frame()->ShowWindow(SW_SHOW);
  const QPointer<QWidget> window = Frame()->GetWidget();
  auto* view = dynamic_cast<vessaterm::CAppletView*>(Frame()->GetActiveView());
  ASSERT_NE(view, nullptr);
  vrel::test::CallInALoop second(console_, "SetupCommunications", SetupArguments("Termpane again"));
  bool answered = false;
  second.WhenAnswered([&] { answered = true; });
  bool closed = false;
  ui_.OnPaint([&] {
    if (!std::exchange(closed, true)) {
      QTimer::singleShot(0, window, [window] { window->windowHandle()->close(); });
    }
    second.SendFrom([] { vrel::ui::PaintWindows(); });
    vrel::ui::PaintWindows();
  });
  ui_.ExpectPassword("");
  CWnd* line = view->GetDlgItem(vessaterm::IDC_COMMAND_LINE);
  vrel::test::Type(*view, vessaterm::IDC_COMMAND_LINE, "sho this");
  QTest::keyClick(line->GetWidget(), Qt::Key_Return);
  ui_.OnPaint(nullptr);
  ASSERT_TRUE(second.Sent());
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return window.isNull(); }, FakeConsole::kWaitMs));
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  vrel::test::SpinUntil([] { return false; }, 2 * vrel::ui::Waits::kUserMomentMs);
  EXPECT_FALSE(answered);
  EXPECT_EQ(vrel::ui::Application::Instance()->LinkWaits().HeldCalls(), 1u);
}

TEST_F(EmbeddedTerminal, HandOverWithABarInTheSubsystemIsRefused) {
  ui_.ExpectBox("ERROR - The subsystem name may not hold '|' or control characters.  Nothing was sent.");
  bool result = true;
  ASSERT_TRUE(console_.SetupCommunications(2, "127.0.0.1", "SIM1|103", "c", "", "9600", 0, 0, 0, 0, &result));
  EXPECT_FALSE(result);
  vrel::ui::PumpMessages();
  EXPECT_TRUE(agent_->Received().empty());
}

}  // namespace
