// The UI service of the fuzz targets: boxes answered at once and in silence, sleeps that
// take no time on a clock that they advance, and a program end that a target catches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/UiService.h"

namespace vrel::test {

// Thrown where the program would end.
struct FuzzProcessExit {
  int code;
};

class FuzzUi : public ConsoleUi {
 public:
  int MessageBox(HWND, const std::string&, const std::string&, UINT type) override { return CautiousAnswer(type); }
  void Beep(DWORD, DWORD) override {}
  void Sleep(DWORD ms) override { ticks_ms_ += ms; }
  std::uint64_t TickCount() override { return ticks_ms_; }
  std::int64_t Now() override { return static_cast<std::int64_t>(ticks_ms_ / 1000); }
  [[noreturn]] void ExitProcess(int code) override { throw FuzzProcessExit{code}; }
  bool PromptPassword(HWND, std::size_t, SecretText&) override { return false; }

  // Installs one service for the whole run.
  static void Install() {
    static FuzzUi ui;
    SetUi(&ui);
  }

 private:
  std::uint64_t ticks_ms_ = 0;
};

}  // namespace vrel::test
