/*
 * Holds the service in force and the behaviour shared by services. g_ui starts at the console
 * service and SetUi swaps it. Ui() reads it at each call, so the Win32-style functions at the end
 * reach whatever service is installed at that moment. UiService supplies help display and the
 * paint-while-waiting loop for link waits, while ConsoleUi answers on the standard error stream
 * and takes time from std::chrono. SecretText wipes its bytes whenever its content is moved away
 * or it is destroyed.
 */
#include "platform/win/UiService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/win/DesktopOpener.h"

namespace vrel {

namespace {
// This static service gives Ui() a target before any install and after SetUi(nullptr).
ConsoleUi g_console_ui;
// Read by link waits on any thread.
std::atomic<UiService*> g_ui{&g_console_ui};

void WipeBytes(std::string& text) {
  if (!text.empty()) {
    // Writing through a volatile pointer keeps the zeroing from being dropped as a dead store
    // before clear. shrink_to_fit then asks the string to give up its buffer.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
  }
  text.clear();
  text.shrink_to_fit();
}
}  // namespace

SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) {
  // A moved-from string is left in an unspecified state, so it is wiped to be sure no bytes stay
  // behind.
  other.Wipe();
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  // Self-assignment is skipped, because wiping first would erase the very text being assigned.
  if (this != &other) {
    Wipe();
    text_ = std::move(other.text_);
    other.Wipe();
  }
  return *this;
}

void SecretText::Wipe() { WipeBytes(text_); }

bool UiService::ShowHelp(HWND owner, const std::string& file, UINT command, DWORD context) {
  struct stat status {};
  // A name that is not a regular file counts as missing and gets its own message.
  if (file.empty() || stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    MessageBox(owner, "Cannot find the help file " + file + ".", AppName(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // OpenHelpFile returns 0 when the viewer started; any errno code leads to the second box.
  if (OpenHelpFile(file, command, context) == 0) return true;
  MessageBox(owner, "The help file " + file + " could not be opened.", AppName(), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

int UiService::OpenHelpFile(const std::string& file, UINT, DWORD) { return OpenWithDesktop(file); }

// Off the service's own thread the wait runs in one piece. On that thread it is cut into slices
// that end at the next paint or at the deadline. With a 120 ms limit, slices last about 50, 50 and
// 20 ms, with a paint before each.
bool UiService::AwaitLink(DWORD timeout_ms, const std::function<bool(DWORD)>& wait) {
  if (!OnOwnThread()) return wait(timeout_ms);
  const bool limited = timeout_ms != INFINITE;
  const std::uint64_t end = TickCount() + (limited ? timeout_ms : 0);
  for (;;) {
    std::uint64_t now = TickCount();
    // The now < last_paint_ms_ test covers a clock that went back, where the difference would
    // underflow; it forces a paint instead.
    if (now < last_paint_ms_ || now - last_paint_ms_ >= kPaintIntervalMs) {
      PaintWindows();
      last_paint_ms_ = now = TickCount();
    }
    // Here last_paint_ms_ <= now and now - last_paint_ms_ < kPaintIntervalMs, so the slice lies in
    // (0, 50].
    std::uint64_t slice = last_paint_ms_ + kPaintIntervalMs - now;
    // Past the deadline the slice is 0, so wait still gets one polling call before the check
    // below.
    if (limited) slice = std::min(slice, end > now ? end - now : 0);
    if (WaitSlice(wait, static_cast<DWORD>(slice))) return true;
    // Without a limit this test never fires, so an INFINITE wait returns only true.
    if (limited && TickCount() >= end) return false;
  }
}

UiService& Ui() { return *g_ui.load(); }

// The previous service is not deleted, since its caller owns it.
void SetUi(UiService* service) { g_ui = service ? service : &g_console_ui; }

int CautiousAnswer(UINT type) {
  // MB_TYPEMASK strips the icon and other flags, so only the button set chooses the answer. MB_OK
  // and any unknown set give IDOK.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

namespace {
class ConsoleStatusBox : public StatusBox {
 public:
  void SetTitleText(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void SetProgressText(const std::string& text) override {
    std::fprintf(stderr, "  %s\n", text.c_str());
  }
};
}  // namespace

int ConsoleUi::MessageBox(HWND, const std::string& text, const std::string& caption, UINT type) {
  std::fprintf(stderr, "[%s] %s\n", caption.empty() ? AppName().c_str() : caption.c_str(),
               text.c_str());
  return CautiousAnswer(type);
}

void ConsoleUi::Beep(DWORD, DWORD) { std::fputc('\a', stderr); }

std::unique_ptr<StatusBox> ConsoleUi::OpenStatusBox(HWND) {
  return std::make_unique<ConsoleStatusBox>();
}

bool ConsoleUi::PromptPassword(HWND, std::size_t max_length, SecretText& entered) {
  // Without a terminal on standard input there is no one to ask, so the prompt counts as
  // cancelled.
  if (!isatty(STDIN_FILENO)) return false;
  char* text = getpass("Enter password: ");
  if (!text) return false;
  // strnlen caps the copy at max_length bytes, and the buffer getpass returned is zeroed
  // afterwards.
  std::string value(text, strnlen(text, max_length));
  std::memset(text, 0, std::strlen(text));
  entered = SecretText(std::move(value));
  return true;
}

void ConsoleUi::ExitProcess(int code) {
  std::fflush(nullptr);
  // _Exit skips atexit handlers and static destructors, so the fflush above is what keeps buffered
  // output.
  std::_Exit(code);
}

void ConsoleUi::Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::uint64_t ConsoleUi::TickCount() {
  using namespace std::chrono;
  // The steady clock is unaffected by changes to the system time.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t ConsoleUi::Now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vrel

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return vrel::Ui().MessageBox(owner, text ? text : "", caption ? caption : "", type);
}

void Beep(DWORD frequency, DWORD duration_ms) { vrel::Ui().Beep(frequency, duration_ms); }

BOOL WinHelp(HWND owner, const char* file, UINT command, std::uintptr_t data) {
  // HELP_QUIT succeeds without reaching the service.
  if (command == HELP_QUIT) return TRUE;
  std::string path = file ? file : "";
  // When there is no '>', find gives npos and the whole name is kept.
  path = path.substr(0, path.find('>'));
  return vrel::Ui().ShowHelp(owner, path, command, static_cast<DWORD>(data)) ? TRUE : FALSE;
}

void Sleep(DWORD ms) { vrel::Ui().Sleep(ms); }

// The value is cut to 32 bits, so it wraps after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(vrel::Ui().TickCount()); }

void ExitProcess(UINT code) {
  vrel::Ui().ExitProcess(static_cast<int>(code));
  std::abort();  // a service's ExitProcess does not return
}
