/*
 * Routes every modal window shown while a ModalScript lives through a platform hook to Run. Run
 * matches the window against a first-in, first-out queue of expectations and hands it to that
 * expectation's step. Unexpected windows fail the test and are cancelled, so the test does not
 * hang. The free helpers act on a window's controls through the same widgets a user reaches.
 */
#include "tests/support/ui/ModalScript.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeySequence>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "platform/ui/Button.h"
#include "platform/ui/TestHooks.h"

namespace vrel::test {

ModalScript::ModalScript() {
  ui::SetModalHook([this](CWnd& modal) { Run(modal); });
}

ModalScript::~ModalScript() {
  ui::SetModalHook(nullptr);
  // gtest evaluates the streamed message only on failure, so front() is read only when the queue
  // is not empty.
  EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected dialog(s) never shown, the first "
                                 << expected_.front().template_id;
}

ModalScript& ModalScript::Expect(UINT template_id, Step step) {
  expected_.push_back(Expected{template_id, std::move(step), nullptr});
  return *this;
}

ModalScript& ModalScript::ExpectSheet(UINT first_page_template, SheetStep step) {
  expected_.push_back(Expected{first_page_template, nullptr, std::move(step)});
  return *this;
}

void ModalScript::Run(CWnd& modal) {
  // Sheets are tried first and go to RunSheet with their own expectations.
  if (auto* sheet = dynamic_cast<CPropertySheet*>(&modal)) {
    RunSheet(*sheet);
    return;
  }
  auto* dialog = dynamic_cast<CDialog*>(&modal);
  // A queued sheet expectation has no step, so a plain dialog arriving in its place counts as
  // unexpected, and the expectation stays queued.
  if (!dialog || expected_.empty() || !expected_.front().step) {
    ADD_FAILURE() << "unexpected modal window";
    if (dialog) dialog->EndDialog(IDCANCEL);
    return;
  }
  // The expectation is popped before its step runs, so a modal window the step opens is matched
  // against the next one.
  Expected next = std::move(expected_.front());
  expected_.pop_front();
  EXPECT_EQ(next.template_id, dialog->GetTemplateId());
  next.step(*dialog);
}

void ModalScript::RunSheet(CPropertySheet& sheet) {
  if (expected_.empty() || !expected_.front().sheet_step) {
    ADD_FAILURE() << "unexpected property sheet";
    sheet.EndDialog(IDCANCEL);
    return;
  }
  Expected next = std::move(expected_.front());
  expected_.pop_front();
  CPropertyPage* first = sheet.GetPage(0);
  // A sheet with no pages is compared against template 0.
  EXPECT_EQ(next.template_id, first ? first->GetTemplateId() : 0u);
  ui::PumpMessages();
  next.sheet_step(sheet);
}

void Click(CWnd& window, int id) {
  auto* button = dynamic_cast<CButton*>(window.GetDlgItem(id));
  // An ASSERT failure returns only from this helper; the calling step goes on.
  ASSERT_NE(button, nullptr) << "no button " << id;
  button->Click();
}

void PressF1(CWnd& window) {
  for (QAction* action : window.GetWidget()->actions()) {
    // Every action on the window's widget bound exactly to F1 is triggered; if there is none,
    // nothing happens.
    if (action->shortcut() == QKeySequence(Qt::Key_F1)) action->trigger();
  }
}

void Type(CWnd& window, int id, const char* text) {
  CWnd* edit = window.GetDlgItem(id);
  ASSERT_NE(edit, nullptr) << "no edit " << id;
  // Each character is sent as a key press and release, so the edit's key handlers run as they
  // would for a user.
  QTest::keyClicks(edit->GetWidget(), QString::fromLatin1(text));
}

bool ShowsItsLastLine(CWnd& window, int id) {
  CWnd* edit = window.GetDlgItem(id);
  auto* area = edit ? qobject_cast<QAbstractScrollArea*>(edit->GetWidget()) : nullptr;
  if (!area) {
    ADD_FAILURE() << "no multi-line edit " << id;
    return false;
  }
  const QScrollBar* bar = area->verticalScrollBar();
  // A maximum of 0 means everything fits, so the result is false even though the last line shows.
  return bar->maximum() > 0 && bar->value() == bar->maximum();
}

}  // namespace vrel::test

namespace vrel::test {

void Press(CPropertySheet& sheet, int id) {
  Click(sheet, id);
  ui::PumpMessages();
}

void SelectTab(CPropertySheet& sheet, int index) {
  CWnd* tabs = sheet.GetDlgItem(AFX_IDC_TAB_CONTROL);
  auto* bar = tabs ? qobject_cast<QTabBar*>(tabs->GetWidget()) : nullptr;
  ASSERT_NE(bar, nullptr) << "no tabs";
  // setCurrentIndex emits the same change signal a click does; the pump then runs what the page
  // switch posted.
  bar->setCurrentIndex(index);
  ui::PumpMessages();
}

}  // namespace vrel::test
