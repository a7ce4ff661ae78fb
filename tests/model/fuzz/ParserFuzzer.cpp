// Feeds any text to one of the reply parsers, chosen by the first byte; a second parse of
// another kind runs over the model the first one left.
#include <cstddef>
#include <cstdint>

#include "model/SubsystemData.h"
#include "platform/win/UiService.h"

namespace {

// Answers every box at once.
class SilentUi : public vrel::ConsoleUi {
 public:
  int MessageBox(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
};

void Parse(CSubsystemData& data, int which, const CString& reply) {
  switch (which % 9) {
    case 0: data.ParseController(reply, "this"); break;
    case 1: data.ParseController(reply, "other"); break;
    case 2: data.ParseReleaseVersion(reply); break;
    case 3: data.ParseHostConnections(reply); break;
    case 4: data.ParseDevices(reply); break;
    case 5: data.ParseStoragesets(reply); break;
    case 6: data.ParseUnits(reply); break;
    case 7: data.ParseRemoteCopySets(reply); break;
    default: data.ParseAssociations(reply); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static SilentUi ui;
  vrel::SetUi(&ui);
  if (size < 1) return 0;
  const CString reply(reinterpret_cast<const char*>(bytes + 1), static_cast<int>(size - 1));
  CSubsystemData data;
  // A controller reply that makes THIS an "80" family controller lets the unit parser run.
  if (bytes[0] & 0x80) {
    data.ParseController("Controller:\nVRC80 VS1 Software V1, Hardware E1\n", "this");
  }
  Parse(data, bytes[0] & 0x0f, reply);
  Parse(data, (bytes[0] >> 4) & 0x07, reply);
  return 0;
}
