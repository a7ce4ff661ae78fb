// A hostile controller on the serial line: the input is what comes down the line after a
// CLI line goes out, played to the port's burst reader as the line's bytes, with gaps that
// end a burst where the input says so; the bursts are then joined into the reply as a
// command's reply is. The input's byte 0xFE escapes the next one: 0 is a gap, 1 a read
// that found nothing, 2 an aborted read, 3 a failed one; any other stands for itself.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/SerialPort.h"
#include "platform/win/SystemError.h"
#include "tests/support/fuzz/FuzzUi.h"

namespace {

class PlayedLine : public vrel::ByteLine {
 public:
  PlayedLine(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

  ReadResult ReadByte(BYTE& byte, DWORD, DWORD& error) override {
    if (at_ == end_) return ReadResult::kStopped;
    byte = *at_++;
    if (byte != kEscape || at_ == end_) return ReadResult::kByte;
    byte = *at_++;
    switch (byte) {
      case 0: return ReadResult::kTimeout;
      case 1: return ReadResult::kNoByte;
      case 2: error = vrel::syserr::ERROR_OPERATION_ABORTED; return ReadResult::kError;
      case 3: error = vrel::syserr::ERROR_GEN_FAILURE; return ReadResult::kError;
      default: return ReadResult::kByte;
    }
  }
  DWORD ClearError() override { return 0; }
  // The stop signal comes once the input has been played.
  bool WaitForStop(DWORD) override { return at_ == end_; }

 private:
  static constexpr BYTE kEscape = 0xFE;
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  for (LinkVariant variant : {LinkVariant::kManager, LinkVariant::kTerminal}) {
    CSerialPort port(variant);
    PlayedLine line(bytes, size);
    port.ReadBursts(line);
    CSerialPort::ReplyEnd end = CSerialPort::ReplyEnd::kComplete;
    std::unique_ptr<CString> reply(port.CollectReply(0, 0, 64 * 1024, 60 * 1000, end));
  }
  return 0;
}
