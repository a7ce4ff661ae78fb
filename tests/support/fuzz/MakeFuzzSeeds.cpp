// Writes the seed corpora of the fuzz targets into the folder given, one folder a kind:
// the simulator's replies, a saved configuration file, the agent's and the SCSI target's
// answers, definition files, a registry file, command lines and console calls, each in the
// form its target reads.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "applet/physical/DefinitionFile.h"
#include "model/ConfigFile.h"
#include "model/SubsystemData.h"
#include "sim/controller/SimController.h"
#include "sim/controller/SimParse.h"
#include "sim/scsi/ScsiTarget.h"
#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/ScsiExchange.h"

namespace {

namespace fs = std::filesystem;
using vrel::sim::SimController;

class SeedFolder {
 public:
  SeedFolder(const fs::path& root, const char* kind) : folder_(root / kind) { fs::create_directories(folder_); }
  void Add(const std::string& bytes) {
    std::ofstream(folder_ / ("seed" + std::to_string(count_++)), std::ios::binary) << bytes;
  }

 private:
  fs::path folder_;
  int count_ = 0;
};

// The show commands in the order of the parsers' selector.
const char* const kShowCommands[] = {"sho this",       "sho other",      "show release_version",
                                     "sho connection full", "sho device full", "sho stor full",
                                     "sho unit full",  "show remote full", "show association full"};

void ParserSeeds(const fs::path& root) {
  SeedFolder seeds(root, "parsers");
  for (const vrel::sim::SimSubsystem& subsystem : {vrel::sim::DefaultSubsystem(), vrel::sim::LargeSubsystem()}) {
    SimController controller(subsystem);
    for (int kind = 0; kind < 9; ++kind) {
      // The kind parses first, the unit parser second, for a family 80 controller.
      const char selector = static_cast<char>(0x80 | (6 << 4) | kind);
      seeds.Add(selector + controller.Execute("", kShowCommands[kind]));
    }
  }
}

void ConfigFileSeeds(const fs::path& root) {
  SeedFolder seeds(root, "configfile");
  SimController controller;
  CSubsystemData data;
  vrel::sim::ParseSimulatedReplies(controller, data);
  CConfigFileWriter writer;
  WriteConfigFile(writer, *data.GetRecord());
  seeds.Add(writer.Text());
}

void CapacitySeeds(const fs::path& root) {
  SeedFolder seeds(root, "capacity");
  for (const char* blocks : {"35546000", "4000000000000", "-5", "12abc", "0.5"}) seeds.Add(blocks);
}

void AgentSeeds(const fs::path& root) {
  SeedFolder seeds(root, "agent");
  const std::string end = "<EoM>\n";
  SimController controller;
  const std::string this_reply = controller.Execute("", "sho this") + end;
  for (char level : {'1', '2'}) {
    seeds.Add(std::string(1, static_cast<char>(level - '1')) + "GENERAL: 2 7" + end + "Login accepted at level " +
              level + end + this_reply);
  }
  seeds.Add(std::string(1, '\x01') + "GENERAL: 2 7" + end + "Login failed at level 2" + end + "Unauthorized client" + end);
  seeds.Add("\x02vrelsim host agent on Linux" + end);
  seeds.Add("\x03" "2 ,SIM1,VrelmontV85,VREL,ready ,SIM2,VrelmontV85,VREL,ready " + end);
  seeds.Add("\x04" "00000000000" + end);
  seeds.Add("\x05" + controller.Execute("", "sho unit full") + end);
  seeds.Add("\x06" "Locks Not Needed" + end + end);
}

// The simulated SCSI target's answers to the requests of the SCSI target's run, as its script.
class RecordingTarget : public vrel::ScsiPassThrough {
 public:
  explicit RecordingTarget(vrel::ScsiPassThrough& target) : target_(target) {}
  std::vector<std::string> DeviceNames() override { return target_.DeviceNames(); }
  vrel::ScsiHandle Open(const std::string& device, DWORD& error) override { return target_.Open(device, error); }
  DWORD Close(vrel::ScsiHandle handle) override { return target_.Close(handle); }
  DWORD GetAddress(vrel::ScsiHandle handle, vrel::ScsiAddress& address) override {
    return target_.GetAddress(handle, address);
  }
  DWORD GetUnits(vrel::ScsiHandle handle, std::vector<vrel::ScsiUnitData>& units) override {
    return target_.GetUnits(handle, units);
  }
  DWORD Execute(vrel::ScsiHandle handle, vrel::ScsiRequest& request) override {
    const DWORD error = target_.Execute(handle, request);
    std::string data;
    char answer = 3;
    if (error == 0 && request.status == 0) {
      answer = 0;
      if (request.direction == vrel::ScsiDirection::kIn && request.data) {
        data.assign(reinterpret_cast<const char*>(request.data), request.data_length);
      }
    } else if (error == 0 && request.status == 2) {
      answer = 1;
      data.assign(reinterpret_cast<const char*>(request.sense), 18);
    } else if (error == 0) {
      answer = 2;
    }
    script_ += answer;
    script_ += static_cast<char>(data.size() & 0xFF);
    script_ += static_cast<char>(data.size() >> 8);
    script_ += data;
    return error;
  }
  const std::string& Script() const { return script_; }

