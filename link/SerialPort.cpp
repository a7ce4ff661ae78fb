/*
 * Owns a serial line and a reader thread that splits incoming bytes into bursts at each silence of
 * kBurstGapMs and queues them, and lets the caller wait on those bursts as replies. Open
 * configures the line, empties the queue and starts the thread; Close raises the line's stop,
 * joins the thread and closes the line. The thread shares the queue and two flags with the caller:
 * m_Receiving marks a burst in progress, and m_NulReceived is set by a NUL byte and cleared by
 * Open.
 */
#include "link/SerialPort.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

#include "link/ReplyDeadline.h"
#include "platform/win/SystemError.h"
#include "platform/win/UiService.h"

namespace {
// After a read error other than an aborted operation, the reader pauses this long, or less if stop
// is raised, before reading again.
constexpr DWORD kErrorRetryMs = 5000;
}

CSerialPort::CSerialPort(LinkVariant variant) : m_Variant(variant) {}

CSerialPort::~CSerialPort() { Close(); }

void CSerialPort::SetParameters(const char* port_name, int baud_rate, BYTE parity,
                                BYTE data_bits, BYTE stop_bits) {
  m_PortName = port_name;
  m_BaudRate = baud_rate;
  m_Parity = parity;
  m_DataBits = data_bits;
  m_StopBits = stop_bits;
}

int CSerialPort::Open() {
  if (IsOpen()) return 0;
  DWORD error = m_Line.Open(m_PortName.Str());
  if (error != 0) return static_cast<int>(error);
  vrel::SerialSettings settings;
  settings.baud_rate = m_BaudRate;
  settings.parity = m_Parity;
  settings.data_bits = m_DataBits;
  settings.stop_bits = m_StopBits;
  error = m_Line.Configure(settings);
  if (error != 0) {
    m_Line.Close();
    return static_cast<int>(error);
  }
  // Bursts of an earlier command must not prefix the next reply.
  m_Queue.RemoveAll();
  m_Receiving = 0;
  m_NulReceived = 0;
  m_Reader = std::thread(&CSerialPort::ReaderThread, this);
  return 0;
}

void CSerialPort::Close() {
  if (!IsOpen()) return;
  // Stop is raised before the join because the reader only returns on stop or on an error it
  // cannot recover from.
  m_Line.RaiseStop();
  if (m_Reader.joinable()) m_Reader.join();
  m_Line.ClearStop();
  m_Line.Close();
  m_Receiving = 0;
}

int CSerialPort::Write(const char* text) {
  return static_cast<int>(m_Line.Write(text ? text : "", text ? std::strlen(text) : 0));
}

CString* CSerialPort::ReadReply(int seconds) {
  // Zero or negative seconds give a wait of 0 ms.
  return ReadReplyWithin(seconds > 0 ? static_cast<DWORD>(seconds) * 1000 : 0);
}

CString* CSerialPort::ReadReplyWithin(DWORD milliseconds, DWORD longest_ms) {
  const CReplyDeadline deadline(longest_ms);
  while (true) {
    // Each wait is cut to what is left of longest_ms.
    const DWORD wait = std::min<DWORD>(milliseconds, static_cast<DWORD>(deadline.LeftMs()));
    std::unique_ptr<CMessageEntry> entry;
    vrel::Ui().AwaitLink(wait, [&](DWORD slice_ms) {
      entry.reset(m_Queue.GetEntry(slice_ms));
      return entry != nullptr;
    });
    if (entry) return new CString(entry->m_Text);
    // Only the manager waits on while a burst is still arriving, since that burst will be queued
    // at the next gap; the deadline bounds this.
    if (m_Variant == LinkVariant::kTerminal || m_Receiving == 0 || deadline.Passed()) {
      // A burst queued between the wait's end and the reader clearing its flag.
      entry.reset(m_Queue.GetEntry(0));
      return entry ? new CString(entry->m_Text) : nullptr;
    }
  }
}

CString* CSerialPort::CollectReply(DWORD first_ms, DWORD next_ms, int limit, long long longest_ms,
                                   ReplyEnd& end) {
  auto* reply = new CString();
  // The waits do not end while a burst is arriving, so a trickle is bounded as a whole.
  const CReplyDeadline deadline(longest_ms);
  DWORD wait = first_ms;
  long long received = 0;
  for (;;) {
    std::unique_ptr<CString> burst(ReadReplyWithin(wait, static_cast<DWORD>(deadline.LeftMs())));
    if (!burst) break;
    received += burst->GetLength();
    // Bytes past limit are counted but not kept; e.g. limit 100 with bursts of 60 and 50 keeps 60,
    // counts 110 and ends kOversized.
    if (received <= limit) *reply += *burst;
    wait = next_ms;
  }
  // Oversized comes first, then timed out, then a NUL seen, else complete; every outcome but
  // complete returns an empty string.
  end = received > limit       ? ReplyEnd::kOversized
        : deadline.Passed()    ? ReplyEnd::kTimedOut
        : NulReceived()        ? ReplyEnd::kNulReceived
                               : ReplyEnd::kComplete;
  if (end != ReplyEnd::kComplete) reply->Empty();
  return reply;
}

int CSerialPort::StoreByte(BYTE byte, char* buffer, int position) {
  buffer[position] = static_cast<char>(byte);
  return 1;
}

void CSerialPort::QueueBurst(char* buffer, int& length) {
  m_Queue.AddEntry(new CMessageEntry(CString(buffer, length)));
  length = 0;
  buffer[0] = 0;
  m_Receiving = 0;
}

// An aborted read goes on only if clearing the line's error succeeds; any other error goes on
// after a 5 s pause unless stop is raised meanwhile.
bool CSerialPort::RecoverFromReadError(vrel::ByteLine& line, DWORD error) {
  std::cout << "Error = " << error << std::endl;
  if (error == vrel::syserr::ERROR_OPERATION_ABORTED) return line.ClearError() == 0;
  return !line.WaitForStop(kErrorRetryMs);
}

void CSerialPort::ReaderThread() {
  // The thread first lets one burst gap pass, and ends at once if stop is raised within it.
  if (m_Line.WaitForStop(kBurstGapMs)) return;
  ReadBursts(m_Line);
}

void CSerialPort::ReadBursts(vrel::ByteLine& line) {
  auto buffer = std::make_unique_for_overwrite<char[]>(kBurstBufferSize);
  int length = 0;
  buffer[0] = 0;
  m_Receiving = 0;
  while (true) {
    BYTE byte = 0;
    DWORD error = 0;
    switch (line.ReadByte(byte, kBurstGapMs, error)) {
      case vrel::SerialLine::ReadResult::kByte:
        if (byte == 0) m_NulReceived = 1;
        length += StoreByte(byte, buffer.get(), length);
        // The buffer is kept NUL-terminated, which holds back one byte of kBurstBufferSize.
        buffer[length] = 0;
        m_Receiving = 1;
        // A burst that fills the buffer is handed on whole; the next byte starts another.
        if (length == kBurstBufferSize - 1) QueueBurst(buffer.get(), length);
        break;
      case vrel::SerialLine::ReadResult::kTimeout:
        // A gap after stored bytes closes the burst; a gap with nothing stored does nothing.
        if (length > 0) QueueBurst(buffer.get(), length);
        break;
      case vrel::SerialLine::ReadResult::kNoByte:
        break;
      case vrel::SerialLine::ReadResult::kStopped:
        m_Receiving = 0;
        return;
      case vrel::SerialLine::ReadResult::kError:
        if (!RecoverFromReadError(line, error)) {
          m_Receiving = 0;
          return;
        }
        break;
    }
  }
}
