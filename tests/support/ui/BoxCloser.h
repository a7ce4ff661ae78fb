// Closes every message box the windowed service shows, from inside the box's own loop, as a
// user who reads it and presses a button: what the test runs while such a box is up (a console
// call, say) runs first.
#pragma once

#include <QObject>

#include <functional>

namespace vrel::test {

class BoxCloser : public QObject {
 public:
  // inside runs in each box's loop before the box is closed (null: nothing).
  explicit BoxCloser(std::function<void()> inside = nullptr);
  ~BoxCloser() override;
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;

  int Closed() const { return closed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> inside_;
  int closed_ = 0;
};

}  // namespace vrel::test
