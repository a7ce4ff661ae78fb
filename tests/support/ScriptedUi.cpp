/*
 * Implements the test UI service. Boxes and password prompts are matched against first-in,
 * first-out queues of scripted expectations, and every call is recorded. A virtual clock, moved on
 * by sleeps and by wait slices that end unfinished, stands in for time. The constructor installs
 * the object as the active service; the destructor uninstalls it and reports unused expectations,
 * so one instance spans a test. Status boxes write into records the service holds, found by index.
 */
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace vrel::test {

namespace {
class RecordedStatusBox : public StatusBox {
 public:
  // An index is kept rather than a pointer, because status_boxes_ may reallocate as more boxes
  // open.
  RecordedStatusBox(std::vector<StatusBoxRecord>& records, std::size_t index)
      : records_(records), index_(index) {}
  // Closing only marks the record, so a test can still read its texts afterwards.
  ~RecordedStatusBox() override { records_[index_].open = false; }
  void SetTitleText(const std::string& text) override { records_[index_].titles.push_back(text); }
  void SetProgressText(const std::string& text) override {
    records_[index_].progress.push_back(text);
  }

 private:
  std::vector<StatusBoxRecord>& records_;
  std::size_t index_;
};
}  // namespace

ScriptedUi::ScriptedUi() { SetUi(this); }

ScriptedUi::~ScriptedUi() {
  SetUi(nullptr);
  for (const auto& box : expected_boxes_) ADD_FAILURE() << "expected box never shown: " << box.text;
  if (!expected_passwords_.empty()) ADD_FAILURE() << "expected password prompt never shown";
}

ScriptedUi& ScriptedUi::ExpectBox(std::string text, int answer, const char* caption) {
  expected_boxes_.push_back({std::move(text), false, answer, caption ? caption : "", caption != nullptr});
  return *this;
}

ScriptedUi& ScriptedUi::ExpectBoxContaining(std::string fragment, int answer) {
  if (fragment.empty()) ADD_FAILURE() << "an empty fragment would match any box";
  expected_boxes_.push_back({std::move(fragment), true, answer, "", false});
  return *this;
}

ScriptedUi& ScriptedUi::ExpectPassword(const char* text) {
  expected_passwords_.push_back({text ? text : "", text == nullptr});
  return *this;
}

void ScriptedUi::Advance(std::uint64_t ms) {
  ticks_ms_ += ms;
  slept_ms_ += ms;
}

void ScriptedUi::PaintWindows() {
  paint_ticks_.push_back(ticks_ms_);
  if (on_paint_) on_paint_();
}

bool ScriptedUi::WaitSlice(const std::function<bool(DWORD)>& wait, DWORD ms) {
  // In virtual mode the wait is checked with a zero timeout; either way the clock moves by the
  // full slice only when the wait is not over.
  const bool over = wait(virtual_link_waits_ ? 0 : ms);
  if (!over) ticks_ms_ += ms;
  return over;
}

int ScriptedUi::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) {
  // Every box is recorded before matching, an unexpected one too.
  boxes_.push_back({owner != nullptr, text, caption, type});
  if (expected_boxes_.empty()) {
    ADD_FAILURE() << "unexpected box [" << caption << "]: " << text;
    // An unexpected box fails the test but still gets an answer, so the code under test carries
    // on.
    return CautiousAnswer(type);
  }
  ExpectedBox expected = expected_boxes_.front();
  expected_boxes_.pop_front();
  if (expected.fragment) {
    EXPECT_NE(text.find(expected.text), std::string::npos) << "box text: " << text;
  } else {
    EXPECT_EQ(text, expected.text);
  }
  if (expected.check_caption) {
    EXPECT_EQ(caption, expected.caption);
  }
  // The windowed service only shows the box; its result is dropped and the script's answer is
  // returned.
  if (shown_in_) shown_in_->MessageBox(owner, text, caption, type);
  return expected.answer;
}

void ScriptedUi::Beep(DWORD, DWORD) { ++beeps_; }

std::unique_ptr<StatusBox> ScriptedUi::OpenStatusBox(HWND) {
  status_boxes_.emplace_back();
  return std::make_unique<RecordedStatusBox>(status_boxes_, status_boxes_.size() - 1);
}

bool ScriptedUi::PromptPassword(HWND, std::size_t max_length, SecretText& entered) {
  ++password_prompts_;
  if (expected_passwords_.empty()) {
    ADD_FAILURE() << "unexpected password prompt";
    return false;
  }
  ExpectedPassword expected = std::move(expected_passwords_.front());
  expected_passwords_.pop_front();
  if (expected.cancel) return false;
  // Text longer than max_length is cut, e.g. "secret" with a limit of 3 gives "sec".
  entered = SecretText(expected.text.substr(0, max_length));
  return true;
}

void ScriptedUi::ExitProcess(int code) { throw ProcessExit{code}; }

}  // namespace vrel::test
