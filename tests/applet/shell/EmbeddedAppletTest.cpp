// Vessaview started embedded in this process, driven over the private bus by the fake
// console: the hand-over, the console's refresh rule, refused arguments, the missing
// console, the frame's server menu, and the view's timer on the virtual clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "applet/shell/AppletApp.h"
#include "applet/view/AppletView.h"
#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "connect/ConnectResources.h"
#include "platform/ui/QtUi.h"
#include "tests/support/ui/BoxCloser.h"
#include "tests/support/ui/ModalScript.h"
#include "tests/support/automation/AutomationEnvironment.h"
#include "tests/support/automation/CallDuringAWait.h"
#include "tests/support/automation/FakeConsole.h"
#include "applet/shell/MainFrm.h"
#include "tests/support/ScriptedUi.h"
#include "connect/ServerRegistration.h"
#include "tests/support/TempFolder.h"
#include "applet/view/ViewHost.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"
#include "applet/resources/Resource.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/TestHooks.h"


namespace {

using vrel::test::ConsoleReport;
using vrel::test::FakeConsole;

constexpr const char* kConnectionLost =
    "The connection to the subsystem has been lost.  Please close this Oriel.  You need to restart this "
    "application in order to reestablish connection.";

// Opens the status box of a pass while the pass counts as busy; the probe runs then.
class ProbingUi : public vrel::test::ScriptedUi {
 public:
  std::function<void()> on_status_box;
  std::unique_ptr<vrel::StatusBox> OpenStatusBox(HWND parent) override {
    if (auto probe = std::exchange(on_status_box, nullptr)) probe();
    return ScriptedUi::OpenStatusBox(parent);
  }
};

// Reaches the frame's connection for the view updater while the frame has no host of its own.
class ConsoleViewHost : public CViewHost {
 public:
  CConnectionManager* GetConnection() override {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame ? frame->GetConnection() : nullptr;
  }
  void SetPalette(std::unique_ptr<CPalette>) override {}
  void RealizePalette() override {}
  void ShowToolbar() override {}
  CViewPanes* GetViewPanes() override { return nullptr; }
  bool IsEmbedded() override { return true; }
  void InvalidateStatusBar() override {}
  void RepaintViews() override {}
};

// The wait goes on painting until the program holds that many console calls (or ten seconds pass).
void PaintUntilHeld(std::size_t calls) {
  const QDeadlineTimer deadline(FakeConsole::kWaitMs);
  while (vrel::ui::Application::Instance()->LinkWaits().HeldCalls() < calls && !deadline.hasExpired()) {
    vrel::ui::PaintWindows();
  }
}

// Every command item of a menu as "text > text > text=id", in menu order.
void CollectItems(CMenu& menu, const std::string& path, std::vector<std::string>& items) {
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    const std::string item = path.empty() ? text.Str() : path + " > " + text.Str();
    if (CMenu* popup = menu.GetSubMenu(static_cast<int>(i))) {
      CollectItems(*popup, item, items);
    } else if (const UINT id = menu.GetMenuItemID(static_cast<int>(i)); id != 0) {
      items.push_back(item + "=" + std::to_string(id));
    }
  }
}

class EmbeddedApplet : public ::testing::Test {
 protected:
  void SetUp() override {
    vrel::sim::SimSubsystem subsystem = vrel::sim::DefaultSubsystem();
    subsystem.name = "SIM1";
    controller_ = std::make_unique<vrel::sim::SimController>(subsystem);
    agent_ = std::make_unique<vrel::sim::AgentServer>(*controller_);
    ASSERT_TRUE(agent_->Start());
    setenv("KETAGENT_PORT", std::to_string(agent_->Port()).c_str(), 1);
    setenv("VREL_REGISTRY", folder_.File("registry.reg").c_str(), 1);
    if (!GetViewHost()) {
      SetViewHost(&host_);
      own_host_ = true;
    }
    ASSERT_TRUE(console_.RegisterManager());
    app_.SetCommandLine("-Embedding");
    ASSERT_TRUE(app_.InitInstance());
    ASSERT_TRUE(console_.BindServer(kServerProgId, getpid()));
  }

  void TearDown() override {
    ui_.ShowBoxesIn(nullptr);
    // Closing the frame's window ends the process; the test ends the frame object instead.
    delete app_.m_pMainWnd;
    vrel::ui::PumpMessages();
    if (own_host_) SetViewHost(nullptr);
    agent_->Stop();
  }

