// Vessaterm's frame and terminal view against the simulated subsystem: the connect routine
// and its dialogs, typed lines and their replies in the scroll-back over the agent and a
// serial line, the warnings before the commands that cut the host off, the commands of the
// view, and a picture of the terminal after "sho this".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "applet/connect/ConnectionVariant.h"
#include "link/NamedMutex.h"
#include "platform/ui/Print.h"
#include "platform/ui/TestHooks.h"
#include "sim/controller/SimController.h"
#include "sim/scsi/ScsiTarget.h"
#include "sim/serial/SerialEndpoint.h"
#include "tests/support/FakeCliEndpoint.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/ui/ModalScript.h"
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
  std::string Output() const {
    CString text;
    view_->GetDlgItem(IDC_OUTPUT)->GetWindowText(text);
    return text.Str();
  }
  int Sent(const std::string& line) const {
    const std::vector<std::string> lines = controller_.ReceivedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  ScriptedUi ui_;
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
  Enter("sho this");
  EXPECT_EQ(CommandLine(), "sho this");
  frame_->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
  frame_->SendMessage(WM_COMMAND, ID_DEVICE_ADD);
  EXPECT_TRUE(view_->GetScrollBack().IsEmpty());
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

TEST_F(Terminal, ScsiTargetIsTheWholeDeviceNameOfTheChosenEntry) {
  FakeCliEndpoint cli;
  sim::ScsiTarget target(cli);
  target.AddUnit(10, {2, 0, 1, 0}, "VRELCORPVrs HSG80     V85 ZG80412345CX00000001");
  SetScsiBackend(&target);
  ui_.ExpectBoxContaining("Warning : Assure that an agent is not running");
  {
    ModalScript script;
    script.Expect(IDD_SCSI_SETUP, [](CDialog& dialog) { Click(dialog, IDOK); });
    ASSERT_NE(frame_->ConnectSubsystem(1, "", "", "", "", "", 0, 0, 0, 0), nullptr);
  }
  EXPECT_EQ(frame_->GetConnection()->GetTarget(), "PhysicalDrive10");
  cli.SetReply("SHO THIS", "Controller:\r\n");
  Enter("sho this");
  EXPECT_EQ(view_->GetScrollBack().Str(), "SHO THIS\r\nController:\r\n");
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

}  // namespace
}  // namespace vrel::test
