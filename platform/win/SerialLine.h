// A serial line over termios: "COMn" is /dev/ttyS(n-1), a path under /dev/ is taken as it
// stands. Errors are Win32 codes. Reads take one byte with a time-out and can be woken by
// a stop signal from another thread.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

namespace vrel {

struct SerialSettings {
  int baud_rate = 9600;
  BYTE parity = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
  BYTE data_bits = 8;  // 5 to 8
  BYTE stop_bits = 0;  // 0 one, 2 two (1, one and a half, is not available)
  bool xon_xoff = true;
};

// What a reader needs of a line: one byte at a time with a time-out, the stop signal and
// the clearing of an error.
class ByteLine {
 public:
  enum class ReadResult { kByte, kNoByte, kTimeout, kStopped, kError };

  virtual ~ByteLine() = default;
  // Waits up to timeout_ms for one byte, or until the stop signal; error holds the code of
  // kError.
  virtual ReadResult ReadByte(BYTE& byte, DWORD timeout_ms, DWORD& error) = 0;
  // Clears the line's error state; 0 or a Win32 code.
  virtual DWORD ClearError() = 0;
  // True when the stop signal was raised within timeout_ms.
  virtual bool WaitForStop(DWORD timeout_ms) = 0;
};

class SerialLine : public ByteLine {
 public:
  SerialLine();
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // The device path of a port name, empty when the name is neither form.
  static std::string DevicePath(const std::string& port_name);

  // 0 or a Win32 code. The line is opened exclusively.
  DWORD Open(const std::string& port_name);
  // 0 or a Win32 code (ERROR_INVALID_PARAMETER for settings termios cannot express).
  DWORD Configure(const SerialSettings& settings);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // Hands the text to the driver; 0 or a Win32 code.
  DWORD Write(const char* text, std::size_t length);
  ReadResult ReadByte(BYTE& byte, DWORD timeout_ms, DWORD& error) override;
  DWORD ClearError() override;

  // The stop signal stays raised until cleared; it wakes ReadByte and WaitForStop.
  void RaiseStop();
  void ClearStop();
  bool WaitForStop(DWORD timeout_ms) override;

 private:
  int fd_ = -1;
  int stop_fd_ = -1;
};

}  // namespace vrel
