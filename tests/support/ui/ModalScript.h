// Drives modal dialogs in tests: each expected dialog gets a step that fills and clicks
// its controls through the same handlers a user reaches and ends it.
#pragma once

#include <deque>
#include <functional>

#include "platform/ui/Dialog.h"

namespace vrel::test {

class ModalScript {
 public:
  using Step = std::function<void(CDialog&)>;

  // Installs the modal hook; the destructor removes it and fails the test when an expected
  // dialog never came.
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next modal dialog must be built from template_id; step runs on it.
  ModalScript& Expect(UINT template_id, Step step);

 private:
  struct Expected {
    UINT template_id;
    Step step;
  };
  void Run(CWnd& modal);
  std::deque<Expected> expected_;
};

// Clicks a button of a window as the user does.
void Click(CWnd& window, int id);
// Types text into an edit of a window key by key.
void Type(CWnd& window, int id, const char* text);

}  // namespace vrel::test
