// Writes the seed corpora of the fuzz targets into the folder given, one folder a kind:
// the simulator's replies, a saved configuration file, the agent's and the SCSI target's
// answers, definition files, a registry file, command lines and console calls, each in the
// form its target reads.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "applet/physical/DefinitionFile.h"
#include "codeload/LoadStart.h"
#include "codeload/ScsiCodeLoad.h"
#include "link/ConnectionManager.h"
#include "model/ConfigFile.h"
#include "model/SubsystemData.h"
#include "platform/win/ScsiWire.h"
#include "platform/win/Utf16.h"
#include "sim/controller/SimController.h"
#include "sim/controller/SimParse.h"
#include "sim/scsi/ScsiTarget.h"
#include "terminal/connection/SubsystemConnection.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/ScsiExchange.h"
#include "tests/support/fuzz/SmallConfiguration.h"

namespace {

namespace fs = std::filesystem;
using vrel::sim::SimController;

// Each kind gets its own subfolder under the root, created with any missing parents; its seeds are
// named seed0, seed1 and on in the order added, and a file already there under the same name is
// overwritten.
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

// Makes 18 seeds, nine show replies from each of two simulated subsystems, each one selector byte
// followed by the reply text. For kind 3 the byte is 0x80 | 0x60 | 3 = 0xE3, so the selectors run
// from 0xE0 to 0xE8, and kShowCommands must keep the same order as the selectors.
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

// Parses the default simulator's replies into a subsystem record and writes that record out, so
// the seed is exactly the text the configuration writer produces for the simulator.
std::string SimulatorConfigFile() {
  SimController controller;
  CSubsystemData data;
  vrel::sim::ParseSimulatedReplies(controller, data);
  CConfigFileWriter writer;
  WriteConfigFile(writer, *data.GetRecord());
  return writer.Text();
}

void ConfigFileSeeds(const fs::path& root) { SeedFolder(root, "configfile").Add(SimulatorConfigFile()); }

// The restore target reads its input as a file and as the values of the small configuration:
// the simulator's file, the small one, and the small one's values.
void RestoreSeeds(const fs::path& root) {
  SeedFolder seeds(root, "restore");
  seeds.Add(SimulatorConfigFile());
  CSubsystemRecord small;
  vrel::test::FillSmallConfiguration(small);
  CConfigFileWriter writer;
  WriteConfigFile(writer, small);
  seeds.Add(writer.Text());
  std::string values;
  // Each value goes on its own line, in the order VisitSmallConfigurationValues walks the record,
  // units first.
  vrel::test::VisitSmallConfigurationValues(small, [&values](CString& value) { values += value.Str() + "\n"; });
  seeds.Add(values);
}

void CapacitySeeds(const fs::path& root) {
  SeedFolder seeds(root, "capacity");
  // Block counts as text: an ordinary one, one beyond 32 bits, a negative, one with trailing
  // letters and a fraction.
  for (const char* blocks : {"35546000", "4000000000000", "-5", "12abc", "0.5"}) seeds.Add(blocks);
}

// Each seed is a leading byte from 0 to 6, then agent messages that each end with the end marker
// and a newline.
void AgentSeeds(const fs::path& root) {
  SeedFolder seeds(root, "agent");
  const std::string end = "<EoM>\n";
  SimController controller;
  const std::string this_reply = controller.Execute("", "sho this") + end;
  // level - '1' turns '1' into byte 0 and '2' into byte 1; the accepted login is followed by the
  // controller's reply to sho this.
  for (char level : {'1', '2'}) {
    seeds.Add(std::string(1, static_cast<char>(level - '1')) + "GENERAL: 2 7" + end + "Login accepted at level " +
              level + end + this_reply);
  }
  seeds.Add(std::string(1, '\x01') + "GENERAL: 2 7" + end + "Login failed at level 2" + end + "Unauthorized client" + end);
  seeds.Add("\x02vrelsim host agent on Linux" + end);
  // The literal is split after \x03 because a hex escape takes every hex digit that follows, so
  // \x032 would be read as a single character; the same holds for \x04 before the zeros.
  seeds.Add("\x03" "2 ,SIM1,VrelmontV85,VREL,ready ,SIM2,VrelmontV85,VREL,ready " + end);
  seeds.Add("\x04" "00000000000" + end);
  seeds.Add("\x05" + controller.Execute("", "sho unit full") + end);
  // Ends with an empty message, that is, two end markers in a row.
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
  // Appends one record per request in the form ScriptedScsi reads: an answer byte, the data length
  // as a low then a high byte, then the data. A good status gives answer 0, with the read data
  // only for kIn requests; status 2 gives 1 with the 18 sense bytes; any other status gives 2 with
  // no data; a failing call gives 3. The target's error is passed back unchanged, so the run goes
  // as it would without recording.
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
    // For 600 bytes of data the pair is 0x58, 0x02.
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

// Two seeds, one with the lock page present and one without. Each is recorded by running the same
// exchange the SCSI fuzz target drives, so the records line up with its requests.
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
    // The backend is reset before recording and target leave scope at the end of the iteration, so
    // no pointer to them stays installed.
    vrel::SetScsiBackend(nullptr);
    seeds.Add(recording.Script());
  }
}

