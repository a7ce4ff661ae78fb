// Any bytes as the registry file: the applet's values are read from it, one is written back
// into it, and its quoted texts are read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win/AtomicFile.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* kAppletKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85";

const std::string& StorePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/vrel-registry-fuzz-XXXXXX";
    const char* made = mkdtemp(folder);
    return std::string(made ? made : "/tmp") + "/registry.reg";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  if (vrel::ReplaceFileContents(StorePath(), text) != 0) return 0;
  vrel::Registry registry(StorePath());
  registry.QueryDword(kAppletKey, "AutoRefreshRate");
  registry.QueryString(kAppletKey, "VrelmontV85");
  registry.StringValues(kAppletKey);
  registry.SetDword(kAppletKey, "AutoRefreshRate", 300);
  registry.QueryDword(kAppletKey, "AutoRefreshRate");
  vrel::UnquoteRegistryText(text);
  return 0;
}