  bool HandOver(const std::string& subsystem, bool* result) {
    return console_.SetupCommunications(2, "127.0.0.1", subsystem, "Oriel for 127.0.0.1, " + subsystem, Files(),
                                        "9600", 11, 22, 33, 2, result);
  }
  std::string Files() const { return folder_.File("p.phy") + "," + folder_.File("g.grd"); }

  CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app_.m_pMainWnd); }
  CAppletView* View() const { return Frame() ? dynamic_cast<CAppletView*>(Frame()->GetActiveView()) : nullptr; }
  int Passes() const {
    std::vector<std::string> lines = controller_->ReceivedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "sho this"));
  }
  QVariantList SetupArguments(const std::string& subsystem) const {
    return FakeConsole::SetupArguments(2, "127.0.0.1", subsystem, "Oriel for 127.0.0.1, " + subsystem, Files(), "9600",
                                       11, 22, 33, 2);
  }
  // Waits for the frame to have read the subsystem passes times in all, on a connection.
  bool ConnectedAfter(int passes) const {
    return vrel::test::SpinUntil([&] { return Frame() && Frame()->GetConnection() && Passes() == passes &&
                                              Frame()->GetConnection()->GetLastAcquisitionTime() != 0; },
                                 FakeConsole::kWaitMs);
  }
  // Hands SIM1 over and waits for the first acquisition.
  void Connect() {
    bool result = false;
    ASSERT_TRUE(HandOver("SIM1", &result));
    EXPECT_TRUE(result);
    ASSERT_TRUE(ConnectedAfter(1));
  }

  ProbingUi ui_;
  vrel::test::TempFolder folder_;
  std::unique_ptr<vrel::sim::SimController> controller_;
  std::unique_ptr<vrel::sim::AgentServer> agent_;
  ConsoleViewHost host_;
  bool own_host_ = false;
  CAppletApp app_;
  FakeConsole console_{vrel::test::BusAddress()};
};

TEST_F(EmbeddedApplet, HandOverConnectsAndReportsInOrder) {
  EXPECT_EQ(Frame(), nullptr);
  Connect();
  EXPECT_EQ(Frame()->GetTarget(), "127.0.0.1");
  EXPECT_EQ(Frame()->GetConnection()->GetSubsystemName(), "SIM1");
  EXPECT_TRUE(app_.IsCabinetView());
  CString caption;
  Frame()->GetWindowText(caption);
  EXPECT_EQ(caption, "Oriel for 127.0.0.1, SIM1");

  bool result = false;
  ASSERT_TRUE(console_.SetViewStatus("00000000000", &result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(console_.WaitForReports(3));
  std::vector<ConsoleReport> reports = console_.Reports();
  const std::string physical = folder_.File("p.phy");
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports[0].id, 2);
  EXPECT_EQ(reports[0].text, physical + ",");
  EXPECT_EQ(reports[1].id, 2);
  EXPECT_EQ(reports[1].text, Files());
  for (std::size_t i = 2; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].id, 1);
    EXPECT_EQ(reports[i].host, "127.0.0.1");
    EXPECT_EQ(reports[i].subsystem, "SIM1");
    EXPECT_EQ(reports[i].text.substr(0, 11), "00000000000");
  }
  EXPECT_TRUE(ui_.Boxes().empty());
}