// A code load input: the mode byte, the file with its length, then the answers.
std::string LoadInput(int mode, const std::string& file, const std::string& answers) {
  // The file length goes as a low then a high byte, so the 3000-byte image writes 0xB8, 0x0B.
  return std::string(1, static_cast<char>(mode)) + static_cast<char>(file.size() & 0xFF) +
         static_cast<char>(file.size() >> 8) + file + answers;
}

// The simulated controller's answers to a SCSI load of the file, recorded as a script.
std::string RecordScsiLoad(const std::string& folder, const std::string& file, bool patch) {
  // Records the target's answers to a whole SCSI code load: the controllers are read, the file is
  // written under folder, and CScsiCodeLoad loads it as software or, with patch, as a patch.
  SimController controller;
  controller.Config().dual = false;
  vrel::sim::ScsiTarget target(controller);
  target.AddUnit(1, {2, 0, 1, 0}, vrel::sim::ScsiTarget::ControllerInquiry());
  RecordingTarget recording(target);
  vrel::SetScsiBackend(&recording);
  {
    // The connection, file and log end inside this block, while the recording backend is still
    // installed, so what they do as they are destroyed still reaches the recording backend.
    CConnectionManager connection(CConnectionManager::kScsi, "PhysicalDrive1", "");
    ReadLoadControllers(connection, "Update Controller Software");
    const std::string path = folder + "/load.img";
    std::ofstream(path, std::ios::binary) << file;
    CFile software;
    software.Open(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CCodeLoadLog log;
    CScsiCodeLoad(connection, log).ScsiCodeLoad(path.c_str(), software, patch);
  }
  vrel::SetScsiBackend(nullptr);
  return recording.Script();
}

// Modes 0 and 1 pair the 3000-byte image and the patch text with recorded SCSI answers; modes 2
// and 7 pair the same files with scripted text answers. The files go to codeload-files under root,
// and that folder is removed at the end, leaving only the seeds.
void CodeLoadSeeds(const fs::path& root) {
  SeedFolder seeds(root, "codeload");
  const fs::path folder = root / "codeload-files";
  fs::create_directories(folder);
  std::string image;
  while (image.size() < 3000) image += static_cast<char>(image.size() % 251);
  seeds.Add(LoadInput(0, image, RecordScsiLoad(folder, image, false)));
  // The patch mixes CR LF and LF line endings and closes with END.
  const std::string patch = "PATCH 21 0100 A0B1\r\nPATCH 21 0104 0000\nEND\n";
  seeds.Add(LoadInput(1, patch, RecordScsiLoad(folder, patch, true)));
  const std::string end = "<EoM>\n";
  // One end marker here has no newline after it, so two messages run together.
  const std::string answers = "GENERAL: 2 7" + end + "Login accepted at level 2" + end +
                              "Begin file transfer<EoM>" + "File received, Success" + end +
                              "Shutting down first dual redundant controller" + end + "Success" + end;
  seeds.Add(LoadInput(2, image, answers));
  seeds.Add(LoadInput(7, patch, answers));
  fs::remove_all(folder);
}

// The first seed is a 0 byte and then the SCSI script of one show command and a data acquisition.
// The second starts with byte 1 and holds agent text: a level 1 login, then six replies from the
// same simulated controller, with sho this twice.
void TerminalSeeds(const fs::path& root) {
  SeedFolder seeds(root, "terminal");
  SimController controller;
  vrel::sim::ScsiTarget target(controller);
  target.AddUnit(1, {2, 0, 1, 0}, vrel::sim::ScsiTarget::ControllerInquiry());
  RecordingTarget recording(target);
  vrel::SetScsiBackend(&recording);
  {
    CSubsystemConnection connection(CSubsystemConnection::kScsi, "PhysicalDrive1", "");
    std::unique_ptr<CString> reply(connection.ExecuteCommand("show this_controller"));
    connection.AcquireData();
  }
  vrel::SetScsiBackend(nullptr);
  seeds.Add(std::string(1, '\0') + recording.Script());
  const std::string end = "<EoM>\n";
  std::string agent = "\x01GENERAL: 2 7" + end + "Login accepted at level 1" + end;
  for (const char* command : {"sho this", "sho this", "sho other", "sho device full", "sho stor full", "sho unit full"}) {
    agent += controller.Execute("", command) + end;
  }
  seeds.Add(agent);
}

// The answers of a SCSI target on the local socket, each a framed record of the script.
void ScsiSocketSeeds(const fs::path& root) {
  SeedFolder seeds(root, "scsisocket");
  using vrel::scsiwire::FrameWriter;
  // Seven bodies, each opening with a zero: two names; the 64-bit value 1; the four fields 1, 0,
  // 1, 0; one entry of three fields and a flag; status 0 with the INQUIRY bytes and an empty
  // second buffer; status 2 with an empty first buffer and the sense; and the zero alone.
  std::vector<FrameWriter> answers(7);
  answers[0].U32(0);
  answers[0].U32(2);
  answers[0].Text("PhysicalDrive1");
  answers[0].Text("Scsi1:");
  answers[1].U32(0);
  answers[1].I64(1);
  answers[2].U32(0);
  for (int field : {1, 0, 1, 0}) answers[2].I32(field);
  answers[3].U32(0);
  answers[3].U32(1);
  for (int field : {0, 1, 0}) answers[3].I32(field);
  answers[3].U8(1);
  const std::string inquiry = vrel::sim::ScsiTarget::ControllerInquiry();
  answers[4].U32(0);
  answers[4].U8(0);
  answers[4].Bytes(reinterpret_cast<const BYTE*>(inquiry.data()), inquiry.size());
  answers[4].Bytes(nullptr, 0);
  const BYTE sense[18] = {0x70, 0, 0x02, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x04, 0x01};
  answers[5].U32(0);
  answers[5].U8(2);
  answers[5].Bytes(nullptr, 0);
  answers[5].Bytes(sense, sizeof sense);
  answers[6].U32(0);
  std::string script;
  // Each body is wrapped as a record with answer 0, two length bytes low first, then the body, the
  // same form RecordingTarget writes.
  for (const FrameWriter& answer : answers) {
    script += '\0';
    script += static_cast<char>(answer.Body().size() & 0xFF);
    script += static_cast<char>(answer.Body().size() >> 8);
    script.append(answer.Body().begin(), answer.Body().end());
  }
  seeds.Add(script);
}

void SerialSeeds(const fs::path& root) {
  SeedFolder seeds(root, "serial");
  SimController controller;
  // A gap (0xFE 0) ends each burst; the unit reply comes in two bursts.
  const std::string gap("\xFE\0", 2);
  const std::string this_reply = controller.Execute("", "sho this");
  seeds.Add("sho this\r\n" + this_reply + gap);
  const std::string units = controller.Execute("", "sho unit full");
  // Each seed begins with the command line and CR LF. The split is at half the size rounded down,
  // so a 1001-byte reply goes as 500 and then 501 bytes, each followed by a gap.
  seeds.Add("sho unit full\r\n" + units.substr(0, units.size() / 2) + gap + units.substr(units.size() / 2) + gap);
}

// Two seeds: the encoded default cabinet and the encoded default grid.
void DefinitionSeeds(const fs::path& root) {
  SeedFolder seeds(root, "definition");
  seeds.Add(vrel::physical::EncodeDefinition(vrel::physical::DefaultCabinet()));
  seeds.Add(vrel::physical::EncodeDefinition(vrel::physical::DefaultGrid()));
}

// Four seeds: the applet export plain and in UTF-16 LE after the FF FE mark, and the report export
// in UTF-16 LE and in UTF-8 after the EF BB BF mark. The report has a backslash continuation
// inside hex(7) data, hex(2), plain hex and keys with no values; the applet export has escaped
// quotes in its default value.
void RegistrySeeds(const fs::path& root) {
  SeedFolder seeds(root, "registry");
  const std::string applet = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85]\r\n"
                             "\"AutoRefreshRate\"=dword:0000012c\r\n"
                             "\"VrelmontV85\"=\"VrelmontV85\"\r\n"
                             "@=\"a \\\"quoted\\\" text\"\r\n";
  seeds.Add(applet);
  // A Windows export of the values the version report reads, in UTF-16 with its mark.
  const std::string report =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\VLMZDRAX\\Parameters\\Device]\r\n"
      "\"DriverParameter\"=\"QueueDepth=15;Topology=2;LinkTimeOut=500\"\r\n"
      "\"Start\"=dword:00000102\r\n"
      "\"Items\"=hex(7):41,00,00,00,42,00,\\\r\n  00,00,00,00\r\n"
      "\"Path\"=hex(2):25,00,53,00,00,00\r\n"
      "\"Blob\"=hex:01,ff\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\Vrs_Service]\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Classes]\r\n";
  seeds.Add("\xFF\xFE" + vrel::EncodeUtf16Le(vrel::ToUtf16(report)));
  seeds.Add("\xFF\xFE" + vrel::EncodeUtf16Le(vrel::ToUtf16(applet)));
  seeds.Add("\xEF\xBB\xBF" + report);
}

