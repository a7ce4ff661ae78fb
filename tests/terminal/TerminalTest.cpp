// Vessaterm's frame and terminal view against the simulated subsystem: the connect routine
// and its dialogs, typed lines and their replies in the scroll-back over the agent and a
// serial line, the warnings before the commands that cut the host off, the commands of the
// view, and a picture of the terminal after "sho this".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "connect/ConnectNetworkDlg.h"
#include "connect/ConnectionSelectionDlg.h"
#include "connect/ConnectionVariant.h"
#include "link/NamedMutex.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/Print.h"
#include "platform/ui/TestHooks.h"
#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiTarget.h"
#include "sim/serial/SerialEndpoint.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextChecks.h"
#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/ui/ConnectScripts.h"
#include "tests/support/ui/FixedPitch.h"
#include "tests/support/ui/ModalScript.h"
#include "terminal/firmware/CodeLoadDlg.h"
#include "terminal/resources/Resource.h"
#include "terminal/resources/VessatermResources.h"
#include "terminal/shell/AppletApp.h"
#include "terminal/shell/AppletDoc.h"
#include "terminal/shell/AppletView.h"
#include "terminal/shell/MainFrm.h"

namespace vrel::test {
namespace {

using namespace vessaterm;

constexpr const char* kManagersWarning =
    "If you execute CLI command \"SET DISABLE_MANAGERS=ALL\"  or \"SET DISABLE_MANAGERS=<the present "
    "connection>\",  the communication with the controller will be lost. To reestablish the connection use \"SET "
    "ENABLE_MANAGERS\" using a serial connection.";

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    res::SetResources(&vessaterm::Resources());
    ASSERT_TRUE(agent_.Started());
    app_.SetEmbedded(1);
    app_.AddDocTemplate(CSingleDocTemplate::Of<CAppletDoc, CMainFrame, CAppletView>(IDR_MAINFRAME));
    app_.OnFileNew();
    app_.SetEmbedded(0);
    frame_ = dynamic_cast<CMainFrame*>(app_.m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    view_ = dynamic_cast<CAppletView*>(frame_->GetActiveView());
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
    ui::PumpMessages();
    res::SetResources(nullptr);
  }

