// The Qt service's link waits: the windows paint in a loop that counts as nested.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "platform/ui/NestedLoop.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/TestHooks.h"

namespace {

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

}  // namespace
