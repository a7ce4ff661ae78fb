/*
 * Drives a serial port through termios for a ByteLine reader: Open maps a port name to a device
 * and opens it non-blocking and exclusive, Configure puts it in raw mode at a chosen speed and
 * frame, and Write and ReadByte move bytes with poll waits. An eventfd made in the constructor is
 * the stop signal: RaiseStop sets it, ClearStop resets it, and ReadByte and WaitForStop return
 * early while it is set. System errors come back as Win32 codes through syserr::FromErrno.
 */
#include "platform/win/SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/win/SystemError.h"

namespace vrel {

namespace {

// Longest wait for room in the driver's output buffer, counted anew for each wait inside Write.
constexpr int kWriteWaitMs = 2000;

// At most three digits, so std::stoi in DevicePath cannot overflow; "COM1234" is refused.
bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Refuses paths that climb out of /dev, such as "/dev/../etc/x" or "/dev/tty/..".
bool HasParentStep(const std::string& path) {
  return path.find("/../") != std::string::npos || path.ends_with("/..");
}

// B0 marks a rate with no constant here; Configure refuses it.
speed_t SpeedOf(int baud_rate) {
  switch (baud_rate) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
  }
}

// Clears size, parity and stop bits first so earlier settings do not linger; false for a value
// outside the documented ranges, leaving tio partly changed but not yet applied.
bool SetFrame(termios& tio, const SerialSettings& settings) {
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  switch (settings.data_bits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return false;
  }
  switch (settings.parity) {
    case 0: break;
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    // Mark parity is stick parity with the odd bit set; space parity is the same without it.
    case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: return false;
  }
  switch (settings.stop_bits) {
    case 0: break;
    case 2: tio.c_cflag |= CSTOPB; break;
    default: return false;
  }
  return true;
}

DWORD LastError() { return syserr::FromErrno(errno); }

}  // namespace

SerialLine::SerialLine() : stop_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// Releases the port before the stop signal's descriptor.
SerialLine::~SerialLine() {
  Close();
  if (stop_fd_ >= 0) ::close(stop_fd_);
}

std::string SerialLine::DevicePath(const std::string& port_name) {
  if (port_name.size() > 3 && (port_name[0] == 'C' || port_name[0] == 'c') &&
      (port_name[1] == 'O' || port_name[1] == 'o') && (port_name[2] == 'M' || port_name[2] == 'm')) {
    const std::string number = port_name.substr(3);
    if (!AllDigits(number)) return {};
    const int n = std::stoi(number);
    // "COM3" gives /dev/ttyS2; "COM0" gives an empty path.
    return n >= 1 ? "/dev/ttyS" + std::to_string(n - 1) : std::string();
  }
  if (port_name.starts_with("/dev/") && !HasParentStep(port_name)) return port_name;
  return {};
}

DWORD SerialLine::Open(const std::string& port_name) {
  if (IsOpen()) return syserr::ERROR_ACCESS_DENIED;
  const std::string path = DevicePath(port_name);
  if (path.empty()) return syserr::ERROR_FILE_NOT_FOUND;
  // O_NONBLOCK keeps the open from waiting on modem lines and makes reads and writes return at
  // once; O_NOCTTY keeps the port from becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return LastError();
  if (!isatty(fd)) {
    ::close(fd);
    return syserr::ERROR_INVALID_FUNCTION;
  }
  // TIOCEXCL makes later opens of the same terminal fail with EBUSY while this descriptor holds
  // it.
  if (ioctl(fd, TIOCEXCL) != 0) {
    const DWORD error = LastError();
    ::close(fd);
    return error;
  }
  fd_ = fd;
  return 0;
}

