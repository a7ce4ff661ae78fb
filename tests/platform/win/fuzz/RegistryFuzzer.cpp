// Any bytes as the registry file: the applet's values and those the version report reads
// (texts, dwords, hex:, hex(2) and hex(7) data, keys that exist) are read from it, one is
// written back into it and read again, and its quoted texts are read. The store lies in
// memory (a tmpfs folder) so that its replace costs no disk write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win/AtomicFile.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* kAppletKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85";
constexpr const char* kDeviceKey =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\VLMZDRAX\\Parameters\\Device";

const std::string& StorePath() {
  static const std::string path = [] {
    char folder[] = "/dev/shm/vrel-registry-fuzz-XXXXXX";
    char fallback[] = "/tmp/vrel-registry-fuzz-XXXXXX";
    const char* made = mkdtemp(folder);
    if (!made) made = mkdtemp(fallback);
    if (!made) std::abort();
    return std::string(made) + "/registry.reg";
  }();
  return path;
}

void ReadReportValues(const vrel::Registry& registry) {
  for (const char* name : {"DriverParameter", "Items", "Path", "Blob", "Start"}) registry.QueryValue(kDeviceKey, name);
  registry.KeyExists("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\Vrs_Service");
  registry.KeyExists("HKEY_LOCAL_MACHINE\\software\\WOW6432Node");
  registry.Problem();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  if (vrel::ReplaceFileContents(StorePath(), text) != 0) return 0;
  vrel::Registry registry(StorePath());
  registry.QueryDword(kAppletKey, "AutoRefreshRate");
  registry.QueryString(kAppletKey, "VrelmontV85");
  registry.StringValues(kAppletKey);
  ReadReportValues(registry);
  registry.SetDword(kAppletKey, "AutoRefreshRate", 300);
  registry.QueryDword(kAppletKey, "AutoRefreshRate");
  ReadReportValues(registry);
  vrel::UnquoteRegistryText(text);
  return 0;
}