 private:
  vrel::ScsiPassThrough& target_;
  std::string script_;
};

void ScsiSeeds(const fs::path& root) {
  SeedFolder seeds(root, "scsi");
  for (bool lock_page : {true, false}) {
    SimController controller;
    vrel::sim::ScsiTarget target(controller);
    target.AddUnit(0, {1, 0, 1, 0}, vrel::sim::ScsiTarget::ControllerInquiry());
    target.AddPort(1);
    target.SetLockPagePresent(lock_page);
    target.SetAnswerParts(100, 1);
    RecordingTarget recording(target);
    vrel::SetScsiBackend(&recording);
    vrel::test::RunScsiExchange();
    vrel::SetScsiBackend(nullptr);
    seeds.Add(recording.Script());
  }
}

void SerialSeeds(const fs::path& root) {
  SeedFolder seeds(root, "serial");
  SimController controller;
  for (const char* command : {"sho this", "sho unit full"}) {
    seeds.Add(std::string(command) + "\r\n" + controller.Execute("", command));
  }
}

void DefinitionSeeds(const fs::path& root) {
  SeedFolder seeds(root, "definition");
  seeds.Add(vrel::physical::EncodeDefinition(vrel::physical::DefaultCabinet()));
  seeds.Add(vrel::physical::EncodeDefinition(vrel::physical::DefaultGrid()));
}

void RegistrySeeds(const fs::path& root) {
  SeedFolder seeds(root, "registry");
  seeds.Add("Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85]\r\n"
            "\"AutoRefreshRate\"=dword:0000012c\r\n"
            "\"VrelmontV85\"=\"VrelmontV85\"\r\n"
            "@=\"a \\\"quoted\\\" text\"\r\n");
}

void CommandLineSeeds(const fs::path& root) {
  SeedFolder seeds(root, "commandline");
  for (const char* line : {"-n host1 SUB1", "-s PhysicalDrive1", "-Embedding", "FILES x -n a b", "-s"}) seeds.Add(line);
}

std::string Number(std::int32_t value) {
  std::string bytes(1, '\0');
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

std::string Text(const std::string& text) { return std::string(1, '\x01') + static_cast<char>(text.size()) + text; }

void AutomationSeeds(const fs::path& root) {
  SeedFolder seeds(root, "automation");
  seeds.Add(Number(2) + Text("127.0.0.1") + Text("SUB1") + Text("Subsystem SUB1") +
            Text("Physical.def,Grid.def") + Text("9600") + Number(0) + Number(0) + Number(0) + Number(1));
  seeds.Add(Text("10000002000"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  vrel::test::FuzzUi::Install();
  const fs::path root(argv[1]);
  ParserSeeds(root);
  ConfigFileSeeds(root);
  CapacitySeeds(root);
  AgentSeeds(root);
  ScsiSeeds(root);
  SerialSeeds(root);
  DefinitionSeeds(root);
  RegistrySeeds(root);
  CommandLineSeeds(root);
  AutomationSeeds(root);
  return 0;
}
