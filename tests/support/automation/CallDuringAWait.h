// A console that calls while the program runs a loop of its own: a link wait, a modal dialog
// or sheet, a box. The call goes out from inside the loop, and the loop goes on as the
// program's would until the call is answered or a second has passed.
#pragma once

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QVariantList>

#include <functional>
#include <memory>

#include "tests/support/ScriptedUi.h"
#include "tests/support/automation/FakeConsole.h"

namespace vrel::test {

class CallInALoop {
 public:
  CallInALoop(FakeConsole& console, const char* member, QVariantList arguments);
  CallInALoop(const CallInALoop&) = delete;
  CallInALoop& operator=(const CallInALoop&) = delete;

  // Sends the call (the first time only) and runs spin, one turn of the loop, as
  // AnsweredWithin does.
  void SendFrom(const std::function<void()>& spin);
  // Sends it from a dialog's or a box's loop.
  void SendFromAModalLoop();
  // Runs spin until the call is answered, or held by the program (then a few turns more, in
  // which a held call must not come out), or ten seconds have passed: whether it was answered.
  bool AnsweredWithin(const std::function<void()>& spin) const;
  // The same in a dialog's or a box's loop.
  bool AnsweredWithinAModalLoop() const;

  // Runs seen once the answer is in (set before the call is sent). The console's connection
  // takes the program's answers in the order they were sent, and their watchers are told in
  // that order.
  void WhenAnswered(std::function<void()> seen) { when_answered_ = std::move(seen); }

  bool Sent() const { return sent_; }
  // Whether the call was answered inside the loop it was made in.
  bool AnsweredInside() const { return answered_inside_; }
  // Waits for the call to be sent and answered, as FakeConsole::Call does.
  bool Answer(bool* result) const;

 private:
  // held_before: the calls the program held before this one was sent.
  bool AnsweredWithin(const std::function<void()>& spin, std::size_t held_before) const;

  FakeConsole& console_;
  const char* member_;
  QVariantList arguments_;
  QDBusPendingCall pending_;
  std::unique_ptr<QDBusPendingCallWatcher> watcher_;
  std::function<void()> when_answered_;
  bool sent_ = false;
  bool answered_inside_ = false;
};

// The call goes out at the first paint of a link wait.
class CallDuringAWait : public CallInALoop {
 public:
  CallDuringAWait(ScriptedUi& ui, FakeConsole& console, const char* member, QVariantList arguments);
  ~CallDuringAWait();

 private:
  ScriptedUi& ui_;
};

}  // namespace vrel::test
