// Reads arbitrary bytes as a configuration file into a model that already holds records,
// then writes the model and reads it again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CConfigFileText file;
  file.Load(std::string_view(reinterpret_cast<const char*>(data), size));
  CSubsystemRecord model;
  model.host_connections.push_back(std::make_unique<CHostConnectionRecord>());
  ReadConfigFile(model, file);
  CConfigFileWriter writer;
  WriteConfigFile(writer, model);
  CConfigFileText again;
  again.Load(writer.Text());
  CSubsystemRecord reread;
  ReadConfigFile(reread, again);
  return 0;
}
