// Placeholder until the serial transport lands: every open fails.
#include "SerialPort.h"

CSerialPort::CSerialPort() = default;
CSerialPort::~CSerialPort() = default;
void CSerialPort::SetParameters(const char*, int, BYTE, BYTE, BYTE) {}
int CSerialPort::Open() { return 2; }
void CSerialPort::Close() {}
int CSerialPort::Write(const char*) { return 6; }
CString* CSerialPort::ReadReply(int) { return nullptr; }
