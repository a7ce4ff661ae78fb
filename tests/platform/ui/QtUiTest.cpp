// The Qt service's link waits: the windows paint in a loop that counts as nested, the user's
// input made meanwhile is dropped and work posted to the program waits for the wait's end.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/Waits.h"
#include "tests/support/ui/BoxCloser.h"

namespace {

// Turns the main loop until done (or ten seconds have passed), then a few turns more in which
// nothing else may come.
void PumpUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired()) {
    vrel::ui::PumpMessages();
    QThread::msleep(1);
  }
  for (int turn = 0; turn < 10; ++turn) vrel::ui::PumpMessages();
}

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// A timer that comes due while the link waits finds the nested-loop count up, so the view's
// timed refresh waits for the main loop; what waited to be painted is painted.
TEST(QtUiLinkWait, PaintsWithTheNestedLoopCountUp) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  CountingWidget window;
  window.show();
  vrel::ui::PumpMessages();
  const int painted = window.paints;
  window.update();
  std::vector<int> depths;
  QTimer due;
  due.setSingleShot(true);
  QObject::connect(&due, &QTimer::timeout, [&] { depths.push_back(vrel::ui::NestedLoopDepth()); });
  due.start(0);
  EXPECT_FALSE(qt.AwaitLink(0, [](DWORD) { return false; }));
  EXPECT_EQ(depths, std::vector<int>{1});
  EXPECT_GT(window.paints, painted);
  EXPECT_EQ(vrel::ui::NestedLoopDepth(), 0);
  vrel::SetUi(nullptr);
}

// A click or a key on a button while the link waits (as on Start Update during a code load)
// does nothing, then or after; messages posted meanwhile are served in order once it is over.
TEST(QtUiLinkWait, DropsTheUsersInputAndHoldsPostedWorkUntilItIsOver) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  QPushButton button("Start Update");
  button.show();
  vrel::ui::PumpMessages();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
  std::vector<std::string> served;
  QTimer due;
  due.setSingleShot(true);
  QObject::connect(&due, &QTimer::timeout, [&] {
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    vrel::ui::PostToProgram([&] { served.push_back("first"); });
    vrel::ui::PostToProgram([&] { served.push_back("second"); });
  });
  due.start(0);
  EXPECT_FALSE(qt.AwaitLink(0, [](DWORD) { return false; }));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(served.empty());
  vrel::ui::PumpMessages();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(served, (std::vector<std::string>{"first", "second"}));
  // Outside a wait the same click is taken.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  vrel::SetUi(nullptr);
}

// A shown window that records its closes, and ignores them, as the frames do.
class ClosingWidget : public QWidget {
 public:
  explicit ClosingWidget(std::vector<std::string>& events) : events_(events) {
    show();
    vrel::ui::PumpMessages();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    events_.push_back("close");
    event->ignore();
  }

 private:
  std::vector<std::string>& events_;
};

// A link wait of 20 ms on a peer that never answers.
void WaitOnASilentLink(vrel::QtUi& qt) {
  EXPECT_FALSE(qt.AwaitLink(20, [](DWORD ms) {
    QThread::msleep(ms);
    return false;
  }));
}

// The window manager's close asked while the link waits is done once the wait is over, before
// a timer that came due meanwhile (the view's next timed refresh).
TEST(QtUiLinkWait, AWindowManagersCloseDuringAWaitIsDoneOnceItIsOverBeforeATimerDue) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  std::vector<std::string> events;
  ClosingWidget window(events);
  QTimer next_pass;
  next_pass.setSingleShot(true);
  QObject::connect(&next_pass, &QTimer::timeout, [&] { events.push_back("timer"); });
  QTimer due;
  due.setSingleShot(true);
  QObject::connect(&due, &QTimer::timeout, [&] {
    window.windowHandle()->close();
    next_pass.start(0);
  });
  due.start(0);
  WaitOnASilentLink(qt);
  EXPECT_TRUE(events.empty());
  vrel::ui::PumpMessages();
  EXPECT_EQ(events, (std::vector<std::string>{"close", "timer"}));
  vrel::SetUi(nullptr);
}