// The INF has a whole-line and a trailing comment, a quoted value, a backslash continuation and
// doubled quotes inside a quoted string; it goes in plain and in UTF-16 LE with its mark.
void InfSeeds(const fs::path& root) {
  SeedFolder seeds(root, "inf");
  const std::string inf = "; the adapter's driver\r\n[Version]\r\nSignature = \"$Windows NT$\"\r\n"
                          "CatalogFile = \"VLMZDRAX.CAT\" ; its catalog\r\nLayoutFile=layout.inf\r\n\r\n"
                          "[VREXDISK_Inst]\r\nAddReg = first.AddReg, \\\r\n   second.AddReg, \"say \"\"hi\"\"\"\r\n";
  seeds.Add(inf);
  seeds.Add("\xFF\xFE" + vrel::EncodeUtf16Le(vrel::ToUtf16(inf)));
}

// Four replies of the simulated controller, then a Management_access_disabled line, and a warning
// line whose end marker has no newline after it.
void CliReplySeeds(const fs::path& root) {
  SeedFolder seeds(root, "clireply");
  SimController controller;
  for (const char* command : {"sho connection full", "sho stor full", "sho unit full", "add unit D1 DISK10000"}) {
    seeds.Add(controller.Execute("", command));
  }
  seeds.Add("Management_access_disabled\r\n");
  seeds.Add("WARNING lost\r\n<EoM>");
}