  // Connects to the agent and logs in for changes, as the first typed line asks.
  CSubsystemConnection* ConnectAgent() {
    CSubsystemConnection* connection = frame_->ConnectSubsystem(2, "127.0.0.1", Subsystem(), "", "", "", 0, 0, 0, 0);
    if (connection) GrantModifyAccess();
    return connection;
  }
  // Connects over SCSI as the setup dialog offers it: its agent warning answered, the first
  // device it lists taken.
  CSubsystemConnection* ConnectScsi() {
    ui_.ExpectBoxContaining("Warning : Assure that an agent is not running");
    ModalScript script;
    script.Expect(IDD_TERMINAL_SCSI_SETUP, [](CDialog& dialog) { Click(dialog, IDOK); });
    return frame_->ConnectSubsystem(1, "", "", "", "", "", 0, 0, 0, 0);
  }
  void GrantModifyAccess() {
    ui_.ExpectPassword("");
    EXPECT_EQ(frame_->GetConnection()->CheckModifyAccess(), 0);
  }
  CString Subsystem() const { return controller_.Subsystems().front().c_str(); }
  // Types the line into the command line and presses Enter.
  void Enter(const char* line) {
    view_->GetDlgItem(IDC_COMMAND_LINE)->SetWindowText("");
    Type(*view_, IDC_COMMAND_LINE, line);
    QTest::keyClick(view_->GetDlgItem(IDC_COMMAND_LINE)->GetWidget(), Qt::Key_Return);
  }
  std::string CommandLine() const {
    CString text;
    view_->GetDlgItem(IDC_COMMAND_LINE)->GetWindowText(text);
    return text.Str();
  }
  static std::string DialogText(CWnd& window, int id) {
    CString text;
    window.GetDlgItemText(id, text);
    return text.Str();
  }
  std::string Output() const {
    CString text;
    view_->GetDlgItem(IDC_OUTPUT)->GetWindowText(text);
    return text.Str();
  }
  std::string FirmwareFile(std::size_t size, const char* name = "fw.img") {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    return path;
  }
  // Opens the firmware dialog, checks it, starts the update of the file (after the HALTED
  // question, then the box expected, if any) and returns the dialog's log.
  std::string UpdateFirmware(const std::string& path, const std::function<void(CDialog&)>& check = {},
                             const char* box = nullptr) {
    ui_.ExpectBox("All I/O to the subsystem must be HALTED during firmware update", IDOK, "Start Update");
    if (box) ui_.ExpectBoxContaining(box);
    std::string log;
    ModalScript script;
    script.Expect(IDD_CODELOAD, [&](CDialog& dialog) {
      if (check) check(dialog);
      Type(dialog, IDC_SOFTWARE_FILE, path.c_str());
      Click(dialog, IDC_START_UPDATE);
      log = static_cast<codeload&>(dialog).GetLog().Str();
      Click(dialog, IDCANCEL);
    });
    frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
    return log;
  }
  // Without a connection a typed line stays in the command line and asks for no password,
  // and Refresh and Add Device do nothing: no box, nothing sent.
  void ExpectTheCommandsDoNothing() {
    const std::size_t boxes = ui_.Boxes().size();
    const int prompts = ui_.PasswordPrompts();
    const std::size_t lines = controller_.ReceivedLines().size();
    Enter("sho this");
    EXPECT_EQ(CommandLine(), "sho this");
    frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
    frame_->SendMessage(WM_COMMAND, ID_DEVICE_ADD);
    EXPECT_TRUE(view_->GetScrollBack().IsEmpty());
    EXPECT_EQ(ui_.Boxes().size(), boxes);
    EXPECT_EQ(ui_.PasswordPrompts(), prompts);
    EXPECT_EQ(controller_.ReceivedLines().size(), lines);
  }
  int Sent(const std::string& line) const {
    const std::vector<std::string> lines = controller_.ReceivedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  ScriptedUi ui_;
  TempFolder folder_;
  sim::SimController controller_;
  AgentEnvironment agent_{controller_};
  CAppletApp app_;
  CMainFrame* frame_ = nullptr;
  CAppletView* view_ = nullptr;
};

TEST_F(Terminal, NetworkDialogsConnectAndTheTypedLineAndItsReplyFillTheScrollBack) {
  {
    ModalScript script;
    script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDOK); });
    script.Expect(IDD_CONNECT_NETWORK, [](CDialog& dialog) {
      // The frame holds no mutex while the dialog is open.
      std::thread([] {
        CNamedMutex mutex(ControllerMutexName("127.0.0.1"));
        EXPECT_TRUE(mutex.TryLock());
        mutex.Unlock();
      }).join();
      Type(dialog, IDC_HOST, "127.0.0.1");
      Click(dialog, IDC_DETECT_SUBSYSTEMS);
      Click(dialog, IDOK);
    });
    ASSERT_NE(frame_->ConnectSubsystem(-1, "", "", "", "0", "", 0, 0, 0, 0), nullptr);
  }
  EXPECT_EQ(frame_->GetConnection()->GetSubsystemName(), Subsystem());
  EXPECT_EQ(frame_->GetConnectionKind(), CSubsystemConnection::kAgent);
  CString caption;
  frame_->GetWindowText(caption);
  EXPECT_EQ(caption, "Termpane for " + Subsystem());
  EXPECT_EQ(Sent("sho this"), 0);  // no acquisition at connect time

  // Modify access comes before the line: a cancelled prompt sends nothing.
  ui_.ExpectPassword(nullptr);
  Enter("sho this");
  EXPECT_EQ(Sent("SHO THIS"), 0);
  EXPECT_EQ(CommandLine(), "sho this");
  ui_.ExpectPassword("");
  Enter("sho this");
  EXPECT_EQ(Sent("SHO THIS"), 1);
  const std::string expected = "SHO THIS\r\n" + controller_.Execute(Subsystem().Str(), "SHO THIS");
  EXPECT_EQ(view_->GetScrollBack().Str(), expected);
  EXPECT_EQ(Output(), expected);
  EXPECT_EQ(CommandLine(), "");

  const std::string picture = std::string(VREL_TERMINAL_PICTURE_DIR) + "/vessaterm.png";
  ASSERT_TRUE(frame_->GetWidget()->window()->grab().save(QString::fromStdString(picture), "PNG"));
  EXPECT_GT(std::filesystem::file_size(picture), 1000u);
  std::printf("picture: %s\n", picture.c_str());
}

// The controller's tables line up with blanks.
TEST_F(Terminal, OutputAreaUsesAFixedPitchFont) {
  EXPECT_EQ(FixedPitchFault(view_->GetDlgItem(IDC_OUTPUT)->GetWidget()->font()), "");
}

