// The automation stand-in on the private bus: bus names, a template server driven by the
// fake console over the bus, and the dispatch driver reaching the console's manager.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>

#include <unistd.h>

#include <vector>

#include "tests/support/automation/AutomationEnvironment.h"
#include "tests/support/automation/FakeConsole.h"
#include "platform/ole/BusMarshal.h"
#include "platform/ole/BusNames.h"
#include "platform/ole/DispatchDriver.h"
#include "platform/ole/OleApp.h"
#include "platform/ole/OleServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

namespace {

using vrel::test::BusAddress;
using vrel::test::FakeConsole;

// Names are lowercased under the org.vrel.ole prefix. A part that starts with a digit gets a
// leading underscore, other characters become underscores and an empty part becomes "_". An empty
// progid gives "".
TEST(BusNames, FollowTheDocumentedRule) {
  struct Case {
    const char* progid;
    const char* name;
  } cases[] = {
      {"DravelinWindow.VrelmontV85.1", "org.vrel.ole.dravelinwindow.vrelmontv85._1"},
      {"Pellor.MGR.1", "org.vrel.ole.pellor.mgr._1"},
      {"pellor.mgr.1", "org.vrel.ole.pellor.mgr._1"},
      {"A-b..c d", "org.vrel.ole.a_b._.c_d"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(vrel::ole::BusNameOf(c.progid), c.name) << c.progid;
  // A 300-character progid gives an empty name, as it would exceed the bus name length limit.
  EXPECT_EQ(vrel::ole::BusNameOf(std::string(300, 'a')), "");
}

// Only a whole "Embedding" or "Automation" switch counts, with either '-' or '/' and in any case.
// A match also clears user control.
TEST(EmbeddedSwitch, OnlyTheSwitchesCount) {
  struct Case {
    const char* line;
    BOOL embedded;
  } cases[] = {
      {"-Embedding", TRUE}, {"/embedding", TRUE}, {"-n h s -Automation", TRUE},
      {"-n Embedding s", FALSE}, {"", FALSE}, {"-Embeddingx", FALSE},
  };
  for (const Case& c : cases) {
    // User control is reset before each case because an embedded result clears it.
    AfxOleSetUserCtrl(TRUE);
    EXPECT_EQ(AfxOleRunEmbedded(c.line), c.embedded) << c.line;
    EXPECT_EQ(AfxOleGetUserCtrl(), !c.embedded) << c.line;
  }
  AfxOleSetUserCtrl(TRUE);
}

// A document with one method of each shape.
class CProbeDoc : public COleServerDoc {
 public:
  // The map is built once, as a static. The Invoke tests reach Join as dispatch id 1, and id 9
  // matches nothing.
  const vrel::ole::DispatchMap& GetDispatchMap() const override {
    using namespace vrel::ole;
    static const DispatchMap map({
        // Calls held behind one another with numbers above 100 are met by the first.
        disp::Joining(disp::Function("Join", &CProbeDoc::Join, VT_BOOL, {VT_I4, VT_BSTR}),
                      [](const Arguments& arguments) { return std::get<LONG>(arguments[0]) > 100; }),
        disp::Function("Count", &CProbeDoc::Count, VT_I4, {}),
    });
    return map;
  }
  // Appends the number and text, which the tests read back. The result is TRUE only for positive
  // numbers.
  BOOL Join(LONG number, LPCSTR text) {
    joined += std::to_string(number) + text;
    return number > 0;
  }
  // Count answers with the length of the joined text.
  LONG Count() { return static_cast<LONG>(joined.size()); }
  std::string joined;

 protected:
  COleServerItem* OnGetEmbeddedItem() override { return nullptr; }
};

class CProbeFrame : public CFrameWnd {};
class CProbeView : public CView {};

// Each test gets an app, a template server for "Vrel.Probe.1" and a fake console bound to this
// process's server. frame_ stays null until a test stores the app's main window.
class TemplateServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_template_.reset(CSingleDocTemplate::Of<CProbeDoc, CProbeFrame, CProbeView>(900));
    // TRUE makes the server single-use, which the first test observes as the bus name being given
    // up after the first call.
    server_.ConnectTemplate("Vrel.Probe.1", doc_template_.get(), TRUE);
    ASSERT_TRUE(server_.RegisterAll());
    ASSERT_TRUE(console_.IsConnected());
    // Binding needs the server registered first, hence the order of these asserts.
    ASSERT_TRUE(console_.BindServer("Vrel.Probe.1", getpid()));
  }
  void TearDown() override {
    server_.Revoke();
    // The app's main window pointer is cleared before the frame is destroyed.
    if (AfxGetApp()) AfxGetApp()->m_pMainWnd = nullptr;
    if (CWnd* frame = MainFrame()) frame->DestroyWindow();
  }
  CWnd* MainFrame() { return frame_; }
  // The result is null until the first call has created the document.
  CProbeDoc* Document() { return dynamic_cast<CProbeDoc*>(server_.GetDocument()); }

  CWinApp app_;
  std::unique_ptr<CSingleDocTemplate> doc_template_;
  COleTemplateServer server_;
  FakeConsole console_{BusAddress()};
  CWnd* frame_ = nullptr;
};

// The first call creates a hidden document and frame. Join(7, "x") returns true and Join(-1, "y")
// returns false, leaving "7x-1y".
TEST_F(TemplateServerTest, FirstCallCreatesTheHiddenDocumentAndGivesUpTheName) {
  EXPECT_EQ(server_.GetDocument(), nullptr);
  bool result = false;
  ASSERT_TRUE(console_.Call("Join", {QVariant::fromValue<qint32>(7), QVariant(QString("x"))}, &result));
  EXPECT_TRUE(result);
  ASSERT_NE(Document(), nullptr);
  EXPECT_EQ(Document()->joined, "7x");
  // Storing the frame lets TearDown destroy it.
  frame_ = app_.m_pMainWnd;
  ASSERT_NE(frame_, nullptr);
  EXPECT_FALSE(frame_->IsWindowVisible());
  // A single-use server serves its client on and lets the next start own the name.
  EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
      QString::fromStdString(vrel::ole::BusNameOf("Vrel.Probe.1"))).value());
  ASSERT_TRUE(console_.Call("Join", {QVariant::fromValue<qint32>(-1), QVariant(QString("y"))}, &result));
  EXPECT_FALSE(result);
  EXPECT_EQ(Document()->joined, "7x-1y");
}