void CommandLineSeeds(const fs::path& root) {
  SeedFolder seeds(root, "commandline");
  // The last line is -s with nothing after it.
  for (const char* line : {"-n host1 SUB1", "-s PhysicalDrive1", "-Embedding", "FILES x -n a b", "-s"}) seeds.Add(line);
}

// A number field is tag byte 0 and then the four bytes, low first, so Number(2) is 00 02 00 00 00.
std::string Number(std::int32_t value) {
  std::string bytes(1, '\0');
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// A text field is tag byte 1, one length byte, then the text, so Text("SUB1") is 01 04 followed by
// SUB1.
std::string Text(const std::string& text) { return std::string(1, '\x01') + static_cast<char>(text.size()) + text; }

// The first seed is a number, five texts and four numbers; the second is a single text.
void AutomationSeeds(const fs::path& root) {
  SeedFolder seeds(root, "automation");
  seeds.Add(Number(2) + Text("127.0.0.1") + Text("SUB1") + Text("Subsystem SUB1") +
            Text("Physical.def,Grid.def") + Text("9600") + Number(0) + Number(0) + Number(0) + Number(1));
  seeds.Add(Text("10000002000"));
}

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly one argument, the root folder; otherwise it prints a usage line and exits with
  // 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  // Installed first, so any box raised while seeds are recorded is answered at once and sleeps
  // take no time.
  vrel::test::FuzzUi::Install();
  // The connections that record the seeds take named mutexes.
  const vrel::test::OwnRuntimeFolder runtime;
  const fs::path root(argv[1]);
  ParserSeeds(root);
  ConfigFileSeeds(root);
  RestoreSeeds(root);
  CapacitySeeds(root);
  AgentSeeds(root);
  ScsiSeeds(root);
  SerialSeeds(root);
  DefinitionSeeds(root);
  RegistrySeeds(root);
  InfSeeds(root);
  CliReplySeeds(root);
  CodeLoadSeeds(root);
  TerminalSeeds(root);
  ScsiSocketSeeds(root);
  CommandLineSeeds(root);
  AutomationSeeds(root);
  return 0;
}