TEST_F(Terminal, AboutBoxShowsTheProgramIcon) {
  QSize icon;
  ModalScript script;
  script.Expect(IDD_ABOUTBOX, [&](CDialog& dialog) {
    for (const QLabel* label : dialog.GetWidget()->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) icon = label->pixmap().size();
    }
    Click(dialog, IDOK);
  });
  frame_->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  EXPECT_EQ(icon, QSize(32, 32));
}

TEST_F(Terminal, WarningGuardsOnlyTheCommandsThatCutTheHostOff) {
  ASSERT_NE(ConnectAgent(), nullptr);
  const struct {
    const char* line;
    bool warns;
  } cases[] = {
      {"set disable_managers=all", true},   {"  Set Disable_Managers=NEWCON00", true},
      {"SET THIS DISABLE_MANAGERS=ALL", false}, {"SET DISABLE_MANAGERS=?", false},
      {"SET NODISABLE", false},             {"SHOW DISABLE_MANAGERS", false},
  };
  for (const auto& c : cases) {
    if (c.warns) ui_.ExpectBox(kManagersWarning, IDCANCEL);
    const std::size_t boxes = ui_.Boxes().size();
    Enter(c.line);
    CString upper = c.line;
    upper.MakeUpper();
    EXPECT_EQ(ui_.Boxes().size() - boxes, c.warns ? 1u : 0u) << c.line;
    EXPECT_EQ(Sent(upper.Str()), c.warns ? 0 : 1) << c.line;
    EXPECT_EQ(CommandLine(), c.warns ? c.line : "") << c.line;
  }
  EXPECT_EQ(ui_.Boxes().front().type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
}

TEST_F(Terminal, ScrollBackKeepsItsLast65536CharactersAndClearScreenEmptiesIt) {
  ASSERT_NE(ConnectAgent(), nullptr);
  for (int i = 0; i < 24; ++i) Enter("sho unit full");
  EXPECT_EQ(view_->GetScrollBack().GetLength(), CAppletView::kScrollBackLimit);
  EXPECT_EQ(Output().size(), static_cast<std::size_t>(CAppletView::kScrollBackLimit));
  std::vector<vrel::ui::PrintJob> jobs;
  vrel::ui::SetPrintHook([&](const vrel::ui::PrintJob& job) { jobs.push_back(job); });
  frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  vrel::ui::SetPrintHook(nullptr);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].text, view_->GetScrollBack());
  EXPECT_EQ(jobs[0].mode, vrel::ui::PrintMode::kAsk);
  frame_->SendMessage(WM_COMMAND, ID_CLEAR_SCREEN);
  EXPECT_TRUE(view_->GetScrollBack().IsEmpty());
  EXPECT_EQ(Output(), "");
}

TEST_F(Terminal, RefusedLineShowsTheControllersTextAfterTheLine) {
  ASSERT_NE(ConnectAgent(), nullptr);
  Enter("frobnicate");
  const std::string reply = controller_.Execute(Subsystem().Str(), "FROBNICATE");
  ASSERT_NE(reply.find("Error"), std::string::npos) << reply;
  EXPECT_EQ(view_->GetScrollBack().Str(), "FROBNICATE\r\n" + reply + "\r\n");
}

// The large subsystem's units fill more than the terminal's old 75000-byte buffer: the
// reply comes whole (the scroll-back keeps its end). A reply longer than 1 MiB fails only
// its line, with its text in the scroll-back, and the next line gets its own reply.
TEST_F(Terminal, LongReplyComesWholeAndAnOverlongOneFailsOnlyItsLine) {
  controller_.Config() = sim::LargeSubsystem();
  ASSERT_NE(ConnectAgent(), nullptr);
  Enter("sho unit full");
  const std::string reply = controller_.Execute(Subsystem().Str(), "SHO UNIT FULL");
  ASSERT_GT(reply.size(), 75000u);
  const std::string shown = "SHO UNIT FULL\r\n" + reply;
  EXPECT_TRUE(view_->GetScrollBack().Str() == shown.substr(shown.size() - CAppletView::kScrollBackLimit));

  frame_->SendMessage(WM_COMMAND, ID_CLEAR_SCREEN);
  agent_.Agent().QueueFault({sim::AgentFault::Kind::kOversize, {}, "", 1024 * 1024});
  Enter("sho this");
  EXPECT_EQ(view_->GetScrollBack().Str(), "SHO THIS\r\nThe reply is longer than 1048576 bytes and was not used\r\n");
  EXPECT_TRUE(ui_.Boxes().empty());
  frame_->SendMessage(WM_COMMAND, ID_CLEAR_SCREEN);
  Enter("sho this");
  EXPECT_EQ(view_->GetScrollBack().Str(), "SHO THIS\r\n" + controller_.Execute(Subsystem().Str(), "SHO THIS"));
}

