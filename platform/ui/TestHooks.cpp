/*
 * Keeps one modal hook and one popup-menu hook in function-local statics, and offers functions to
 * set them, test for them and run them. Each run uses a copy of the stored hook. PumpMessages
 * drains Qt's queue so tests see posted work and deletions done.
 */
#include "platform/ui/TestHooks.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace vrel::ui {

namespace {
// A function-local static is built on first use, so a hook can be set from any static initialiser
// without depending on initialisation order.
ModalHook& Modal() {
  static ModalHook hook;
  return hook;
}
PopupMenuHook& Popup() {
  static PopupMenuHook hook;
  return hook;
}
}  // namespace

void SetModalHook(ModalHook hook) { Modal() = std::move(hook); }
bool HasModalHook() { return static_cast<bool>(Modal()); }

void RunModalHook(CWnd& modal) {
  // A copy, so that a hook may replace itself while it runs.
  ModalHook hook = Modal();
  if (hook) hook(modal);
}

void SetPopupMenuHook(PopupMenuHook hook) { Popup() = std::move(hook); }
bool HasPopupMenuHook() { return static_cast<bool>(Popup()); }

UINT RunPopupMenuHook(CMenu& menu, POINT at) {
  // As with the modal hook, a copy runs; with no hook the answer is 0, meaning no command.
  PopupMenuHook hook = Popup();
  return hook ? hook(menu, at) : 0;
}

void PumpMessages() {
  // Without an application object there is no queue to pump.
  if (!QCoreApplication::instance()) return;
  // Deferred deletes are flushed before and after the general pass, so objects released with
  // deleteLater, including those released by the events this pass runs, are gone when it returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vrel::ui
