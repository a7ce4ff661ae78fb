// The objects whose events are being handled now, outermost first, and the widgets whose
// deletion waits until no event of theirs (or of an object they hold) is running.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vrel::ui {

class HandledEvents {
 public:
  // Marks an event of the receiver as being handled for its lifetime; at its end the widgets
  // whose events have all returned are deleted.
  class Scope {
   public:
    Scope(HandledEvents& events, QObject* receiver);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    HandledEvents& events_;
  };

  // Whether an event of the widget, or of an object it holds, is being handled.
  bool IsHandling(const QWidget& widget) const;
  // Deletes the widget once IsHandling no longer holds.
  void DeleteWhenDone(QWidget* widget);
  // Deletes every widget waiting for that, whatever runs (the application's end).
  void DeleteDueWidgets();

 private:
  void DeleteFinished();

  std::vector<QPointer<QObject>> receivers_;
  std::vector<QPointer<QWidget>> due_;
};

// Whether an event of the widget, or of an object it holds, is being handled now.
bool IsHandlingEventOf(const QWidget& widget);
// Deletes a widget now, or, while an event of it or of an object it holds is still being
// handled, once that event has returned (null does nothing).
void DeleteWidget(QWidget* widget);

}  // namespace vrel::ui
