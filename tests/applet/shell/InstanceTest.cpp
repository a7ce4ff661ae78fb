/*
 * Tests how the applet starts: InitInstance reads the command line, then either checks the
 * subsystem through the agent and opens a captioned main frame, or stops before opening any
 * window. OtherInstance holds a subsystem's instance lock from a second thread, so a start in this
 * process finds the subsystem already taken. One test also launches the real program as a second
 * process and checks that it brings the first window forward and sends nothing to the agent. Each
 * test uses the fixture's app_, its UI recorder ui_ and its simulated agent. Tests with several
 * cases loop under SCOPED_TRACE and build a fresh TestApp for each case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>

#include <fstream>
#include <future>
#include <thread>

#include "tests/support/applet/AppletFixture.h"
#include "connect/ServerRegistration.h"
#include "applet/resources/Resource.h"
#include "applet/shell/MainFrm.h"
#include "platform/ui/TestHooks.h"
#include "platform/win/Registry.h"
#include "platform/win/SystemMutex.h"

namespace vrel::test {
namespace {

// Holds the instance lock of a window class name from another thread, as another process would.
class OtherInstance {
 public:
  // The constructor returns only once the thread owns the lock, so a start made after construction
  // always finds the subsystem taken. held lives on the constructor's stack; the thread touches it
  // only up to set_value, and the constructor waits for that.
  explicit OtherInstance(const std::string& class_name) {
    std::promise<void> held;
    holder_ = std::thread([this, class_name, &held] {
      // The name must match the one the start derives from its class name. For example, "-n srv1
      // sub1" gives the class name "VRELSRV1SUB1ORIELPANE", so the lock is "vessaview window
      // VRELSRV1SUB1ORIELPANE".
      SystemMutex lock("vessaview window " + class_name);
      lock.Wait(INFINITE);
      held.set_value();
      // The thread keeps the lock until the destructor fulfils release_.
      release_.get_future().wait();
      lock.Release();
    });
    held.get_future().wait();
  }
  // Fulfils release_ before joining, so the holder thread can release the lock itself; joining the
  // other way round would wait forever.
  ~OtherInstance() {
    release_.set_value();
    holder_.join();
  }

 private:
  std::promise<void> release_;
  std::thread holder_;
};

using Startup = AppletFixture;

TEST_F(Startup, AgentStartChecksTheSubsystemAndOpensTheCaptionedFrame) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_TRUE(app_.InitInstance());
  // The class name is "VREL", then the host, then the subsystem, then "ORIELPANE", all in upper
  // case.
  EXPECT_EQ(WindowClassName(), "VREL127.0.0.1SIM1ORIELPANE");
  auto* frame = dynamic_cast<CMainFrame*>(app_.m_pMainWnd);
  ASSERT_NE(frame, nullptr);
  CString caption;
  frame->GetWindowText(caption);
  EXPECT_EQ(caption, "Oriel for 127.0.0.1, SIM1");
  EXPECT_TRUE(frame->IsWindowVisible());
  ASSERT_NE(frame->GetConnection(), nullptr);
  // The check's status request went before the frame's own login and acquisition.
  bool status_asked = false;
  // rfind(prefix, 0) == 0 tests whether a message starts with the prefix; once one message
  // matches, the || keeps the flag true.
  for (const std::string& message : AgentMessages()) status_asked = status_asked || message.rfind("103|SIM1|", 0) == 0;
  EXPECT_TRUE(status_asked);
}

// The check's box is up before it connects: the windows paint with it while the check waits
// for the agent.
TEST_F(Startup, AgentStartCheckShowsItsBoxBeforeItConnects) {
  // For each paint, holds the last title of the newest status box if that box is open, or "" if it
  // is not.
  std::vector<std::string> open_at_paint;
  ui_.OnPaint([&] {
    const std::vector<StatusBoxRecord>& boxes = ui_.StatusBoxes();
    const bool open = !boxes.empty() && boxes.back().open && !boxes.back().titles.empty();
    open_at_paint.push_back(open ? boxes.back().titles.back() : "");
  });
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_TRUE(app_.InitInstance());
  // Clears the hook, so paints after the start, such as the one that closes the box, add nothing
  // and don't use the captured vector.
  ui_.OnPaint({});
  ASSERT_FALSE(ui_.StatusBoxes().empty());
  const StatusBoxRecord& check = ui_.StatusBoxes().front();
  EXPECT_EQ(check.titles, std::vector<std::string>{"Connecting..."});
  EXPECT_EQ(check.progress, std::vector<std::string>{"Connecting to the agent on 127.0.0.1"});
  // By the end of the start the box has closed; only the paint record shows that it was up while
  // the check waited.
  EXPECT_FALSE(check.open);
  ASSERT_FALSE(open_at_paint.empty());
  EXPECT_EQ(open_at_paint.front(), "Connecting...");
}

TEST_F(Startup, AnotherInstanceOfTheSubsystemEndsTheStartBeforeAnyTraffic) {
  // Upper case, because the start turns "-n srv1 sub1" into this class name.
  OtherInstance other("VRELSRV1SUB1ORIELPANE");
  app_.SetCommandLine("-n srv1 sub1");
  EXPECT_FALSE(app_.InitInstance());
  EXPECT_TRUE(ui_.Boxes().empty());
  EXPECT_TRUE(AgentMessages().empty());
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

// The first start holds the subsystem; a second start of the program for it brings the
// first window forward, restored, with the box that was open over it, and ends at once.
TEST_F(Startup, ASecondStartBringsTheRunningWindowForwardAndEnds) {
  app_.SetCommandLine("-n 127.0.0.1 SIM1");
  ASSERT_TRUE(app_.InitInstance());
  CWnd* frame = app_.m_pMainWnd;
  QDialog box(frame->GetWidget());
  box.show();
  box.activateWindow();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  // The box and then another window are activated before the frame is minimised, so the test can
  // see both the restore and the return of focus to the box.
  frame->ShowWindow(SW_MINIMIZE);
  ui::PumpMessages();
  ASSERT_TRUE(frame->IsIconic());
  ASSERT_NE(QApplication::activeWindow(), &box);
  // Counted here so the test can show that the second process adds no agent messages.
  const std::size_t messages = AgentMessages().size();

  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the child process run without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(environment);
  second.start(VESSAVIEW_PROGRAM, {"-n", "127.0.0.1", "SIM1"});
  // The second start must end within 30 seconds, with exit code 0.
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(AgentMessages().size(), messages);
  // Pumps messages so the restore and activation that the second process asked for take effect
  // before the checks.
  ui::PumpMessages();
  EXPECT_FALSE(frame->IsIconic());
  EXPECT_EQ(QApplication::activeWindow(), &box);
}

TEST_F(Startup, AStartByHandRegistersTheServerThatTheEmbeddedStartFinds) {
  const struct {
    const char* store;
    bool server_key;
  } cases[] = {{"without the server's key", false}, {"naming another program", true}};
  const std::string program = ProgramFolder() + "/vessaview";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    // The two cases differ only in whether the server key is already present, pointing at another
    // program.
    WriteRegistry({.server_key = c.server_key});
    if (c.server_key) {
      // The key's default value names another program's path; the start must overwrite it with its
      // own.
      ASSERT_TRUE(Registry().SetString(kServerKey, "", "/elsewhere/bin/vessaview"));
    }
    TestApp app;
    app.SetModulePath(program);
    app.SetCommandLine("-n 127.0.0.1 SIM1");
    ASSERT_TRUE(app.InitInstance());
    const auto values = Registry().StringValues(kServerKey);
    ASSERT_TRUE(values && !values->empty());
    // The first string value under the server key must be this program's path.
    EXPECT_EQ(values->front().second, program);
    EXPECT_EQ(Registry().QueryString("HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1", ""), "Dravelin Vrel Window");
    // What the console's start and the view look up through the registration.
    CString folder;
    EXPECT_TRUE(RegisteredProgramFolder(MB_ICONSTOP, folder));
    EXPECT_EQ(std::string(folder.GetString()), ProgramFolder());
    // The install directory is the fixture's folder, not the folder that holds the program.
    EXPECT_EQ(std::string(app.GetInstallDirectory().GetString()), folder_.Path());
    EXPECT_TRUE(ui_.Boxes().empty());
    // Closing the frame's window ends the process; the test ends the frame object instead.
    delete app.m_pMainWnd;
    ui::PumpMessages();
  }
}

// A start without arguments on a fresh machine: Detect Subsystems finds what its detection
// compares with, as after an installation, and Connect reaches the subsystem. A value that
// an installation stored stays.
TEST_F(Startup, AStartWithoutArgumentsConnectsThroughTheNetworkDialogsOnAnEmptyRegistry) {
  const struct {
    const char* store;
    const char* installed;
  } cases[] = {{"an empty registry file", nullptr}, {"an installation's value", "VrelmontV80"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    // Truncating registry.reg leaves an empty store; a second case then writes the installation's
    // detection value into it.
    std::ofstream(folder_.File("registry.reg"), std::ios::trunc);
    if (c.installed) {
      ASSERT_TRUE(Registry().SetString(kAppletKey, kDetectionValue, c.installed));
    }
    TestApp app;
    app.SetModulePath(ProgramFolder() + "/vessaview");
    app.SetCommandLine("");
    bool connect_enabled = false;
    ModalScript script;
    script.Expect(vessaview::IDD_CONNECTION_SELECTION, [](CDialog& dialog) { Click(dialog, IDOK); });
    script.Expect(vessaview::IDD_CONNECT_NETWORK, [&](CDialog& dialog) {
      Type(dialog, vessaview::IDC_HOST, kHost);
      Click(dialog, vessaview::IDC_DETECT_SUBSYSTEMS);
      // Read after Detect Subsystems, because detection is what enables Connect.
      connect_enabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
      Click(dialog, IDOK);
    });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(connect_enabled);
    EXPECT_TRUE(ui_.Boxes().empty());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetConnection(), nullptr);
    // On an empty store, the start writes a value equal to the kDetectionValue constant itself; a
    // value already stored is kept.
    EXPECT_EQ(Registry().QueryString(kAppletKey, kDetectionValue), c.installed ? c.installed : kDetectionValue);
    delete app.m_pMainWnd;
    ui::PumpMessages();
  }
}

TEST_F(Startup, FailedChecksShowTheirBoxAndOpenNoWindow) {
  const struct {
    const char* line;
    bool agent;
    const char* box;
  } cases[] = {
      {"-n 127.0.0.1 SIM1", false,
       "ERROR - Can't launch Oriel,  Either host 127.0.0.1 is not valid or there is not an agent running on this host"},
      {"-n 127.0.0.1 NOSUCH", true, "ERROR - Can't launch Oriel. "},
      {"-x foo", true, "ERROR - Unknown command line operation: -x"},
      {"-n 127.0.0.1\x01 SIM1", true, "ERROR - The host name may not hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    if (!c.agent) agent_->Stop();
    TestApp app;
    app.SetCommandLine(c.line);
    // Registered before InitInstance, because the start raises the box itself.
    ui_.ExpectBoxContaining(c.box);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(ui_.Boxes().back().caption, "Oriel");
    if (!c.agent) StartAgent();
  }
}


}  // namespace
}  // namespace vrel::test