TEST_F(Terminal, RefreshAndAddDeviceReadTheSubsystem) {
  ASSERT_NE(ConnectAgent(), nullptr);
  frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
  EXPECT_EQ(Sent("sho unit full"), 1);
  EXPECT_GT(frame_->GetConnection()->GetData()->UnitCount(), 0);
  ui_.ExpectBox("Please insert the new devices into your system,\nthen press OK to have the controller scan for "
                "these devices",
                IDOK);
  frame_->SendMessage(WM_COMMAND, ID_DEVICE_ADD);
  EXPECT_EQ(Sent("run config"), 1);
  EXPECT_EQ(Sent("sho unit full"), 2);
  EXPECT_TRUE(view_->GetScrollBack().IsEmpty());
}

TEST_F(Terminal, FailedLoginLeavesNoConnectionAndTheCommandsDoNothing) {
  agent_.Agent().Stop();
  ui_.ExpectBox("No Agent running on specified host.");
  ui_.ExpectBoxContaining("connect()");
  EXPECT_EQ(ConnectAgent(), nullptr);
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  EXPECT_TRUE(frame_->IsWindowVisible());
  ExpectTheCommandsDoNothing();
}

// A refused password keeps the connection while the read login after it comes back. When
// that login fails too, the frame is left without the connection, as after a failed connect:
// the box says so, and the next line, Refresh and Add Device find none instead of ending the
// program on the closed socket.
TEST_F(Terminal, ARefusedPasswordWithAFailedReadLoginLetsTheConnectionGo) {
  agent_.Agent().SetOptions({.password = "secret"});
  CSubsystemConnection* const connection =
      frame_->ConnectSubsystem(2, "127.0.0.1", Subsystem(), "", "", "", 0, 0, 0, 0);
  ASSERT_NE(connection, nullptr);
  const std::string refused = "Password Validation Error to Agent: 127.0.0.1 : [Unauthorized client, connection refused]";
  ui_.ExpectPassword("wrong");
  ui_.ExpectBox(refused, IDOK, "An Error Occurred");
  Enter("sho this");
  EXPECT_EQ(frame_->GetConnection(), connection);
  EXPECT_EQ(CommandLine(), "sho this");

  // The refused login's greeting, verdict and closing go as they are; the agent then turns
  // the read login away.
  for (int message = 0; message < 3; ++message) agent_.Agent().QueueFault({sim::AgentFault::Kind::kSplit, {}, "", 0});
  agent_.Agent().QueueFault(
      {sim::AgentFault::Kind::kReplace, {}, std::string("Unauthorized client") + sim::AgentServer::kEnd, 0});
  ui_.ExpectPassword("wrong");
  ui_.ExpectBox(refused, IDOK, "An Error Occurred");
  ui_.ExpectBox(refused + "\n\nThe window is no longer connected to the subsystem. Use File > New to connect again.",
                IDOK, "An Error Occurred");
  Enter("sho this");
  EXPECT_EQ(frame_->GetConnection(), nullptr);
  EXPECT_EQ(CommandLine(), "sho this");
  EXPECT_EQ(Sent("SHO THIS"), 0);
  ExpectTheCommandsDoNothing();
}

TEST_F(Terminal, SerialLineShowsTheControllersEchoAndASilentPortRaisesTheLossBox) {
  FakeCliEndpoint cli;
  sim::SerialEndpoint endpoint(cli);
  ASSERT_TRUE(endpoint.Start());
  cli.SetReply("SHO THIS", "Controller:\r\n");
  ASSERT_NE(frame_->ConnectSubsystem(0, endpoint.DevicePath().c_str(), "Serial Connection", "", "", "9600", 0, 0, 0, 0),
            nullptr);
  Enter("sho this");
  EXPECT_EQ(view_->GetScrollBack().Str(), "SHO THIS\r\nController:\r\n");

  endpoint.SetSilent(true);
  ui_.ExpectBox("Error - Possible communication loss with subsystem.");
  Enter("sho other");
  EXPECT_EQ(Output(), "SHO THIS\r\nController:\r\n");
  EXPECT_EQ(CommandLine(), "sho other");
}

