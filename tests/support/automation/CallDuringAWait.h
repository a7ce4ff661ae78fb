// A console that calls again while the program waits on its link: at the first paint of a
// link wait the call goes out, and the wait goes on painting as the program's waits do until
// the call is answered or a second has passed.
#pragma once

#include <QDBusPendingCall>
#include <QVariantList>

#include "tests/support/ScriptedUi.h"
#include "tests/support/automation/FakeConsole.h"

namespace vrel::test {

class CallDuringAWait {
 public:
  CallDuringAWait(ScriptedUi& ui, FakeConsole& console, const char* member, QVariantList arguments);
  ~CallDuringAWait();
  CallDuringAWait(const CallDuringAWait&) = delete;
  CallDuringAWait& operator=(const CallDuringAWait&) = delete;

  bool Sent() const { return sent_; }
  // Whether the call was answered inside the wait it was made in.
  bool AnsweredInsideTheWait() const { return answered_inside_; }
  // Waits for the call to be sent and answered, as FakeConsole::Call does.
  bool Answer(bool* result) const;

 private:
  void OnPaint();

  ScriptedUi& ui_;
  FakeConsole& console_;
  const char* member_;
  QVariantList arguments_;
  QDBusPendingCall pending_;
  bool sent_ = false;
  bool answered_inside_ = false;
};

}  // namespace vrel::test
