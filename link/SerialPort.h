// A serial line to a controller's maintenance port, read by a worker thread in bursts.
#pragma once

#include <atomic>
#include <thread>

#include "link/LinkVariant.h"
#include "link/Queue.h"
#include "platform/afx/CString.h"
#include "platform/win/SerialLine.h"
#include "platform/win/WinTypes.h"

class CSerialPort {
 public:
  // The terminal's port keeps no receiving flag: a wait that ends without a burst ends the
  // reply even while a burst is arriving.
  explicit CSerialPort(LinkVariant variant = LinkVariant::kManager);
  ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  void SetParameters(const char* port_name, int baud_rate, BYTE parity, BYTE data_bits,
                     BYTE stop_bits);
  // 0 or a system error code. An open port returns 0 at once.
  int Open();
  void Close();
  bool IsOpen() const { return m_Line.IsOpen(); }
  // 0 or a system error code; does not wait for the write to complete.
  int Write(const char* text);
  // One burst as a new string, or null when the wait of that many seconds ended without one.
  CString* ReadReply(int seconds);
  // The same with the wait in milliseconds; while a burst is arriving the wait starts again,
  // but the call returns after longest_ms at the most.
  CString* ReadReplyWithin(DWORD milliseconds, DWORD longest_ms = kNoLongestWait);
  static constexpr DWORD kNoLongestWait = 0xFFFFFFFF;
  // True once a NUL byte has come since the port was opened (a burst's text ends at one).
  bool NulReceived() const { return m_NulReceived != 0; }
  // Stores the byte at the position; 1.
  static int StoreByte(BYTE byte, char* buffer, int position);

  // Gathers the line's bytes into bursts until it stops or fails for good: a burst ends
  // after kBurstGapMs without a byte or when it fills the buffer. The reader thread runs it
  // on the port's line.
  void ReadBursts(vrel::ByteLine& line);

  // How the bursts of a reply ended.
  enum class ReplyEnd { kComplete, kTimedOut, kNulReceived, kOversized };
  // The bursts of one reply joined: the first within first_ms, each further one within
  // next_ms. A reply longer than limit characters is read to its end; it, a reply still
  // arriving after longest_ms, and one in which a NUL byte came, are empty.
  CString* CollectReply(DWORD first_ms, DWORD next_ms, int limit, long long longest_ms, ReplyEnd& end);

  // A burst ends after this long without a byte; the reader also waits this long at start.
  static constexpr DWORD kBurstGapMs = 250;
  // Room of the burst buffer, its terminating zero included.
  static constexpr int kBurstBufferSize = 100000;

 private:
  void ReaderThread();
  void QueueBurst(char* buffer, int& length);
  // False when the stop signal came during the wait after an error.
  bool RecoverFromReadError(vrel::ByteLine& line, DWORD error);

  LinkVariant m_Variant;
  std::atomic<int> m_Receiving{0};
  std::atomic<int> m_NulReceived{0};
  vrel::SerialLine m_Line;
  CQueue m_Queue;
  std::thread m_Reader;
  CString m_PortName = "COM1";
  int m_BaudRate = 9600;
  BYTE m_DataBits = 8;
  BYTE m_Parity = 0;
  BYTE m_StopBits = 0;
};