// OK in SCSI Setup with no controller listed says so and goes back to the connection
// choice, where another way in may be taken.
TEST_F(Terminal, ScsiSetupWithoutADeviceSaysSoAndAsksForTheConnectionAgain) {
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  SetScsiBackend(&target);
  {
    ModalScript script;
    ExpectScsiSetupWithoutADevice(script, ui_, IDD_TERMINAL_SCSI_SETUP);
    ExpectConnectionChoice(script, IDC_NETWORK);
    script.Expect(IDD_CONNECT_NETWORK, [](CDialog& dialog) {
      Type(dialog, IDC_HOST, "127.0.0.1");
      Click(dialog, IDC_DETECT_SUBSYSTEMS);
      Click(dialog, IDOK);
    });
    ASSERT_NE(frame_->ConnectSubsystem(-1, "", "", "", "0", "", 0, 0, 0, 0), nullptr);
  }
  EXPECT_EQ(frame_->GetConnectionKind(), CSubsystemConnection::kAgent);
  SetScsiBackend(nullptr);
}

TEST_F(Terminal, ScsiTargetIsTheWholeDeviceNameOfTheChosenEntry) {
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  target.AddUnit(10, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
  SetScsiBackend(&target);
  ASSERT_NE(ConnectScsi(), nullptr);
  EXPECT_EQ(frame_->GetConnection()->GetTarget(), "PhysicalDrive10");
  cli.SetReply("SHO THIS", "Controller:\r\n");
  Enter("sho this");
  EXPECT_EQ(view_->GetScrollBack().Str(), "SHO THIS\r\nController:\r\n");
  frame_->DestroyWindow();
  ui::PumpMessages();
  SetScsiBackend(nullptr);
}

// The simulator's controller as vrelsim serves it: the SCSI setup lists it, and the short
// forms of the show commands that a user types answer with their lists.
TEST_F(Terminal, SimulatedControllerIsListedOverScsiAndAnswersTheShortShowForms) {
  sim::ScsiTarget target(controller_);
  target.AddUnit(1, {1, 0, 0, 0}, sim::ScsiTarget::ControllerInquiry());
  SetScsiBackend(&target);
  ASSERT_NE(ConnectScsi(), nullptr);
  EXPECT_EQ(frame_->GetConnection()->GetTarget(), "PhysicalDrive1");
  const struct {
    const char* line;
    const char* heading;
    const char* entry;
  } cases[] = {
      {"sho device", "Name          Type", "DISK10000"},
      {"sho unit", "    LUN ", "D1 "},
      {"show storagesets", "Name          Storageset", "R1 "},
      {"sho connections", "Connection ", "HOST_ID="},
  };
  for (const auto& c : cases) {
    frame_->SendMessage(WM_COMMAND, ID_CLEAR_SCREEN);
    Enter(c.line);
    const std::string output = Output();
    EXPECT_EQ(output.find("Error"), std::string::npos) << c.line << ":\n" << output;
    EXPECT_NE(output.find(c.heading), std::string::npos) << c.line << ":\n" << output;
    EXPECT_NE(output.find(c.entry), std::string::npos) << c.line << ":\n" << output;
    // The details come only with FULL.
    EXPECT_EQ(output.find("Switches:"), std::string::npos) << c.line << ":\n" << output;
  }
  frame_->SendMessage(WM_COMMAND, ID_CLEAR_SCREEN);
  Enter("sho unit full");
  EXPECT_NE(Output().find("Switches:"), std::string::npos) << Output();
  frame_->DestroyWindow();
  ui::PumpMessages();
  SetScsiBackend(nullptr);
}

TEST_F(Terminal, CancelledSelectionKeepsTheConnectionAndWithoutOneEndsTheProgram) {
  {
    ModalScript script;
    script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
    EXPECT_THROW(frame_->ConnectSubsystem(-1, "", "", "", "", "", 0, 0, 0, 0), ProcessExit);
  }
  CSubsystemConnection* connection = ConnectAgent();
  ASSERT_NE(connection, nullptr);
  {
    ModalScript script;
    script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDCANCEL); });
    frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
  }
  EXPECT_EQ(frame_->GetConnection(), connection);
}