// A console that hands the subsystem over again while the frame connects from the first
// hand-over and waits on the agent (after its own call timed out, say) is answered once that
// connect is over, never inside its wait; the frame then holds the second one's connection.
TEST_F(EmbeddedApplet, HandOverAskedAgainDuringTheFirstsWaitIsServedAfterIt) {
  const vrel::test::CallDuringAWait second(
      ui_, console_, "SetupCommunications",
      FakeConsole::SetupArguments(2, "127.0.0.1", "SIM1", "Oriel for 127.0.0.1, SIM1", Files(), "9600", 11, 22, 33, 2));
  bool result = false;
  ASSERT_TRUE(HandOver("SIM1", &result));
  EXPECT_TRUE(result);
  // The frame connects after the call, from its posted message; the second call comes then.
  result = false;
  ASSERT_TRUE(second.Answer(&result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(second.Sent());
  EXPECT_FALSE(second.AnsweredInside());
  ASSERT_TRUE(ConnectedAfter(2));
  EXPECT_EQ(Frame()->GetConnection()->GetSubsystemName(), "SIM1");
  EXPECT_TRUE(ui_.Boxes().empty());
}

// The console hands over again while a virtual disk's sheet or the Update Controller Software
// dialog is open on the connection: the call is answered only once the window has closed, so
// the window goes on with the connection it was opened on, and the frame then connects anew.
TEST_F(EmbeddedApplet, HandOverAskedWhileASheetOrTheCodeLoadDialogIsOpenIsServedAfterIt) {
  Connect();
  const std::string image = folder_.File("new.img");
  std::FILE* file = std::fopen(image.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs(std::string(4096, 'x').c_str(), file);
  std::fclose(file);
  for (const bool sheet : {true, false}) {
    SCOPED_TRACE(sheet ? "sheet" : "code load dialog");
    vrel::test::CallInALoop second(console_, "SetupCommunications", SetupArguments("SIM1"));
    {
      vrel::test::ModalScript script;
      if (sheet) {
        script.ExpectSheet(vessaview::kVirtualDiskGeneralPage, [&](CPropertySheet& s) {
          second.SendFromAModalLoop();
          vrel::test::SelectTab(s, 1);
          vrel::test::Press(s, IDCANCEL);
        });
        // As the frame's view does on a double click on the unit.
        ShowVirtualDiskProperties("D4");
      } else {
        script.Expect(vrel::connect::IDD_CODELOAD, [&](CDialog& dialog) {
          second.SendFromAModalLoop();
          vrel::test::Type(dialog, vrel::connect::IDC_SOFTWARE_FILE, image.c_str());
          // A dual pair asks first; no is the answer.
          ui_.ExpectBoxContaining("Do you want to continue?", IDNO);
          vrel::test::Click(dialog, vrel::connect::IDC_START_UPDATE);
          vrel::test::Click(dialog, IDCANCEL);
        });
        Frame()->SendMessage(WM_COMMAND, vessaview::ID_UPDATE_CONTROLLER_SOFTWARE);
      }
    }
    ASSERT_TRUE(second.Sent());
    EXPECT_FALSE(second.AnsweredInside());
    const int passes = Passes();
    bool result = false;
    ASSERT_TRUE(second.Answer(&result));
    EXPECT_TRUE(result);
    ASSERT_TRUE(ConnectedAfter(passes + 1));
  }
}

// A hand-over held while the first one's login waits on an agent that drops the connection
// is served once the first one's error box has been read and the first has given up, not
// inside that box; the frame ends up on the second's connection, showing its subsystem.
TEST_F(EmbeddedApplet, HandOverHeldDuringAFailedLoginIsServedAfterItsBox) {
  agent_->QueueFault({vrel::sim::AgentFault::Kind::kClose, {}, "", 0});
  vrel::QtUi shown;
  ui_.ShowBoxesIn(&shown);
  ui_.ExpectBoxContaining("Password Validation Error to Agent: 127.0.0.1 :");
  const vrel::test::CallDuringAWait second(ui_, console_, "SetupCommunications", SetupArguments("SIM1"));
  bool answered_in_box = true;
  const vrel::test::BoxCloser closer([&] { answered_in_box = second.AnsweredWithinAModalLoop(); });
  bool result = false;
  ASSERT_TRUE(HandOver("SIM1", &result));
  EXPECT_TRUE(result);
  ASSERT_TRUE(second.Answer(&result));
  EXPECT_TRUE(result);
  EXPECT_EQ(closer.Closed(), 1);
  EXPECT_FALSE(answered_in_box);
  ASSERT_TRUE(ConnectedAfter(1));
}

// Refresh requests the console makes while a pass runs are met by one pass after it; each is
// answered when that pass ends.
TEST_F(EmbeddedApplet, RefreshRequestsHeldDuringAPassAreMetByOnePassAfterIt) {
  Connect();
  std::vector<QDBusPendingCall> requests;
  std::vector<int> passes_at_answers;
  std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
  ui_.OnPaint([&] {
    if (!requests.empty()) return;
    for (int i = 0; i < 3; ++i) {
      requests.push_back(console_.Send("SetViewStatus", {QString("00000000000")}));
      watchers.push_back(std::make_unique<QDBusPendingCallWatcher>(requests.back()));
      QObject::connect(watchers.back().get(), &QDBusPendingCallWatcher::finished,
                       [&] { passes_at_answers.push_back(Passes()); });
    }
    // A status that asks for no refresh is held on its own; once it is in, so are the three
    // before it, as the bus keeps a sender's order.
    requests.push_back(console_.Send("SetViewStatus", {QString("10000002000")}));
    PaintUntilHeld(2);
  });
  View()->OnRefresh();
  ui_.OnPaint(nullptr);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(Passes(), 2);
  for (const QDBusPendingCall& request : requests) {
    bool result = false;
    ASSERT_TRUE(FakeConsole::Answer(request, &result));
    EXPECT_TRUE(result);
  }
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return passes_at_answers.size() == 3; }, FakeConsole::kWaitMs));
  EXPECT_EQ(passes_at_answers, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(Passes(), 3);
}

// Sees the window manager's close of a window when it is done, and keeps the window open.
class CloseWatcher : public QObject {
 public:
  CloseWatcher(QWidget& window, std::function<void()> seen) : seen_(std::move(seen)) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    seen_();
    event->ignore();
    return true;
  }

 private:
  std::function<void()> seen_;
};

