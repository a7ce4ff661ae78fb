// A hostile controller on the serial line: the input is what comes down the line after a
// CLI line goes out, written to the far side of a pseudo-terminal; the channel cuts it into
// bursts and joins them into the reply. The waits are short, so each input takes about the
// reader's start and one burst gap.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "link/CommChannel.h"
#include "tests/support/fuzz/FuzzUi.h"

namespace {

struct Terminal {
  int master = -1;
  std::string device;
};

// The pseudo-terminal of the run: raw, so that every byte reaches the line as it is.
const Terminal& Line() {
  static const Terminal terminal = [] {
    Terminal made;
    made.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (made.master < 0 || grantpt(made.master) != 0 || unlockpt(made.master) != 0) std::abort();
    made.device = ptsname(made.master);
    termios settings{};
    tcgetattr(made.master, &settings);
    cfmakeraw(&settings);
    tcsetattr(made.master, TCSANOW, &settings);
    fcntl(made.master, F_SETFL, O_NONBLOCK);
    return made;
  }();
  return terminal;
}

void Drain(int fd) {
  char sink[4096];
  while (read(fd, sink, sizeof sink) > 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  vrel::test::FuzzUi::Install();
  CCommChannel::SetSerialReplyWaitsMs(400, 50, 64 * 1024);
  const Terminal& line = Line();
  CCommChannel channel(CCommChannel::kSerial);
  if (channel.OpenSerial(line.device.c_str(), 115200, 0, 8, 0, 1) != 1) return 0;
  // XON and XOFF are the line's own flow control: they never reach the reply.
  std::string text(reinterpret_cast<const char*>(bytes), size);
  std::erase_if(text, [](char c) { return c == 0x11 || c == 0x13; });
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(line.master, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  std::unique_ptr<CString> reply(channel.SendCommand("sho this\r"));
  channel.Close();
  Drain(line.master);
  return 0;
}