// File > Exit by its keys, as the user ends the terminal: the menu bar that sent the command
// is still handling the key when the frame closes, so the frame's window and its menus live
// until that key has been handled, and are gone after.
TEST_F(Terminal, FileExitByTheMenuKeysEndsTheFrameOnceTheMenuHasHandledTheKey) {
  ASSERT_NE(ConnectAgent(), nullptr);
  frame_->ShowWindow(SW_SHOW);
  const QPointer<QWidget> window = frame_->GetWidget();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  const QPointer<QMenuBar> bar = window->findChild<QMenuBar*>();
  ASSERT_FALSE(bar.isNull());
  QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
  const QPointer<QMenu> file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_FALSE(file.isNull());
  // Runs after the frame's own handler of the command.
  bool whole_after_command = false;
  QObject::connect(bar, &QMenuBar::triggered, [&] { whole_after_command = !window.isNull() && !file.isNull(); });
  QTest::keyClick(file, Qt::Key_X);
  EXPECT_TRUE(whole_after_command);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(file.isNull());
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

// The window manager's close asked while a typed line waits for its answer ends the frame
// once the answer is in, as a close asked at any other time does.
TEST_F(Terminal, AWindowManagersCloseWhileALineWaitsEndsTheFrameOnceItsAnswerIsIn) {
  ASSERT_NE(ConnectAgent(), nullptr);
  frame_->ShowWindow(SW_SHOW);
  const QPointer<QWidget> window = frame_->GetWidget();
  bool asked = false;
  ui_.OnPaint([&] {
    if (std::exchange(asked, true)) return;
    QTimer::singleShot(0, window, [window] { window->windowHandle()->close(); });
    vrel::ui::PaintWindows();
  });
  ui_.Advance(UiService::kPaintIntervalMs);
  Enter("sho this");
  ui_.OnPaint(nullptr);
  ASSERT_TRUE(asked);
  EXPECT_NE(view_->GetScrollBack().Find("Controller"), -1);
  ui::PumpMessages();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(Terminal, HelpOfTheMenuAndTheDialogsOpensTheTerminalsFilesOfTheInstallFolder) {
  // The install folder is the one above the registered program's.
  const std::string registry = folder_.File("registry.reg");
  const auto write_registry = [&](bool server_key) {
    std::ofstream out(registry, std::ios::binary | std::ios::trunc);
    out << "Windows Registry Editor Version 5.00\r\n\r\n";
    if (server_key) {
      out << "[HKEY_CLASSES_ROOT\\DravelinWindow.CLI.2\\protocol\\StdFileEditing\\server]\r\n"
          << "@=\"" << folder_.Path() << "/bin/vessaterm\"\r\n";
    }
  };
  write_registry(true);
  setenv("VREL_REGISTRY", registry.c_str(), 1);
  for (const char* name : {"tesscli.hlp", "tessgloss.hlp"}) std::ofstream(folder_.File(name)) << "help";
  frame_->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  frame_->SendMessage(WM_COMMAND, ID_HELP_GLOSSARY);
  {
    ModalScript script;
    const auto press_f1 = [](CDialog& dialog) {
      PressF1(dialog);
      Click(dialog, IDCANCEL);
    };
    script.Expect(IDD_CONNECTION_SELECTION, press_f1);
    script.Expect(IDD_CONNECT_NETWORK, press_f1);
    script.Expect(IDD_CODELOAD, [](CDialog& dialog) {
      Click(dialog, IDHELP);
      Click(dialog, IDCANCEL);
    });
    CConnectionSelectionDlg selection(nullptr, ConnectionVariant::kTerminal);
    selection.DoModal();
    CConnectNetworkDlg network(nullptr, ConnectionVariant::kTerminal);
    network.DoModal();
    ASSERT_NE(ConnectAgent(), nullptr);
    frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
  }
  const struct {
    const char* file;
    UINT command;
  } expected[] = {{"tesscli.hlp", HELP_FINDER}, {"tessgloss.hlp", HELP_FORCEFILE}, {"tesscli.hlp", HELP_FINDER},
                  {"tesscli.hlp", HELP_FINDER}, {"tesscli.hlp", HELP_FINDER}};
  ASSERT_EQ(ui_.HelpShown().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ui_.HelpShown()[i].file, folder_.File(expected[i].file)) << i;
    EXPECT_EQ(ui_.HelpShown()[i].command, expected[i].command) << i;
  }

  write_registry(false);
  ui_.ExpectBox("Registry does not contain key: \n\nHKEY_CLASSES_ROOT\\DravelinWindow.CLI.2\\protocol\\"
                "StdFileEditing\\server.",
                IDOK, "Registry Error");
  frame_->SendMessage(WM_COMMAND, ID_HELP_FINDER);
  unsetenv("VREL_REGISTRY");
  EXPECT_EQ(ui_.HelpShown().size(), std::size(expected));
}

TEST_F(Terminal, FirmwareGoesThroughTheAgentAsMessages304And305AndItsLogShowsAgainAtTheNextOpening) {
  ASSERT_NE(ConnectAgent(), nullptr);
  // The whole path goes into the start message, the last block filled up with zeros.
  const std::string path = FirmwareFile(10000, "C:fw.img");
  ui_.ExpectPassword("");
  const std::string log = UpdateFirmware(path, [](CDialog& dialog) {
    EXPECT_EQ(DialogText(dialog, IDC_THIS_NAME), "VS80200291");
    EXPECT_EQ(DialogText(dialog, IDC_OTHER_NAME), "VS80200306");
    EXPECT_EQ(DialogText(dialog, IDC_THIS_SOFTWARE), "V85S-0");
  });
  EXPECT_EQ(log.rfind("Attempt to codeload, Host: 127.0.0.1   Subsystem: " + Subsystem().Str() + "   Firmware file: " +
                          path + "\r\n",
                      0),
            0u)
      << log;
  EXPECT_TRUE(EndsWith(log, "Update firmware was a SUCCESS")) << log;
  const std::vector<sim::AgentCodeLoadRecord> loads = agent_.Agent().CodeLoads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].start, "304|" + Subsystem().Str() + "|" + path + ":4096\n");
  ASSERT_EQ(loads[0].data.size(), 3u * 4096);
  EXPECT_TRUE(std::all_of(loads[0].data.begin() + 10000, loads[0].data.end(), [](auto byte) { return byte == 0; }));
  EXPECT_TRUE(loads[0].installed);

  ModalScript script;
  script.Expect(IDD_CODELOAD, [&](CDialog& dialog) {
    // The edit shows the log's line ends as pairs.
    EXPECT_EQ(DialogText(dialog, IDC_CODELOAD_LOG).rfind("Attempt to codeload, Host: 127.0.0.1", 0), 0u);
    EXPECT_TRUE(EndsWith(DialogText(dialog, IDC_CODELOAD_LOG), "Update firmware was a SUCCESS"));
    EXPECT_TRUE(ShowsItsLastLine(dialog, IDC_CODELOAD_LOG));
    const std::string picture = std::string(VREL_TERMINAL_PICTURE_DIR) + "/firmware.png";
    EXPECT_TRUE(dialog.GetWidget()->grab().save(QString::fromStdString(picture), "PNG"));
    Click(dialog, IDCANCEL);
  });
  frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
}