// A console that asks for a refresh during each pass, and the window manager's close asked
// during the first: the close is done as soon as that pass is over, before the refreshes held
// meanwhile, each of which then gets a pass of its own.
TEST_F(EmbeddedApplet, AWindowManagersCloseDuringAPassComesBeforeTheRefreshesAskedMeanwhile) {
  Connect();
  Frame()->ShowWindow(SW_SHOW);
  QWidget* window = Frame()->GetWidget();
  int passes_begun = 0;
  int begun_at_close = 0;
  const CloseWatcher watcher(*window, [&] { begun_at_close = passes_begun; });
  constexpr int kAskingPasses = 4;
  std::vector<QDBusPendingCall> requests;
  // At the start of each pass the console asks again, and the first time the user closes.
  std::function<void()> ask = [&] {
    if (++passes_begun == 1) QTimer::singleShot(0, window, [window] { window->windowHandle()->close(); });
    requests.push_back(console_.Send("SetViewStatus", {QString("00000000000")}));
    PaintUntilHeld(1);
    if (passes_begun < kAskingPasses) ui_.on_status_box = ask;
  };
  ui_.on_status_box = ask;
  bool result = false;
  ASSERT_TRUE(console_.SetViewStatus("00000000000", &result));
  EXPECT_TRUE(result);
  // Each answer's wait runs the next passes, which ask again.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const QDBusPendingCall request = requests[i];
    ASSERT_TRUE(FakeConsole::Answer(request, &result));
    EXPECT_TRUE(result);
  }
  EXPECT_EQ(begun_at_close, 1);
  EXPECT_EQ(requests.size(), static_cast<std::size_t>(kAskingPasses));
  EXPECT_EQ(Passes(), 2 + kAskingPasses);
}

// A console that asks for a refresh every second while a pass takes longer: after each pass
// the main loop takes the user's input and stays free for a moment, so a key pressed then
// opens its menu; while the menu is open the requests are held, and once it has closed they
// are met and answered, each within the console's time-out.
TEST_F(EmbeddedApplet, AKeyBetweenTheConsolesRefreshesOpensAMenuThatHoldsTheNextOnes) {
  Connect();
  // The controller is slow to list its devices: a pass takes over 1.5 s.
  auto devices = std::make_shared<vrel::sim::SimController::Handler>();
  *devices = controller_->AddCommand(
      {{"show", "devices", "full"}, [devices](vrel::sim::SimController& sim, const std::vector<std::string>& args) {
         std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         return (*devices)(sim, args);
       }});
  // The link waits paint the windows, as the program's do, so the console's calls come in.
  ui_.OnPaint([] { vrel::ui::PaintWindows(); });
  Frame()->ShowWindow(SW_SHOW);
  QWidget* window = Frame()->GetWidget();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  constexpr int kConsoleTimeoutMs = 25000;
  std::vector<QDBusPendingCall> requests;
  QTimer console;
  QObject::connect(&console, &QTimer::timeout, [&] {
    requests.push_back(console_.Send("SetViewStatus", {QString("00000000000")}, kConsoleTimeoutMs));
  });
  // From the first pass the console asks for on, the user presses Alt+V every 200 ms.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!QApplication::activePopupWidget()) QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
  });
  ui_.on_status_box = [&] { user.start(200); };
  console.start(1000);
  ASSERT_TRUE(vrel::test::SpinUntil([] { return QApplication::activePopupWidget() != nullptr; }, 20000));
  user.stop();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&View");
  const int passes = Passes();
  vrel::test::SpinUntil([] { return false; }, 3000);
  EXPECT_EQ(Passes(), passes);
  EXPECT_GE(vrel::ui::Application::Instance()->LinkWaits().HeldCalls(), 1u);
  console.stop();
  menu->close();
  for (const QDBusPendingCall& request : requests) {
    bool result = false;
    ASSERT_TRUE(FakeConsole::Answer(request, &result, nullptr, kConsoleTimeoutMs));
    EXPECT_TRUE(result);
  }
  EXPECT_GT(Passes(), passes);
  ui_.OnPaint(nullptr);
}

