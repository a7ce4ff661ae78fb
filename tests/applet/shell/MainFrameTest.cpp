/*
 * Tests the main frame's connect routine and the commands that depend on its connection: File >
 * New, Refresh, Close, the toolbar item and palette realizing. The ConnectRoutine fixture creates
 * a frame for each test. Connect runs ConnectSubsystem, which takes its path from one of three
 * sources: app_'s command line, a ModalScript that answers the connection dialogs, or console
 * setup stored on the frame and delivered by kSetupCommunicationsMessage. Paths that end the
 * program throw ProcessExit, which the tests catch to check the exit code. FailedAcquisition swaps
 * in an agent whose controller answers nothing usefully; ScsiConnect installs a simulated SCSI
 * target as the pass-through backend and removes it in TearDown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/applet/AppletFixture.h"
#include "applet/shell/MainFrm.h"
#include "applet/resources/Resource.h"
#include "link/FrameContext.h"
#include "sim/scsi/ScsiTarget.h"
#include "applet/view/RefreshSchedule.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/NestedLoop.h"
#include "tests/support/ui/ConnectScripts.h"
#include "tests/support/ui/RecordingCmdUI.h"
#include "platform/ui/TestHooks.h"
#include "platform/win/ScsiPassThrough.h"

namespace vrel::test {
namespace {

using namespace vessaview;

using vrel::test::RecordingCmdUI;

// Each test gets a frame built in SetUp; tests that connect then choose the path through app_'s
// command line, a ModalScript or stored console setup.
class ConnectRoutine : public AppletFixture {
 protected:
  void SetUp() override {
    AppletFixture::SetUp();
    frame_ = CreateFrame();
    ASSERT_NE(frame_, nullptr);
  }

  // The routine as the stand-alone start runs it.
  CConnectionManager* Connect() {
    // Returns the frame's new connection, or nullptr when a name check or the login fails.
    return frame_->ConnectSubsystem(-1, "", "", "", "", "0", 0, 0, 0, 0);
  }
  CString Caption() const {
    CString caption;
    frame_->GetWindowText(caption);
    return caption;
  }
  // Runs the frame's update handler for the command through a recording CmdUI and returns what the
  // handler set; without a connection the tests expect FALSE.
  BOOL UpdateControllerSoftwareEnabled() {
    RecordingCmdUI cmd_ui;
    cmd_ui.m_nID = ID_UPDATE_CONTROLLER_SOFTWARE;
    cmd_ui.DoUpdate(frame_, TRUE);
    return cmd_ui.enabled;
  }
  // Expects the routine to end the process with the code.
  void ExpectExit(int code) {
    // If Connect returns, the routine went on and the test fails; a ProcessExit carries the code
    // the routine ended with.
    try {
      Connect();
      ADD_FAILURE() << "the program went on";
    } catch (const ProcessExit& exit) {
      EXPECT_EQ(exit.code, code);
    }
  }
  // Connection Selection chooses the network; Connect Network detects and connects.
  void ScriptNetworkConnect(ModalScript& script, const char* host = kHost) {
    script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDOK); });
    // host is captured by value, so the lambda can run after this helper has returned.
    script.Expect(IDD_CONNECT_NETWORK, [host](CDialog& dialog) {
      Type(dialog, IDC_HOST, host);
      Click(dialog, IDC_DETECT_SUBSYSTEMS);
      Click(dialog, IDOK);
    });
  }

  // Embedded, each definition file reported looks for a console that these tests lack.
  void ExpectNoConsoleForTheFiles() {
    // There are two boxes because the console setup names two files, a physical one and a grid
    // one.
    for (int file = 0; file < 2; ++file) ui_.ExpectBoxContaining("Could not acquire Pellor.M");
  }

  CMainFrame* frame_ = nullptr;
};

TEST_F(ConnectRoutine, CommandLineAgentStartConnectsWithoutAskingAndCaptionsTheFrame) {
  // Only "SIM1" becomes the subsystem name; the text from the comma onward is not part of it.
  app_.SetCommandLine("-n 127.0.0.1 SIM1,raid");
  CConnectionManager* connection = Connect();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection, frame_->GetConnection());
  EXPECT_EQ(connection->GetConnectionName(), kHost);
  EXPECT_EQ(connection->GetSubsystemName(), kSubsystem);
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
  EXPECT_TRUE(frame_->IsWindowVisible());
  EXPECT_EQ(frame_->GetDisplayHostName(), kHost);
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), ProgramFolder() + "/Physical.def");
  EXPECT_EQ(app_.GetGridDefinitionFile(), ProgramFolder() + "/Grid.def");
  // The login's box, then the pass's.
  ASSERT_EQ(ui_.StatusBoxes().size(), 2u);
  EXPECT_EQ(ui_.StatusBoxes()[0].titles, (std::vector<std::string>{"Connecting..."}));
  EXPECT_EQ(ui_.StatusBoxes()[1].titles, (std::vector<std::string>{"Scanning..."}));
  // With a connection in place, the update handler enables the command.
  EXPECT_TRUE(UpdateControllerSoftwareEnabled());
}

TEST_F(ConnectRoutine, CommandLineNamesThatCouldChangeAnAgentMessageAreRefused) {
  // Agent messages separate their fields with '|', as "200|SIM1|sho this" shows, so a name that
  // holds one is refused before anything is sent.
  app_.SetCommandLine("-n 127.0.0.1 SI|M1");
  ui_.ExpectBox("ERROR - The subsystem name may not hold '|' or control characters.  Nothing was sent.", IDOK,
                "Oriel");
  EXPECT_EQ(Connect(), nullptr);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  EXPECT_TRUE(AgentMessages().empty());
  EXPECT_FALSE(UpdateControllerSoftwareEnabled());
}

TEST_F(ConnectRoutine, NetworkDialogsLeadToTheSubsystemTheAgentListed) {
  ModalScript script;
  ScriptNetworkConnect(script);
  CConnectionManager* connection = Connect();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->GetSubsystemName(), kSubsystem);
  EXPECT_EQ(frame_->GetSubsystem(), kSubsystem);
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
}

TEST_F(ConnectRoutine, CancelWithoutAConnectionEndsTheProgram) {
  const struct {
    const char* name;
    bool network;
  } cases[] = {{"selection", false}, {"network", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    // The first case cancels in Connection Selection; the second chooses the network and cancels
    // in Connect Network. Both end with code 0.
    script.Expect(IDD_CONNECTION_SELECTION, [&](CDialog& dialog) { Click(dialog, c.network ? IDOK : IDCANCEL); });
    if (c.network) script.Expect(IDD_CONNECT_NETWORK, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
    ExpectExit(0);
  }
}

TEST_F(ConnectRoutine, FileNewCancelledKeepsTheConnectionAndCaption) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  CConnectionManager* first = Connect();
  ASSERT_NE(first, nullptr);
  ModalScript script;
  script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
  // File > New runs the same dialogs; cancelling there must keep the existing connection rather
  // than end the program.
  frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_EQ(frame_->GetConnection(), first);
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
  EXPECT_TRUE(frame_->IsWindowVisible());
  EXPECT_EQ(ConnectionKind(), -1);
}

TEST_F(ConnectRoutine, FileNewAsksAgainAndReplacesTheConnection) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_NE(Connect(), nullptr);
  ModalScript script;
  ScriptNetworkConnect(script);
  frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
  ASSERT_NE(frame_->GetConnection(), nullptr);
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
  // A connection made through the network dialogs does not turn on the cabinet view.
  EXPECT_FALSE(app_.IsCabinetView());
}

// While the pass of Refresh waits on the agent, the windows paint with its box up; the view's
// timed refresh, due meanwhile, waits for the main loop, so the agent sees one pass.
TEST_F(ConnectRoutine, RefreshPaintsWithItsBoxUpAndATimedRefreshDueMeanwhileWaits) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_NE(Connect(), nullptr);
  CView* view = frame_->GetActiveView();
  ASSERT_NE(view, nullptr);
  const std::size_t messages = AgentMessages().size();
  std::vector<bool> box_open_at_paint;
  // On each paint, records whether the newest status box is open, then arms the view's refresh
  // timer with no delay so that a tick falls due during the pass.
  ui_.OnPaint([&] {
    box_open_at_paint.push_back(!ui_.StatusBoxes().empty() && ui_.StatusBoxes().back().open);
    view->SetTimer(CRefreshSchedule::kTimerId, 0);
    ui::PaintWindows();
  });
  frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
  // Clears the hook, so later paints no longer arm the timer.
  ui_.OnPaint({});
  ASSERT_GT(box_open_at_paint.size(), 1u);
  EXPECT_TRUE(box_open_at_paint.front());
  const std::vector<std::string> sent = AgentMessages();
  // Counts only the messages sent after Refresh began; a count of exactly one shows that the tick
  // due during the pass did not start a second pass.
  EXPECT_EQ(std::count(sent.begin() + static_cast<std::ptrdiff_t>(messages), sent.end(), "200|SIM1|sho this"), 1);
  // The tick came inside the pass and set itself again for a period.
  EXPECT_GT(ui::TimerInterval(*view, CRefreshSchedule::kTimerId), 0);
}

TEST_F(ConnectRoutine, FailedLoginLeavesAFrameWithoutConnectionThatNothingTouches) {
  // A granted level of 0 makes the agent refuse the login.
  StartAgent({.granted_level = 0});
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ui_.ExpectBoxContaining("Password Validation Error to Agent: 127.0.0.1 : [Incorrect access level]");
  EXPECT_EQ(Connect(), nullptr);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  EXPECT_TRUE(frame_->IsWindowVisible());
  // The error box is paired with exactly one beep.
  EXPECT_EQ(ui_.Beeps(), 1);
  EXPECT_FALSE(UpdateControllerSoftwareEnabled());
  // Bar updates, a timer tick and Refresh on a frame without a connection must leave it without
  // one.
  frame_->UpdateControlBars();
  ASSERT_NE(frame_->GetActiveView(), nullptr);
  ui::FireTimer(*frame_->GetActiveView(), 1);
  frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  // File > New cancelled now ends the program: there is no connection to keep.
  ModalScript script;
  script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
  try {
    frame_->OnFileNew();
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(ConnectRoutine, FileNewWithAFailedLoginLeavesNoConnectionForAnyCommand) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_NE(Connect(), nullptr);
  // Before the failed File > New, the connection that commands use is the frame's own.
  EXPECT_EQ(CommandConnection(), frame_->GetConnection());
  ModalScript script;
  script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDOK); });
  script.Expect(IDD_CONNECT_NETWORK, [this](CDialog& dialog) {
    Type(dialog, IDC_HOST, kHost);
    Click(dialog, IDC_DETECT_SUBSYSTEMS);
    // The agent now refuses the read-level login of new clients.
    agent_->SetOptions({.granted_level = 0});
    Click(dialog, IDOK);
  });
  ui_.ExpectBoxContaining("Password Validation Error to Agent: 127.0.0.1 : [Incorrect access level]");
  frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  // The failed replacement also clears the connection that commands use and leaves no
  // configuration file in view.
  EXPECT_EQ(CommandConnection(), nullptr);
  EXPECT_FALSE(IsViewingConfigFile());
  EXPECT_FALSE(UpdateControllerSoftwareEnabled());
  ASSERT_NE(frame_->GetActiveView(), nullptr);
  ui::FireTimer(*frame_->GetActiveView(), 1);
  frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
  EXPECT_TRUE(frame_->IsWindowVisible());
}

// A subsystem whose controller never answers "sho this" as a controller does.
class SilentController : public sim::CliEndpoint {
 public:
  std::vector<std::string> Subsystems() const override { return {"SIM1"}; }
  // Gives "Invalid command" whatever the subsystem and command, so the acquisition after the login
  // cannot succeed.
  std::string Execute(const std::string&, const std::string&) override { return "Invalid command"; }
};

class FailedAcquisition : public ConnectRoutine {
 protected:
  void SetUp() override {
    ConnectRoutine::SetUp();
    // Replaces the fixture's agent with one that serves silent_, then points the program at the
    // new agent's port through KETAGENT_PORT, overwriting the old value.
    agent_->Stop();
    agent_ = std::make_unique<sim::AgentServer>(silent_);
    ASSERT_TRUE(agent_->Start());
    setenv("KETAGENT_PORT", std::to_string(agent_->Port()).c_str(), 1);
    app_.SetCommandLine("-n 127.0.0.1 SIM1");
  }
  SilentController silent_;
};

TEST_F(FailedAcquisition, StartedByHandShowsTheLastErrorAndEndsWithStatusOne) {
  ui_.ExpectBoxContaining("ERROR - Can't launch Oriel. ");
  // Started by hand, the failure ends with code 1 and sends no report to the console.
  ExpectExit(1);
  EXPECT_EQ(ui_.Boxes().back().caption, "Oriel");
  EXPECT_TRUE(app_.reports.empty());
}

TEST_F(FailedAcquisition, EmbeddedReportsTheFailureToTheConsoleAndEndsWithZero) {
  app_.SetEmbedded(1);
  // The comma-separated file string splits into the physical and grid files, as the hand-over test
  // reads back through /v/p.phy and /v/g.grd.
  frame_->StoreConsoleSetup(2, "Oriel for 127.0.0.1, SIM1", kHost, kSubsystem, "/v/p.phy,/v/g.grd", "9600", 0, 0, 0);
  ExpectNoConsoleForTheFiles();
  try {
    frame_->SendMessage(CMainFrame::kSetupCommunicationsMessage);
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // Embedded, the failure is sent to the console as one report and the process ends with 0.
  EXPECT_EQ(app_.reports, (std::vector<std::string>{"127.0.0.1|SIM1|10000001000"}));
}

TEST_F(ConnectRoutine, ConsoleHandOverConnectsWithTheConsolesCaptionAndFiles) {
  WriteRegistry({false, true, true});  // the files come from the console: no registry lookup
  app_.SetEmbedded(1);
  app_.SetCommandLine("-Embedding");
  frame_->StoreConsoleSetup(2, "Oriel for 127.0.0.1, SIM1", kHost, kSubsystem, "/v/p.phy,/v/g.grd", "9600", 0, 0, 0);
  // The cabinet view flag is set as a console would set it before the hand-over.
  app_.SetViewFlags(CAppletApp::kCabinetViewFlag);
  ExpectNoConsoleForTheFiles();
  frame_->SendMessage(CMainFrame::kSetupCommunicationsMessage);
  ASSERT_NE(frame_->GetConnection(), nullptr);
  EXPECT_EQ(app_.GetPhysicalDefinitionFile(), "/v/p.phy");
  EXPECT_EQ(app_.GetGridDefinitionFile(), "/v/g.grd");
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
  EXPECT_EQ(frame_->GetDisplayHostName(), kHost);
  EXPECT_EQ(frame_->GetSubsystem(), kSubsystem);
}

TEST_F(ConnectRoutine, ConsoleHandOverWithoutFilesLooksThemUpBesideTheProgram) {
  const struct {
    RegistrySetup registry;
    bool grid_file;
    std::string box;
    UINT icon;
  } cases[] = {
      {{false, true, true}, true, "Registry does not contain key DravelinWindow.VrelmontV85.1", MB_ICONSTOP},
      // The key is in the store, but the store is refused: the box says why.
      {{.utf16_without_mark = true}, true, RefusedRegistryText(), MB_ICONSTOP},
      {{true, true, true}, false, "Error - No file Grid.def found.", MB_ICONEXCLAMATION},
  };
  app_.SetEmbedded(1);
  for (const auto& c : cases) {
    WriteRegistry(c.registry);
    // Removing Grid.def makes the lookup beside the program fail; this case's registry holds the
    // key.
    if (!c.grid_file) std::remove((ProgramFolder() + "/Grid.def").c_str());
    ui_.ExpectBox(c.box, IDOK, "Oriel");
    frame_->SendMessage(CMainFrame::kSetupCommunicationsMessage);
    // The box type combines MB_OK with the icon for the case: a stop icon for registry faults and
    // an exclamation for the missing file.
    EXPECT_EQ(ui_.Boxes().back().type, MB_OK | c.icon);
    EXPECT_EQ(frame_->GetConnection(), nullptr);
    // Each refused lookup ends before any agent traffic.
    EXPECT_TRUE(AgentMessages().empty());
  }
}

class ScsiConnect : public ConnectRoutine {
 protected:
  void SetUp() override {
    ConnectRoutine::SetUp();
    // A unit number of 10 gives the two-digit name "PhysicalDrive10", which the test uses to show
    // that the name is taken whatever its length.
    target_.AddUnit(10, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
    SetScsiBackend(&target_);
  }
  // Resets the global backend to nullptr before the base teardown, so nothing reaches target_ once
  // the test is over.
  void TearDown() override {
    SetScsiBackend(nullptr);
    ConnectRoutine::TearDown();
  }
  sim::ScsiTarget target_{controller_};
};

TEST_F(ScsiConnect, TheChosenDeviceIsTheTargetWhateverItsLength) {
  // The warning box appears when the direct SCSI way in is chosen.
  ui_.ExpectBoxContaining("Warning : Assure that an agent is not running");
  ModalScript script;
  script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) {
    Click(dialog, IDC_SCSI);
    Click(dialog, IDOK);
  });
  script.Expect(IDD_SCSI_SETUP, [](CDialog& dialog) { Click(dialog, IDOK); });
  CConnectionManager* connection = Connect();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->GetConnectionName(), "PhysicalDrive10");
  EXPECT_EQ(frame_->GetTarget(), "PhysicalDrive10");
  // The subsystem starts with the 15-character target name followed by a space, so its first 16
  // characters are "PhysicalDrive10 ".
  EXPECT_EQ(frame_->GetSubsystem().Left(16), "PhysicalDrive10 ");
  EXPECT_EQ(Caption(), "Oriel for PhysicalDrive10, Direct SCSI");
  EXPECT_TRUE(UpdateControllerSoftwareEnabled());
}

// OK in SCSI Setup with no controller listed says so and goes back to the connection choice,
// where another way in may be taken.
TEST_F(ConnectRoutine, ScsiSetupWithoutADeviceSaysSoAndAsksForTheConnectionAgain) {
  // A target with no units, so SCSI Setup lists no controller.
  sim::ScsiTarget empty(controller_);
  SetScsiBackend(&empty);
  {
    // The script lives only inside this block, so it ends before the caption check and the backend
    // reset.
    ModalScript script;
    ExpectScsiSetupWithoutADevice(script, ui_, IDD_SCSI_SETUP);
    ScriptNetworkConnect(script);
    CConnectionManager* connection = Connect();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->GetConnectionKind(), CConnectionManager::kAgent);
  }
  EXPECT_EQ(Caption(), "Oriel for 127.0.0.1, SIM1");
  // Reset before empty goes out of scope.
  SetScsiBackend(nullptr);
}

// File > Close and the window's destruction take the same path once: the connection goes,
// the frame is destroyed and the process ends with code 0.
TEST_F(ConnectRoutine, FileCloseDestroysTheFrameOnceAndEndsTheProcess) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_NE(Connect(), nullptr);
  // The QPointer becomes null when the widget is deleted, so it shows whether the frame was
  // destroyed before ProcessExit reached the test.
  QPointer<QWidget> window = frame_->GetWidget();
  try {
    frame_->SendMessage(WM_COMMAND, ID_APP_EXIT);
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_TRUE(window.isNull()) << "the frame is destroyed before the process ends";
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(ConnectRoutine, ClosingTheWindowTakesTheClosePath) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_NE(Connect(), nullptr);
  try {
    frame_->SendMessage(WM_CLOSE);
    ADD_FAILURE() << "the program went on";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // The close path has dropped the connection; the test deletes the frame object itself.
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  delete frame_;
}

// View > Toolbar hides the toolbar and shows it again; items that are never checked show
// no check box.
TEST_F(ConnectRoutine, ViewToolbarHidesAndShowsTheToolbarAndUncheckedItemsShowNoCheckBox) {
  // Opens the menu that holds the command, as a click on its title does, and gives the item.
  const auto open_item = [this](UINT id) -> QAction* {
    // Searches each menu for the first plain item whose data equals the command id, and emits
    // aboutToShow on that menu so update handlers set the item's state; returns nullptr if no item
    // carries the id.
    auto* bar = qobject_cast<QMenuBar*>(frame_->GetMenu()->GetMenuWidget());
    for (QMenu* popup : bar->findChildren<QMenu*>()) {
      for (QAction* action : popup->actions()) {
        if (action->menu() || action->data().toUInt() != id) continue;
        emit popup->aboutToShow();
        return action;
      }
    }
    return nullptr;
  };
  QAction* file_new = open_item(ID_FILE_NEW);
  ASSERT_NE(file_new, nullptr);
  EXPECT_FALSE(file_new->isCheckable());
  const QWidget* toolbar = frame_->GetControlBar(ID_VIEW_TOOLBAR)->GetWidget();
  // The toolbar starts shown, so the first trigger hides it and the second shows it again.
  for (bool shown : {false, true}) {
    QAction* item = open_item(ID_VIEW_TOOLBAR);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isCheckable());
    item->trigger();
    EXPECT_EQ(!toolbar->isHidden(), shown);
  }
}

TEST_F(ConnectRoutine, ThePaletteIsRealizedOnlyWhenTheFrameHasOne) {
  // With no palette, both realizing and WM_QUERYNEWPALETTE return 0.
  EXPECT_EQ(frame_->RealizeControlPalette(FALSE), 0);
  EXPECT_EQ(frame_->SendMessage(WM_QUERYNEWPALETTE), 0);
  LOGPALETTE colours;
  colours.palNumEntries = 2;
  auto palette = std::make_unique<CPalette>();
  ASSERT_TRUE(palette->CreatePalette(&colours));
  // The frame takes ownership of the palette; after that, both calls return 1.
  frame_->SetPalette(std::move(palette));
  EXPECT_EQ(frame_->RealizeControlPalette(TRUE), 1);
  EXPECT_EQ(frame_->SendMessage(WM_QUERYNEWPALETTE), 1);
}

}  // namespace
}  // namespace vrel::test
