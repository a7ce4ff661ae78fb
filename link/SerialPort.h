// A serial line to a controller's maintenance port, read by a worker thread in bursts.
#pragma once

#include "afx/CString.h"
#include "win/WinTypes.h"

class CSerialPort {
 public:
  CSerialPort();
  ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  void SetParameters(const char* port_name, int baud_rate, BYTE parity, BYTE data_bits,
                     BYTE stop_bits);
  // 0 or a system error code.
  int Open();
  void Close();
  // 0 or a system error code; does not wait for the write to complete.
  int Write(const char* text);
  // One burst as a new string, or null when the wait of that many seconds ended without one.
  CString* ReadReply(int seconds);
};