TEST_F(EmbeddedApplet, FrameCarriesTheServerMenu) {
  Connect();
  CMenu* menu = Frame()->GetMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> items;
  CollectItems(*menu, "", items);
  const std::vector<std::string> server_items = {
      "&File > &Close=57665",
      "&View > &Refresh=32795",
      "&View > &Device > &Grid=32800",
      "&View > &Device > &Cabinet=32801",
      "S&torage > Add Remote Copy Se&t=32855",
      "S&torage > Add Associatio&n=32858",
      "S&torage > &Virtual Disk > &Delete=32797",
      "S&torage > &Device > &Delete=32797",
      "S&torage > A&ssociation > &Delete=32860",
  };
  for (const std::string& item : server_items) {
    EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item;
  }
  // Only the stand-alone frame connects anew or changes the view definition.
  for (const char* item : {"&File > &New=57600", "&View > &Device > Change View...=32850"}) {
    EXPECT_EQ(std::find(items.begin(), items.end(), std::string(item)), items.end()) << item;
  }
}

TEST_F(EmbeddedApplet, ConsoleStatusDigitsDecideTheRefresh) {
  Connect();
  struct Case {
    const char* status;
    bool refresh;
  } cases[] = {
      {"10000002000", false}, {"1000000200", false}, {"10000001000", true}, {"00000002000", true},
      {"1000000", true},      {"1", true},           {"", true},           {"2000000200000", true},
  };
  for (const Case& c : cases) {
    const int before = Passes();
    bool result = false;
    ASSERT_TRUE(console_.SetViewStatus(c.status, &result)) << c.status;
    EXPECT_TRUE(result) << c.status;
    EXPECT_EQ(Passes() - before, c.refresh ? 1 : 0) << c.status;
  }
}

TEST_F(EmbeddedApplet, RefreshBeforeAConnectionStartsNoPass) {
  bool result = false;
  ASSERT_TRUE(console_.SetViewStatus("00000000000", &result));
  EXPECT_TRUE(result);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->RefreshFromConsole(), 1);
  EXPECT_EQ(Passes(), 0);
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(EmbeddedApplet, ArgumentsWithBarsOrControlsAreRefused) {
  struct Case {
    const char* subsystem;
    const char* box;
  } cases[] = {
      {"SIM1|103", "ERROR - The subsystem name may not hold '|' or control characters.  Nothing was sent."},
      {"SIM1\r\nsho this", "ERROR - The subsystem name may not hold '|' or control characters.  Nothing was sent."},
  };
  for (const Case& c : cases) {
    ui_.ExpectBox(c.box, IDOK, "Oriel");
    bool result = true;
    ASSERT_TRUE(HandOver(c.subsystem, &result));
    EXPECT_FALSE(result);
  }
  bool result = true;
  ui_.ExpectBox("ERROR - The host name may not hold '|' or control characters.  Nothing was sent.", IDOK, "Oriel");
  ASSERT_TRUE(console_.SetupCommunications(2, "h|1", "SIM1", "c", Files(), "9600", 0, 0, 0, 0, &result));
  EXPECT_FALSE(result);
  vrel::ui::PumpMessages();
  EXPECT_EQ(Frame()->GetConnection(), nullptr);
  EXPECT_TRUE(agent_->Received().empty());
}