// The waits of a load paint the windows; at each paint Start Update and Cancel are disabled,
// and both take clicks again once the load has ended.
TEST_F(Terminal, StartUpdateAndCancelAreDisabledWhileAFirmwareLoadRuns) {
  ASSERT_NE(ConnectAgent(), nullptr);
  const auto buttons_enabled = [](CWnd& dialog) {
    return std::vector<bool>{dialog.GetDlgItem(IDC_START_UPDATE)->IsWindowEnabled() != FALSE,
                             dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled() != FALSE};
  };
  ui_.ExpectBox("All I/O to the subsystem must be HALTED during firmware update", IDOK, "Start Update");
  ui_.ExpectPassword("");
  std::vector<std::vector<bool>> during;
  ModalScript script;
  script.Expect(IDD_CODELOAD, [&](CDialog& dialog) {
    EXPECT_EQ(buttons_enabled(dialog), (std::vector<bool>{true, true}));
    ui_.OnPaint([&] { during.push_back(buttons_enabled(dialog)); });
    Type(dialog, IDC_SOFTWARE_FILE, FirmwareFile(10000).c_str());
    Click(dialog, IDC_START_UPDATE);
    ui_.OnPaint(nullptr);
    const std::string log = static_cast<codeload&>(dialog).GetLog().Str();
    EXPECT_TRUE(EndsWith(log, "Update firmware was a SUCCESS")) << log;
    EXPECT_EQ(buttons_enabled(dialog), (std::vector<bool>{true, true}));
    Click(dialog, IDCANCEL);
  });
  frame_->SendMessage(WM_COMMAND, ID_UPDATE_CONTROLLER_SOFTWARE);
  ASSERT_FALSE(during.empty());
  for (const std::vector<bool>& buttons : during) EXPECT_EQ(buttons, (std::vector<bool>{false, false}));
}

