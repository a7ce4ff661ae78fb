// The one way the system's code reaches the user and the process: message boxes, beeps,
// the wait cursor, the modeless status box, the password prompt, process exit, sleep and
// the clock. Programs install a windowed implementation; tests install a scripted one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/win/WinTypes.h"

namespace vrel {

// A modeless progress box that lives as long as its object.
class StatusBox {
 public:
  virtual ~StatusBox() = default;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
};

// A password entered by the user. The text is wiped when the object goes.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string text) : text_(std::move(text)) {}
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { Wipe(); }

  const std::string& Text() const { return text_; }
  void Wipe();

 private:
  std::string text_;
};

class UiService {
 public:
  virtual ~UiService() = default;

  // Shows a box (owner may be null) and returns the answer (IDOK, IDYES, ...).
  virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                         UINT type) = 0;
  virtual void Beep(DWORD frequency, DWORD duration_ms) = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  virtual std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) = 0;
  // Asks for a password of at most max_length characters; false when cancelled.
  virtual bool PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) = 0;
  // Ends the process with the exit code. Does not return.
  [[noreturn]] virtual void ExitProcess(int code) = 0;
  virtual void Sleep(DWORD ms) = 0;
  // Milliseconds since an arbitrary start.
  virtual std::uint64_t TickCount() = 0;
  // Seconds since 1970-01-01 UTC.
  virtual std::int64_t Now() = 0;

  // Shows a help file (HELP_CONTEXT at context, HELP_FINDER or HELP_FORCEFILE at its
  // contents) in the desktop's viewer. A file that is not there, or that no viewer takes,
  // is reported in a box and gives false; help is never fatal.
  bool ShowHelp(HWND owner, const std::string& file, UINT command, DWORD context);

  // A wait of the link: wait(ms) blocks at most ms and is true once what it awaits has come
  // (at once when it comes). On the thread the service was built on, the windows paint at
  // least every kPaintIntervalMs meanwhile. False when timeout_ms (INFINITE: no limit)
  // passed first.
  bool AwaitLink(DWORD timeout_ms, const std::function<bool(DWORD)>& wait);
  static constexpr DWORD kPaintIntervalMs = 50;
  // True on the thread the service was built on (the user-interface thread).
  bool OnOwnThread() const { return std::this_thread::get_id() == own_thread_; }

  // The caption of boxes shown without one (the program's name).
  const std::string& AppName() const { return app_name_; }
  void SetAppName(std::string name) { app_name_ = std::move(name); }

 protected:
  // Hands an existing help file to the viewer: 0 when started, else errno's code. The
  // viewer is the desktop's, which opens the file at its start whatever the context.
  virtual int OpenHelpFile(const std::string& file, UINT command, DWORD context);
  // Lets the windows paint while the link waits: no user input is taken, and what waits
  // for the program's main loop (a timed refresh) goes on waiting. No windows by default.
  virtual void PaintWindows() {}
  // One slice of a link wait, at most ms long; the clock of TickCount moves on with it.
  virtual bool WaitSlice(const std::function<bool(DWORD)>& wait, DWORD ms) { return wait(ms); }

 private:
  std::string app_name_ = "Vrel";
  std::thread::id own_thread_ = std::this_thread::get_id();
  std::uint64_t last_paint_ms_ = 0;
};

// The service in force: the console one until a program or a test installs its own.
UiService& Ui();
// Installs a service (null restores the console one). The caller keeps ownership.
void SetUi(UiService* service);

// A service for programs without windows: boxes go to the standard error stream and take
// the cautious answer (Cancel or No where offered), time is the system's.
class ConsoleUi : public UiService {
 public:
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override;
  void Beep(DWORD frequency, DWORD duration_ms) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  std::unique_ptr<StatusBox> OpenStatusBox(HWND parent) override;
  bool PromptPassword(HWND parent, std::size_t max_length, SecretText& entered) override;
  [[noreturn]] void ExitProcess(int code) override;
  void Sleep(DWORD ms) override;
  std::uint64_t TickCount() override;
  std::int64_t Now() override;
};

// The cautious answer for a box type: what a user who read nothing would choose.
int CautiousAnswer(UINT type);

}  // namespace vrel

// The commands of WinHelp.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_FORCEFILE = 0x0009;
constexpr UINT HELP_FINDER = 0x000B;

// Win32-style entry points over the service in force.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
void Beep(DWORD frequency, DWORD duration_ms);
void Sleep(DWORD ms);
DWORD GetTickCount();
// Help through the service in force: file may end in ">window", a help window name that
// is not used; HELP_QUIT does nothing. TRUE unless the help could not be shown.
BOOL WinHelp(HWND owner, const char* file, UINT command, std::uintptr_t data);
// Ends the process through the service in force.
[[noreturn]] void ExitProcess(UINT code);
