// A UI service for tests: answers message boxes from a script (failing the test on a box
// it did not expect), records every call, and runs a virtual clock that sleeps advance.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/UiService.h"

namespace vrel::test {

// Thrown by ExitProcess so that a test sees the program end where it would.
struct ProcessExit {
  int code;
};

struct BoxRecord {
  bool owned;
  std::string text;
  std::string caption;
  UINT type;
};

struct HelpRecord {
  std::string file;
  UINT command;
  DWORD context;
};

struct StatusBoxRecord {
  std::vector<std::string> titles;
  std::vector<std::string> progress;
  bool open = true;
};

class ScriptedUi : public UiService {
 public:
  // Installs itself as the service in force; the destructor restores the console one and
  // fails the test when scripted boxes or passwords were left unused.
  ScriptedUi();
  ~ScriptedUi() override;

  // The next box must show exactly this text (and caption, unless null); it gets answer.
  ScriptedUi& ExpectBox(std::string text, int answer = IDOK, const char* caption = nullptr);
  // The next box must contain this text (an empty one fails the test: it would match any box).
  ScriptedUi& ExpectBoxContaining(std::string fragment, int answer = IDOK);
  // The next password prompt gets this text; a null one cancels it.
  ScriptedUi& ExpectPassword(const char* text);

  const std::vector<BoxRecord>& Boxes() const { return boxes_; }
  const std::vector<StatusBoxRecord>& StatusBoxes() const { return status_boxes_; }
  // The help files handed to the viewer (none is started).
  const std::vector<HelpRecord>& HelpShown() const { return help_shown_; }
  int Beeps() const { return beeps_; }
  int WaitCursorDepth() const { return wait_depth_; }
  int PasswordPrompts() const { return password_prompts_; }
  std::uint64_t SleptMs() const { return slept_ms_; }
  // Moves both clocks on without a sleep.
  void Advance(std::uint64_t ms);
  // The clock's readings at each paint a link wait asked for.
  const std::vector<std::uint64_t>& PaintTicks() const { return paint_ticks_; }
  // Runs at each paint a link wait asks for (a test's peer may answer from it).
  void OnPaint(std::function<void()> hook) { on_paint_ = std::move(hook); }
  // Each box is shown by the windowed service too, in its own loop, until something closes
  // it (tests/support/ui/BoxCloser.h); the answer stays the script's. Null: none is shown.
  void ShowBoxesIn(UiService* windowed) { shown_in_ = windowed; }
  // A slice of a link wait looks once whether its wait is over and passes on the virtual
  // clock at once; by default it blocks as long as the slice or until the wait is over, and
  // the virtual clock moves on by the slices that passed in full.
  void MakeLinkWaitsVirtual() { virtual_link_waits_ = true; }

  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override;
  void Beep(DWORD frequency, DWORD duration_ms) override;
  void BeginWaitCursor() override { ++wait_depth_; }
  void EndWaitCursor() override { --wait_depth_; }
  std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) override;
  bool PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) override;
  [[noreturn]] void ExitProcess(int code) override;
  void Sleep(DWORD ms) override { Advance(ms); }
  std::uint64_t TickCount() override { return ticks_ms_; }
  std::int64_t Now() override { return static_cast<std::int64_t>(epoch_s_ + ticks_ms_ / 1000); }

 protected:
  void PaintWindows() override;
  bool WaitSlice(const std::function<bool(DWORD)>& wait, DWORD ms) override;
  int OpenHelpFile(const std::string& file, UINT command, DWORD context) override {
    help_shown_.push_back({file, command, context});
    return 0;
  }

 private:
  struct ExpectedBox {
    std::string text;
    bool fragment;
    int answer;
    std::string caption;
    bool check_caption;
  };
  struct ExpectedPassword {
    std::string text;
    bool cancel;
  };

  std::deque<ExpectedBox> expected_boxes_;
  std::deque<ExpectedPassword> expected_passwords_;
  std::vector<BoxRecord> boxes_;
  std::vector<StatusBoxRecord> status_boxes_;
  std::vector<HelpRecord> help_shown_;
  std::vector<std::uint64_t> paint_ticks_;
  std::function<void()> on_paint_;
  UiService* shown_in_ = nullptr;
  bool virtual_link_waits_ = false;
  int beeps_ = 0;
  int wait_depth_ = 0;
  int password_prompts_ = 0;
  std::uint64_t slept_ms_ = 0;
  std::uint64_t ticks_ms_ = 1'000'000;
  std::uint64_t epoch_s_ = 1'800'000'000;
};

}  // namespace vrel::test