TEST_F(Terminal, FirmwareLoadWithAWrongPasswordFailsAndTheTerminalStaysConnected) {
  controller_.Config().dual = false;
  sim::AgentOptions options;
  options.password = "secret";
  agent_.Agent().SetOptions(options);
  ASSERT_NE(frame_->ConnectSubsystem(2, "127.0.0.1", Subsystem(), "", "", "", 0, 0, 0, 0), nullptr);
  ui_.ExpectPassword("wrong");
  const std::string log = UpdateFirmware(FirmwareFile(20000));
  EXPECT_NE(log.find("Password validation error\r\nUpdate firmware was a FAILURE"), std::string::npos) << log;
  EXPECT_TRUE(agent_.Agent().CodeLoads().empty());
  const std::unique_ptr<CString> reply(frame_->GetConnection()->ExecuteCommand("sho this"));
  ASSERT_NE(reply, nullptr);
  EXPECT_NE(reply->Find("VS80200291"), -1);
}

TEST_F(Terminal, FirmwareOverScsiIsAPatchBelow10000BytesAndAnImageFrom10000) {
  controller_.Config().dual = false;
  sim::ScsiTarget target(controller_);
  target.AddUnit(1, {2, 0, 1, 0}, sim::ScsiTarget::ControllerInquiry());
  SetScsiBackend(&target);
  ASSERT_NE(ConnectScsi(), nullptr);
  // A patch is restarted into; an image restarts the controller by itself.
  for (const auto& [size, restarts] : {std::pair<std::size_t, long>{9999, 1}, {10000, 0}}) {
    SCOPED_TRACE(size);
    const std::size_t before = target.Lines().size();
    const std::string log = UpdateFirmware(FirmwareFile(size));
    EXPECT_TRUE(EndsWith(log, "Update firmware was a SUCCESS")) << log;
    EXPECT_EQ(std::count(target.Lines().begin() + static_cast<long>(before), target.Lines().end(), "restart this"),
              restarts);
    ASSERT_FALSE(target.Images().empty());
    EXPECT_EQ(target.Images().back().size(), size);
  }
  frame_->DestroyWindow();
  ui::PumpMessages();
  SetScsiBackend(nullptr);
}

TEST_F(Terminal, FirmwareOverASerialLineIsRefusedAndNothingIsSent) {
  FakeCliEndpoint cli;
  sim::SerialEndpoint endpoint(cli);
  ASSERT_TRUE(endpoint.Start());
  ASSERT_NE(frame_->ConnectSubsystem(0, endpoint.DevicePath().c_str(), "Serial Connection", "", "", "9600", 0, 0, 0, 0),
            nullptr);
  const std::string log = UpdateFirmware(FirmwareFile(20000), {}, "Serial Port version of 'Update Firmware' is not supported.");
  EXPECT_TRUE(log.empty()) << log;
  for (const std::string& asked : cli.Asked()) EXPECT_NE(asked.find("sho "), std::string::npos) << asked;
}

// Started on its own, the terminal connects while its frame is being made, before the view's
// controls are bound; the command line and the output area still fill the view when it
// first shows, not only after the first resize.
TEST(TerminalStart, TheCommandLineAndOutputAreaFillTheViewAtTheFirstShow) {
  ScriptedUi ui;
  sim::SimController controller;
  AgentEnvironment agent{controller};
  res::SetResources(&vessaterm::Resources());
  CAppletApp app;
  app.AddDocTemplate(CSingleDocTemplate::Of<CAppletDoc, CMainFrame, CAppletView>(IDR_MAINFRAME));
  {
    ModalScript script;
    script.Expect(IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDOK); });
    script.Expect(IDD_CONNECT_NETWORK, [](CDialog& dialog) {
      Type(dialog, IDC_HOST, "127.0.0.1");
      Click(dialog, IDC_DETECT_SUBSYSTEMS);
      Click(dialog, IDOK);
    });
    app.OnFileNew();
  }
  auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->GetWidget()->isVisible());
  CView* view = frame->GetActiveView();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  const QRect command_line = view->GetDlgItem(IDC_COMMAND_LINE)->GetWidget()->geometry();
  const QRect output = view->GetDlgItem(IDC_OUTPUT)->GetWidget()->geometry();
  EXPECT_EQ(command_line, QRect(7, 10, client.Width() - 20, 20));
  EXPECT_EQ(output, QRect(7, 30, client.Width() - 20, client.Height() - 40));
  frame->DestroyWindow();
  ui::PumpMessages();
  res::SetResources(nullptr);
}

}  // namespace
}  // namespace vrel::test