DWORD SerialLine::Configure(const SerialSettings& settings) {
  if (!IsOpen()) return syserr::ERROR_INVALID_HANDLE;
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) return LastError();
  const speed_t speed = SpeedOf(settings.baud_rate);
  // Settings are checked before anything reaches the device, so a refused setting leaves the line
  // as it was.
  if (speed == B0 || !SetFrame(tio, settings)) return syserr::ERROR_INVALID_PARAMETER;
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY | IXON | IXOFF);
  if (settings.xon_xoff) tio.c_iflag |= IXON | IXOFF;
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // CLOCAL ignores the modem control lines; CREAD enables the receiver.
  tio.c_cflag |= CREAD | CLOCAL;
  // With VMIN and VTIME at zero a read returns whatever is buffered, possibly nothing; ReadByte
  // does its waiting in poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) {
    return syserr::ERROR_INVALID_PARAMETER;
  }
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) return LastError();
  return 0;
}

void SerialLine::Close() {
  if (!IsOpen()) return;
  // Lifts exclusive mode before closing so the next open is not refused.
  ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
}

DWORD SerialLine::Write(const char* text, std::size_t length) {
  if (!IsOpen()) return syserr::ERROR_INVALID_HANDLE;
  std::size_t sent = 0;
  while (sent < length) {
    const ssize_t n = ::write(fd_, text + sent, length - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    // A signal interrupted the write; try again at once.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return LastError();
    // EAGAIN or a zero-byte write: wait until the driver takes more.
    pollfd out{fd_, POLLOUT, 0};
    const int ready = ::poll(&out, 1, kWriteWaitMs);
    if (ready == 0) return syserr::ERROR_SEM_TIMEOUT;
    if (ready < 0 && errno != EINTR) return LastError();
  }
  return 0;
}

SerialLine::ReadResult SerialLine::ReadByte(BYTE& byte, DWORD timeout_ms, DWORD& error) {
  error = 0;
  if (!IsOpen()) {
    error = syserr::ERROR_INVALID_HANDLE;
    return ReadResult::kError;
  }
  pollfd fds[2] = {{stop_fd_, POLLIN, 0}, {fd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, static_cast<int>(timeout_ms));
  if (ready == 0) return ReadResult::kTimeout;
  if (ready < 0) {
    // kNoByte lets the caller loop back into a fresh wait.
    if (errno == EINTR) return ReadResult::kNoByte;
    error = LastError();
    return ReadResult::kError;
  }
  // The stop signal is checked first, so it wins when both descriptors are ready.
  if (fds[0].revents != 0) return ReadResult::kStopped;
  const ssize_t n = ::read(fd_, &byte, 1);
  if (n == 1) return ReadResult::kByte;
  if (n == 0 && (fds[1].revents & (POLLHUP | POLLERR)) != 0) {
    error = syserr::ERROR_DEVICE_NOT_CONNECTED;  // the line hung up
    return ReadResult::kError;
  }
  if (n == 0 || errno == EAGAIN || errno == EINTR) return ReadResult::kNoByte;
  error = LastError();
  return ReadResult::kError;
}

DWORD SerialLine::ClearError() {
  if (!IsOpen()) return syserr::ERROR_INVALID_HANDLE;
  termios tio{};
  // Only asks the driver for the line's attributes: 0 while the descriptor still answers, its
  // error code otherwise.
  return tcgetattr(fd_, &tio) == 0 ? 0 : LastError();
}

void SerialLine::RaiseStop() {
  const std::uint64_t one = 1;
  // Adds one to the eventfd counter; the descriptor stays readable until ClearStop reads it.
  if (::write(stop_fd_, &one, sizeof one) < 0) {
    // The counter only fails to take a value when it is already raised.
  }
}

void SerialLine::ClearStop() {
  std::uint64_t value = 0;
  // Reading an eventfd made without EFD_SEMAPHORE resets its counter to zero; the read fails with
  // EAGAIN when the counter is already zero.
  if (::read(stop_fd_, &value, sizeof value) < 0) {
    // Nothing was raised.
  }
}

bool SerialLine::WaitForStop(DWORD timeout_ms) {
  // Polls without reading, so the signal stays raised for later waits.
  pollfd stop{stop_fd_, POLLIN, 0};
  while (true) {
    // After an interruption the wait starts over with the full timeout.
    const int ready = ::poll(&stop, 1, static_cast<int>(timeout_ms));
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

}  // namespace vrel
