// Drives modal dialogs in tests: each expected dialog gets a step that fills and clicks
// its controls through the same handlers a user reaches and ends it.
#pragma once

#include <deque>
#include <functional>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"

namespace vrel::test {

class ModalScript {
 public:
  using Step = std::function<void(CDialog&)>;
  using SheetStep = std::function<void(CPropertySheet&)>;

  // Installs the modal hook; the destructor removes it and fails the test when an expected
  // dialog never came.
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next modal dialog must be built from template_id; step runs on it.
  ModalScript& Expect(UINT template_id, Step step);
  // The next modal window must be a property sheet or wizard whose first page is built
  // from first_page_template; step runs on it once its posted messages have run.
  ModalScript& ExpectSheet(UINT first_page_template, SheetStep step);

 private:
  struct Expected {
    UINT template_id;
    Step step;
    SheetStep sheet_step;
  };
  void Run(CWnd& modal);
  void RunSheet(CPropertySheet& sheet);
  std::deque<Expected> expected_;
};

// Clicks a button of a window as the user does.
void Click(CWnd& window, int id);
// Presses F1 in a window, as the shortcut the window layer gives it.
void PressF1(CWnd& window);
// Types text into an edit of a window key by key.
void Type(CWnd& window, int id, const char* text);
// True when the multi-line edit of the dialog holds more lines than it shows and shows its
// last one.
bool ShowsItsLastLine(CWnd& window, int id);
// Presses a button of a sheet (OK, Apply, Next, ...) and runs what the press posted.
void Press(CPropertySheet& sheet, int id);
// Clicks the tab of a property sheet's page as the user does.
void SelectTab(CPropertySheet& sheet, int index);

}  // namespace vrel::test