// A console call whose wait sees a window manager's close and a second and a third call: the
// close is done once the first call has returned, before the calls held meanwhile, and these
// come one per turn of the main loop, so what is queued behind a call (the user's input, a
// timer) comes before the next.
TEST(QtUiMainLoop, ACloseKeptDuringACallsWaitComesBeforeTheCallsHeldMeanwhile) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  std::vector<std::string> events;
  ClosingWidget window(events);
  const auto call = [&](const char* name) {
    return [&events, name] {
      events.push_back(name);
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&events, name] { events.push_back(std::string("behind ") + name); },
          Qt::QueuedConnection);
    };
  };
  QTimer due;
  due.setSingleShot(true);
  QObject::connect(&due, &QTimer::timeout, [&] {
    window.windowHandle()->close();
    vrel::ui::ServeInMainLoop(call("second"));
    vrel::ui::ServeInMainLoop(call("third"));
  });
  vrel::ui::ServeInMainLoop([&] {
    events.push_back("first");
    due.start(0);
    WaitOnASilentLink(qt);
    events.push_back("first returns");
  });
  PumpUntil([&] { return events.size() >= 7; });
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first returns", "close", "second", "behind second", "third",
                                              "behind third"}));
  vrel::SetUi(nullptr);
}

// Console calls are served in the main loop, one at a time: one that comes while a box is up
// (a box an earlier call opened) waits until the box has closed and that call has returned,
// and what a call posts is served before the next call.
TEST(QtUiMainLoop, ConsoleCallsComeOneAtATimeOutsideBoxes) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  std::vector<std::string> served;
  const vrel::test::BoxCloser closer([&] {
    vrel::ui::ServeInMainLoop([&] { served.push_back("second"); });
    vrel::ui::PumpMessages();
    served.push_back("box closes");
  });
  vrel::ui::ServeInMainLoop([&] {
    served.push_back("first");
    qt.MessageBox(nullptr, "A box of the first call", "Box", MB_OK);
    served.push_back("first returns");
  });
  PumpUntil([&] { return served.size() >= 4; });
  EXPECT_EQ(served, (std::vector<std::string>{"first", "box closes", "first returns", "second"}));

  served.clear();
  {
    const vrel::ui::LinkWait wait;
    vrel::ui::ServeInMainLoop([&] {
      served.push_back("first");
      vrel::ui::PostToProgram([&] { served.push_back("posted by the first"); });
    });
    vrel::ui::ServeInMainLoop([&] { served.push_back("second"); });
  }
  PumpUntil([&] { return served.size() >= 3; });
  EXPECT_EQ(served, (std::vector<std::string>{"first", "posted by the first", "second"}));
  vrel::SetUi(nullptr);
}

// Two console calls held back to back: a key the user presses while the first is served (the
// window system's input is read after the program's posted events, as a timer is) is taken
// before the second call, which the main loop holds for the user's moment.
TEST(QtUiMainLoop, TheUsersInputComesBetweenHeldCalls) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  QLineEdit edit;
  edit.show();
  vrel::ui::PumpMessages();
  std::vector<std::string> events;
  QObject::connect(&edit, &QLineEdit::textEdited, [&](const QString& text) { events.push_back(text.toStdString()); });
  {
    const vrel::ui::LinkWait wait;
    vrel::ui::ServeInMainLoop([&] {
      events.push_back("first");
      QTimer::singleShot(1, &edit, [&] { QTest::keyClick(&edit, Qt::Key_A); });
    });
    vrel::ui::ServeInMainLoop([&] {
      events.push_back("second");
      WaitOnASilentLink(qt);
    });
  }
  PumpUntil([&] { return events.size() >= 3; });
  EXPECT_EQ(events, (std::vector<std::string>{"first", "a", "second"}));
  vrel::SetUi(nullptr);
}

// The progress box of a pass gives the keyboard focus back to the window that had it when it
// closes.
TEST(QtUiStatusBox, GivesTheKeyboardFocusBackWhenItCloses) {
  vrel::QtUi qt;
  vrel::SetUi(&qt);
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  {
    const std::unique_ptr<vrel::StatusBox> box = qt.OpenStatusBox(nullptr);
    box->SetTitleText("Please wait...");
    QTest::qWait(50);
  }
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), edit);
  vrel::SetUi(nullptr);
}

}  // namespace