// The cases are a string where VT_I4 is wanted, a missing argument, a 70000-character string, an
// unknown member and an Invoke given a string id. All are refused before Join runs.
TEST_F(TemplateServerTest, CallsOfTheWrongShapeAreRefusedWithoutRunningAnything) {
  struct Case {
    const char* member;
    QVariantList arguments;
    const char* error;
  } cases[] = {
      {"Join", {QVariant(QString("7")), QVariant(QString("x"))}, "org.freedesktop.DBus.Error.InvalidArgs"},
      {"Join", {QVariant::fromValue<qint32>(7)}, "org.freedesktop.DBus.Error.InvalidArgs"},
      {"Join", {QVariant::fromValue<qint32>(7), QVariant(QString(70000, 'a'))}, "org.freedesktop.DBus.Error.InvalidArgs"},
      {"Nothing", {}, "org.freedesktop.DBus.Error.UnknownMethod"},
      {"Invoke", {QVariant(QString("1"))}, "org.freedesktop.DBus.Error.InvalidArgs"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(console_.Call(c.member, c.arguments, nullptr, &error)) << c.member;
    EXPECT_EQ(error.toStdString(), c.error) << c.member;
  }
  frame_ = app_.m_pMainWnd;
  // Refused calls still leave a document behind, but its text stays empty.
  ASSERT_NE(Document(), nullptr);
  EXPECT_EQ(Document()->joined, "");
}

TEST_F(TemplateServerTest, InvokeReachesMethodsByDispatchId) {
  // Invoke takes the dispatch id followed by the method's arguments as one variant list.
  QVariantList arguments = vrel::ole::ToBusList({LONG{3}, std::string("ab")});
  ASSERT_TRUE(console_.Call("Invoke", {QVariant::fromValue<qint32>(1), QVariant::fromValue(arguments)}, nullptr));
  frame_ = app_.m_pMainWnd;
  ASSERT_NE(Document(), nullptr);
  EXPECT_EQ(Document()->joined, "3ab");
  QString error;
  EXPECT_FALSE(console_.Call("Invoke", {QVariant::fromValue<qint32>(9), QVariant::fromValue(QVariantList{})}, nullptr, &error));
  EXPECT_EQ(error.toStdString(), "org.freedesktop.DBus.Error.UnknownMethod");
}

// Calls held while the program waits are served in order once it is over; one that its method
// lets join the call held just before it, asked the same way, gets that call's answer and runs
// nothing of its own.
TEST_F(TemplateServerTest, HeldCallsJoinOnlyTheOneJustBeforeThemAskedTheSameWay) {
  // The first call creates the document and frame before any calls are held.
  ASSERT_TRUE(console_.Call("Join", {QVariant::fromValue<qint32>(1), QVariant(QString("a"))}, nullptr));
  frame_ = app_.m_pMainWnd;
  const auto join = [](qint32 number, const char* text) {
    return QVariantList{QVariant::fromValue(number), QVariant(QString(text))};
  };
  const auto invoke = [](LONG number, const char* text) {
    return QVariantList{QVariant::fromValue<qint32>(1),
                        QVariant::fromValue(vrel::ole::ToBusList({number, std::string(text)}))};
  };
  // Eight calls are sent, and two join (c onto b, e onto d), so 6 are held. Join(106) follows
  // Count, a different method, and Join(7) fails the rule that the number exceed 100. Only c and e
  // are missing from the result.
  std::vector<QDBusPendingCall> calls;
  {
    const vrel::ui::LinkWait wait;
    calls.push_back(console_.Send("Join", join(101, "b")));
    calls.push_back(console_.Send("Join", join(102, "c")));   // joins b
    calls.push_back(console_.Send("Invoke", invoke(103, "d")));  // asked another way
    calls.push_back(console_.Send("Invoke", invoke(104, "e")));  // joins d
    calls.push_back(console_.Send("Join", join(105, "f")));
    calls.push_back(console_.Send("Count", {}));
    calls.push_back(console_.Send("Join", join(106, "g")));   // behind another method
    calls.push_back(console_.Send("Join", join(7, "h")));     // its rule says no
    const vrel::ui::Waits& waits = vrel::ui::Application::Instance()->LinkWaits();
    // The wait ends when this scope closes, after which the held calls are served.
    EXPECT_TRUE(vrel::test::SpinUntil([&] { return waits.HeldCalls() == 6; }, FakeConsole::kWaitMs));
  }
  for (const QDBusPendingCall& call : calls) {
    bool result = false;
    QString error;
    EXPECT_TRUE(FakeConsole::Answer(call, &result, &error)) << error.toStdString();
  }
  EXPECT_EQ(Document()->joined, "1a101b103d105f106g7h");
  // An answer to Invoke is an array of variants, also for the call that joined one.
  for (std::size_t i : {2u, 3u}) {
    const QList<QVariant> answer = calls[i].reply().arguments();
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(vrel::ole::FromBusList(answer.front()).size(), 1u);
  }
}

// Without a registered manager, attaching and invoking both fail. Once it is registered, the
// progid matches in any case. An id 3 call whose last argument is a string instead of a LONG is
// refused and adds no report, so two reports remain. Revoking the manager makes attaching fail
// again.
TEST(DispatchDriver, ReachesTheConsoleManagerOnlyWhileItIsRegistered) {
  FakeConsole console(BusAddress());
  COleDispatchDriver driver;
  EXPECT_FALSE(driver.AttachActiveObject(FakeConsole::kManagerProgId));
  EXPECT_FALSE(driver.InvokeHelper(1, {std::string("h"), std::string("s"), std::string("0")}));

  ASSERT_TRUE(console.RegisterManager());
  ASSERT_TRUE(driver.AttachActiveObject("PELLOR.mgr.1"));
  EXPECT_TRUE(driver.InvokeHelper(1, {std::string("h"), std::string("s"), std::string("00000000000")}));
  EXPECT_TRUE(driver.InvokeHelper(3, {std::string("h"), std::string("s"), LONG{2}}));
  EXPECT_FALSE(driver.InvokeHelper(3, {std::string("h"), std::string("s"), std::string("2")}));
  ASSERT_EQ(console.Reports().size(), 2u);
  EXPECT_EQ(console.Reports()[0].text, "00000000000");
  EXPECT_EQ(console.Reports()[1].view_flags, 2);

  console.RevokeManager();
  EXPECT_FALSE(driver.AttachActiveObject(FakeConsole::kManagerProgId));
}

}  // namespace
