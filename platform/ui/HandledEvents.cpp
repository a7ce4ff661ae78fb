/*
 * Tracks which objects are in the middle of an event, and holds back the deletion of a widget
 * until none of them is that widget or lies under it. A Scope pushes its receiver when created and
 * pops it when destroyed, then retries the deferred deletions. DeleteWidget chooses between
 * deleting at once and DeleteWhenDone. Scopes must end in reverse order, since each pops the
 * newest receiver.
 */
#include "platform/ui/HandledEvents.h"

#include <algorithm>

#include "platform/ui/Application.h"

namespace vrel::ui {

namespace {
// True when object is the holder or lies anywhere under it in the parent chain.
bool Holds(const QObject& holder, const QObject* object) {
  for (; object; object = object->parent()) {
    if (object == &holder) return true;
  }
  return false;
}
}  // namespace

HandledEvents::Scope::Scope(HandledEvents& events, QObject* receiver) : events_(events) {
  events_.receivers_.emplace_back(receiver);
}

HandledEvents::Scope::~Scope() {
  events_.receivers_.pop_back();
  if (!events_.due_.empty()) events_.DeleteFinished();
}

bool HandledEvents::IsHandling(const QWidget& widget) const {
  return std::any_of(receivers_.begin(), receivers_.end(),
                     [&](const QPointer<QObject>& receiver) { return Holds(widget, receiver.data()); });
}

void HandledEvents::DeleteWhenDone(QWidget* widget) { due_.emplace_back(widget); }

void HandledEvents::DeleteFinished() {
  // A deletion can end events and delete other widgets: look again after each.
  for (;;) {
    // Widgets already deleted by other means have null pointers and are dropped.
    std::erase_if(due_, [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    auto done = std::find_if(due_.begin(), due_.end(), [this](const QPointer<QWidget>& widget) {
      return !IsHandling(*widget);
    });
    if (done == due_.end()) return;
    QWidget* widget = done->data();
    due_.erase(done);
    // The search restarts after each delete, because a deletion can change both lists.
    delete widget;
  }
}

void HandledEvents::DeleteDueWidgets() {
  // Moved out first so the deletions below run over their own list.
  std::vector<QPointer<QWidget>> due = std::move(due_);
  for (const QPointer<QWidget>& widget : due) delete widget.data();
}

bool IsHandlingEventOf(const QWidget& widget) {
  Application* application = Application::Instance();
  return application && application->Events().IsHandling(widget);
}

void DeleteWidget(QWidget* widget) {
  if (!widget) return;
  if (IsHandlingEventOf(*widget)) {
    // Instance is non-null here, since IsHandlingEventOf returned true.
    Application::Instance()->Events().DeleteWhenDone(widget);
  } else {
    delete widget;
  }
}

}  // namespace vrel::ui
