/*
 * Runs a simulated serial console on a pseudo-terminal, served by one thread. Start opens the
 * master side nonblocking, keeps the slave side open, creates an eventfd and launches Serve. Serve
 * polls the eventfd and the master and passes each byte read to HandleByte, which echoes it and,
 * on a carriage return, records the line and answers it through the CLI endpoint. Setters,
 * StartStream, HangUp and the destructor run on other threads: they store values under lock_ or in
 * atomics, and most call Wake so that a poll in Serve or Pause returns early. Replies and streamed
 * text go out through Send, which paces them by line rate, and then Write.
 */
#include "sim/serial/SerialEndpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace vrel::sim {

namespace {

constexpr char kXon = 0x11;
constexpr char kXoff = 0x13;
// With nothing streaming, Serve's poll returns at least this often, so flags set without Wake are
// still seen within about a second.
constexpr int kIdlePollMs = 1000;
// How long Write waits for the host to make room before it drops the rest of the text.
constexpr int kWriteWaitMs = 2000;
// HangUp sleeps at most this many 1 ms steps while waiting for the server thread to close the
// master.
constexpr int kHangUpWaitMs = 2000;

// Raw mode turns off the terminal's own echo and line editing; if the attributes cannot be read,
// the terminal is left as it is.
void MakeRaw(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

SerialEndpoint::SerialEndpoint(CliEndpoint& cli) : cli_(cli) {
  const std::vector<std::string> names = cli_.Subsystems();
  if (!names.empty()) subsystem_ = names.front();
}

SerialEndpoint::~SerialEndpoint() {
  // Set before Wake so that the woken Serve loop, or a Pause in progress, sees it and returns
  // before the join.
  stopping_ = true;
  Wake();
  if (server_.joinable()) server_.join();
  CloseFd(master_fd_);
  CloseFd(slave_fd_);
  CloseFd(wake_fd_);
}

bool SerialEndpoint::Start() {
  // A second call while the thread runs changes nothing and reports success.
  if (server_.joinable()) return true;
  master_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_fd_ < 0) return false;
  char name[128] = {};
  if (grantpt(master_fd_) != 0 || unlockpt(master_fd_) != 0 ||
      ptsname_r(master_fd_, name, sizeof name) != 0) {
    CloseFd(master_fd_);
    return false;
  }
  device_path_ = name;
  // Held open so that the terminal lives between the host's opens, and raw so that the
  // terminal itself echoes nothing.
  slave_fd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_fd_ >= 0) MakeRaw(slave_fd_);
  // Nonblocking, so that ReadInput takes only what is there and Write can wait with poll instead
  // of blocking the server thread.
  fcntl(master_fd_, F_SETFL, fcntl(master_fd_, F_GETFL) | O_NONBLOCK);
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (slave_fd_ < 0 || wake_fd_ < 0) {
    CloseFd(master_fd_);
    CloseFd(slave_fd_);
    CloseFd(wake_fd_);
    return false;
  }
  server_ = std::thread(&SerialEndpoint::Serve, this);
  return true;
}

void SerialEndpoint::SetBursts(int parts, int pause_ms) {
  std::lock_guard<std::mutex> hold(lock_);
  // Clamped so that Answer never divides by zero: at least one part, and no negative pause.
  parts_ = parts < 1 ? 1 : parts;
  pause_ms_ = pause_ms < 0 ? 0 : pause_ms;
}

void SerialEndpoint::SetLineRate(int bits_per_second) {
  std::lock_guard<std::mutex> hold(lock_);
  line_rate_ = bits_per_second < 0 ? 0 : bits_per_second;
}

void SerialEndpoint::SetSilent(bool silent) { silent_ = silent; }

void SerialEndpoint::StartStream(const std::string& text, int pause_ms) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stream_text_ = text;
    // At least 1 ms apart, so the stream cannot spin the server thread with a zero poll timeout.
    stream_pause_ms_ = pause_ms < 1 ? 1 : pause_ms;
  }
  streaming_ = true;
  Wake();
}

void SerialEndpoint::StopStream() { streaming_ = false; }