TEST_F(EmbeddedApplet, MissingConsoleShowsTheBoxForEachReport) {
  console_.RevokeManager();
  // The two view file reports of the hand-over, then the status report of the first fill.
  for (int box = 0; box < 3; ++box) ui_.ExpectBox("Error - Could not acquire Pellor.Mgr.1 object", IDOK, "Oriel");
  Connect();
  ASSERT_TRUE(vrel::test::SpinUntil([&] { return ui_.Boxes().size() == 3; }, FakeConsole::kWaitMs));
  EXPECT_EQ(ui_.Boxes()[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(ui_.Boxes()[1].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(ui_.Boxes()[2].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  // The connection is made all the same; the reports were dropped.
  EXPECT_NE(Frame()->GetConnection(), nullptr);
}

TEST_F(EmbeddedApplet, TimerRefreshesOnlyWhenDueAndIdle) {
  Connect();
  CAppletView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(vrel::ui::TimerInterval(*view, 1), 300000);

  // Not due 100 s after the acquisition: the rest of the period.
  const std::int64_t acquired = Frame()->GetConnection()->GetLastAcquisitionTime();
  ui_.Advance(100000 - (ui_.Now() - acquired) * 1000);
  ASSERT_TRUE(vrel::ui::FireTimer(*view, 1));
  EXPECT_EQ(Passes(), 1);
  EXPECT_EQ(vrel::ui::TimerInterval(*view, 1), 200000);

  ui_.Advance(200000);
  const std::int64_t tick_time = ui_.Now();
  ASSERT_TRUE(vrel::ui::FireTimer(*view, 1));
  EXPECT_EQ(Passes(), 2);
  EXPECT_EQ(vrel::ui::TimerInterval(*view, 1), 300000);
  EXPECT_EQ(Frame()->GetConnection()->GetLastAcquisitionTime(), tick_time);

  // A tick while a pass holds the connection busy waits a full period and starts none.
  ui_.Advance(400000);
  int interval_while_busy = -1;
  ui_.on_status_box = [&] {
    EXPECT_EQ(Frame()->GetConnection()->IsBusy(), 1);
    vrel::ui::FireTimer(*view, 1);
    interval_while_busy = vrel::ui::TimerInterval(*view, 1);
  };
  view->OnRefresh();
  EXPECT_EQ(interval_while_busy, 300000);
  EXPECT_EQ(Passes(), 3);
}

TEST_F(EmbeddedApplet, RefreshWaitsWhileAModalDialogRunsAndComesAtTheNextTick) {
  Connect();
  CAppletView* view = View();
  ASSERT_NE(view, nullptr);
  ui_.Advance(300000);
  int interval_in_dialog = -1;
  vrel::ui::SetModalHook([&](CWnd& modal) {
    EXPECT_TRUE(vrel::ui::FireTimer(*view, 1));
    interval_in_dialog = vrel::ui::TimerInterval(*view, 1);
    EXPECT_EQ(view->RefreshFromConsole(), 1);
    static_cast<CDialog&>(modal).EndDialog(IDOK);
  });
  CDialog about(vessaview::IDD_ABOUTBOX);
  EXPECT_EQ(about.DoModal(), IDOK);
  vrel::ui::SetModalHook(nullptr);
  EXPECT_EQ(Passes(), 1);
  EXPECT_EQ(interval_in_dialog, 300000);
  ui_.Advance(300000);
  ASSERT_TRUE(vrel::ui::FireTimer(*view, 1));
  EXPECT_EQ(Passes(), 2);
}

TEST_F(EmbeddedApplet, FailedTimedRefreshShowsTheBoxAndRearms) {
  Connect();
  CAppletView* view = View();
  ASSERT_NE(view, nullptr);
  controller_->AddCommand({{"sho", "this"}, [](vrel::sim::SimController&, const std::vector<std::string>&) {
                             return std::string();
                           }});
  for (int period = 0; period < 2; ++period) {
    ui_.Advance(300000);
    ui_.ExpectBox(kConnectionLost, IDOK, "Dravelin Tessaly");
    ASSERT_TRUE(vrel::ui::FireTimer(*view, 1));
    EXPECT_EQ(vrel::ui::TimerInterval(*view, 1), 300000);
    EXPECT_EQ(ui_.Boxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(Passes(), 3);
}

}  // namespace
