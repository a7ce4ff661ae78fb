// The UI service over Qt windows: message boxes, beep, wait cursor, the modeless status
// box, the password prompt, process exit, and a sleep and link waits that keep the windows
// painting.
#pragma once

#include "platform/win/UiService.h"

namespace vrel {

class QtUi : public UiService {
 public:
  int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  void Beep(DWORD frequency, DWORD duration_ms) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) override;
  bool PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) override;
  [[noreturn]] void ExitProcess(int code) override;
  void Sleep(DWORD ms) override;
  std::uint64_t TickCount() override;
  std::int64_t Now() override;

 protected:
  void PaintWindows() override;
};

}  // namespace vrel