void SerialEndpoint::HangUp() {
  hang_up_ = true;
  Wake();
  // Returns at once when no server thread runs, since nothing would close the master then.
  for (int waited = 0; waited < kHangUpWaitMs && !hung_up_ && server_.joinable(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string SerialEndpoint::Received() const {
  std::lock_guard<std::mutex> hold(lock_);
  return received_;
}

std::vector<std::string> SerialEndpoint::Lines() const {
  std::lock_guard<std::mutex> hold(lock_);
  return lines_;
}

void SerialEndpoint::Wake() {
  const std::uint64_t one = 1;
  if (wake_fd_ >= 0 && ::write(wake_fd_, &one, sizeof one) < 0) {
    // Already raised.
  }
}

bool SerialEndpoint::TakeWake() {
  std::uint64_t value = 0;
  // The eventfd is not in semaphore mode, so one read clears every pending Wake together; false
  // when none was pending.
  return ::read(wake_fd_, &value, sizeof value) > 0;
}

void SerialEndpoint::Serve() {
  auto next_stream = std::chrono::steady_clock::now();
  while (!stopping_) {
    // While streaming, poll waits only until the next stream write is due, or not at all once it
    // is overdue.
    int timeout = kIdlePollMs;
    if (streaming_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          next_stream - std::chrono::steady_clock::now());
      timeout = left.count() < 0 ? 0 : static_cast<int>(left.count());
    }
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {master_fd_, POLLIN, 0}};
    // After a hang-up the master is closed, and only the wake eventfd is polled.
    const int ready = ::poll(fds, master_fd_ >= 0 ? 2 : 1, timeout);
    // Any poll failure other than an interrupt ends the thread.
    if (ready < 0 && errno != EINTR) return;
    if (fds[0].revents != 0) TakeWake();
    // The master is closed here, on the server thread, so no read or write on it can run at the
    // same time; the loop keeps going until stopping so that the destructor can still join.
    if (hang_up_ && master_fd_ >= 0) {
      CloseFd(master_fd_);
      hung_up_ = true;
      continue;
    }
    if (master_fd_ >= 0 && (fds[1].revents & POLLIN) != 0) ReadInput();
    if (streaming_ && std::chrono::steady_clock::now() >= next_stream) {
      std::string text;
      int pause = 0;
      {
        std::lock_guard<std::mutex> hold(lock_);
        text = stream_text_;
        pause = stream_pause_ms_;
      }
      Send(text);
      // The due time counts from the end of each send, so pause is the gap between writes, not
      // their period.
      next_stream = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause);
    }
  }
}

void SerialEndpoint::ReadInput() {
  char chunk[256];
  const ssize_t n = ::read(master_fd_, chunk, sizeof chunk);
  for (ssize_t i = 0; i < n; ++i) HandleByte(chunk[i]);
}

void SerialEndpoint::HandleByte(char c) {
  // Flow-control bytes are neither recorded nor echoed.
  if (c == kXon || c == kXoff) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    received_ += c;
  }
  if (silent_) return;
  if (c != '\r') {
    // A line feed is echoed but kept out of the line; only a carriage return ends it. Example: the
    // bytes a, LF, b, CR record the line "ab" and echo a, LF, b, CR, LF.
    if (c != '\n') pending_line_ += c;
    Send(std::string(1, c));
    return;
  }
  Send("\r\n");
  // pending_line_ is touched only on the server thread, so it needs no lock.
  const std::string line = pending_line_;
  pending_line_.clear();
  {
    std::lock_guard<std::mutex> hold(lock_);
    lines_.push_back(line);
  }
  Answer(line);
}

void SerialEndpoint::Answer(const std::string& line) {
  // Runs on the server thread, so no further input is read until the whole reply, pauses included,
  // has been written.
  const std::string reply = cli_.Execute(subsystem_, line);
  int parts = 1;
  int pause = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    parts = parts_;
    pause = pause_ms_;
  }
  // The part size rounds up, so there are at most parts parts: a 10-byte reply in 3 parts goes out
  // as 4, 4 and 2 bytes, and an empty reply writes nothing.
  const std::size_t size = (reply.size() + static_cast<std::size_t>(parts) - 1) /
                           static_cast<std::size_t>(parts);
  for (std::size_t at = 0; at < reply.size(); at += size) {
    // The pause comes only between parts; a stop or hang-up during it drops the rest of the reply.
    if (at > 0 && !Pause(pause)) return;
    Send(reply.substr(at, size));
  }
}

bool SerialEndpoint::Pause(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // A Wake during the pause is consumed and the wait resumes for the time left, unless it came
  // from a stop or hang-up.
  while (!stopping_ && !hang_up_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    pollfd wake{wake_fd_, POLLIN, 0};
    if (::poll(&wake, 1, static_cast<int>(left.count())) > 0) TakeWake();
  }
  return false;
}

void SerialEndpoint::Send(const std::string& text) {
  int rate = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    rate = line_rate_;
  }
  if (rate == 0) return Write(text);
  // Slices short enough that the gaps between them stay far below a burst gap.
  constexpr std::size_t kSlice = 16;
  // Ten bits a byte: at 9600 bits per second a 16-byte slice takes 16*10*1,000,000/9600 = 16666
  // microseconds.
  const auto slice_time = std::chrono::microseconds(kSlice * 10 * 1'000'000 / static_cast<unsigned>(rate));
  auto due = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < text.size() && !stopping_ && !hang_up_; at += kSlice) {
    Write(text.substr(at, kSlice));
    // Due times accumulate from the start, so time spent in Write is absorbed rather than added to
    // each gap.
    due += slice_time;
    std::this_thread::sleep_until(due);
  }
}

void SerialEndpoint::Write(const std::string& text) {
  std::size_t sent = 0;
  while (master_fd_ >= 0 && sent < text.size()) {
    const ssize_t n = ::write(master_fd_, text.data() + sent, text.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    // EAGAIN means the terminal's buffer is full; any other error abandons the text.
    if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    pollfd out{master_fd_, POLLOUT, 0};
    // The host is not reading: what does not fit is dropped.
    if (::poll(&out, 1, kWriteWaitMs) <= 0) return;
  }
}

}  // namespace vrel::sim
