// What a configuration file can make Load send. Any bytes are restored twice through the
// program's command, on a connection to the simulated agent whose controller records every
// line that reaches it and accepts it: as the file itself, and as a whole saved
// configuration whose values are the lines of the bytes. An input of even length is loaded
// with "Load configuration only", one of odd length with the virtual disks initialized.
// Every line must be one line within the line bound, hold no control character and no '|'
// (the agent message then holds nothing after its three fields), and a file that the reader
// refuses must send none. A fault ends the run with the line that shows it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/ConfigFileCommands.h"
#include "link/CliLine.h"
#include "model/ConfigFile.h"
#include "tests/commands/FakeConfigFrame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/agent/AgentEnvironment.h"
#include "tests/support/fuzz/FuzzUi.h"
#include "tests/support/fuzz/SmallConfiguration.h"

namespace {

constexpr const char* kSubsystem = "SUB1";

// The controller: it keeps the lines it is sent and accepts each.
class RecordingController : public vrel::sim::CliEndpoint {
 public:
  std::vector<std::string> Subsystems() const override { return {kSubsystem}; }
  std::string Execute(const std::string& subsystem, const std::string& line) override {
    const std::lock_guard<std::mutex> hold(lock_);
    lines_.emplace_back(subsystem, line);
    return "\r\nVRC80> ";
  }
  std::vector<std::pair<std::string, std::string>> Take() {
    const std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex lock_;
  std::vector<std::pair<std::string, std::string>> lines_;
};

// Boxes answered at once; the modify password (the agent's is empty) given whenever asked.
// It is the service in force while it lives.
class RestoreUi : public vrel::test::FuzzUi {
 public:
  RestoreUi() { vrel::SetUi(this); }
  ~RestoreUi() override { vrel::SetUi(nullptr); }
  RestoreUi(const RestoreUi&) = delete;
  RestoreUi& operator=(const RestoreUi&) = delete;

  bool PromptPassword(HWND, std::size_t, vrel::SecretText& entered) override {
    entered = vrel::SecretText("");
    return true;
  }
};

// The small saved configuration with its values taken from the lines of the bytes, while
// there are any, in the order of VisitSmallConfigurationValues. The writer keeps its counts
// true.
std::string ShapedFile(std::string_view bytes) {
  CSubsystemRecord model;
  vrel::test::FillSmallConfiguration(model);
  bool more = !bytes.empty();
  vrel::test::VisitSmallConfigurationValues(model, [&bytes, &more](CString& value) {
    if (!more) return;
    const std::size_t end = bytes.find('\n');
    value = CString(std::string(bytes.substr(0, end)));
    more = end != std::string_view::npos;
    if (more) bytes.remove_prefix(end + 1);
  });
  CConfigFileWriter writer;
  WriteConfigFile(writer, model);
  return writer.Text();
}

// What is wrong with a line that reached the controller; null when nothing is.
const char* LineFault(const std::string& subsystem, const std::string& line) {
  if (subsystem != kSubsystem) return "the subsystem field of the agent message changed";
  if (line.size() > static_cast<std::size_t>(kMaxCliLineLength)) return "the line is longer than the bound";
  for (const char c : line) {
    if (c == '\r' || c == '\n') return "the line holds a line end";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the line holds a control character";
    if (c == '|') return "the line holds a '|', a field of its own in the agent message";
  }
  return nullptr;
}

// The file taken whole by the reader, as Load takes it: its first line names the controller
// count and the reader finds all it counts.
bool IsTakenWhole(std::string_view bytes) {
  CConfigFileText text;
  text.Load(bytes);
  CSubsystemRecord read;
  return text.FirstLine().Find("_Controller_Num") >= 0 && ReadConfigFile(read, text) == 1;
}

[[noreturn]] void Fail(const char* fault, const std::string& line) {
  std::fprintf(stderr, "%s: \"%s\"\n", fault, line.c_str());
  std::abort();
}

// The controller behind the agent, a connection logged in to it and the main frame whose
// Load restores the file.
struct Bench {
  Bench() {
    if (!connection) std::abort();
    frame.chosen = folder.File("restored.cfg");
  }

  // Load of the file through the frame, and the check of what it sent.
  void Restore(const std::string& file, int load_only) {
    std::ofstream(frame.chosen, std::ios::binary | std::ios::trunc) << file;
    const bool whole = IsTakenWhole(file);
    frame.connection = connection.get();
    frame.load_only_answer = load_only;
    RestoreConfiguration(frame);
    // The agent forgets what it received, so that each run frees what it took.
    environment.Agent().TakeReceived();
    for (const auto& [subsystem, line] : controller.Take()) {
      if (!whole) Fail("a file that the reader refuses sent a line", line);
      if (const char* fault = LineFault(subsystem, line)) Fail(fault, line);
    }
  }

  RestoreUi ui;
  RecordingController controller;
  vrel::test::AgentEnvironment environment{controller};
  std::unique_ptr<CConnectionManager> connection = environment.Connect(kSubsystem);
  vrel::test::TempFolder folder;
  vrel::test::FakeConfigFrame frame;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Bench bench;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int load_only = size % 2 == 0 ? 1 : 0;
  bench.Restore(std::string(bytes), load_only);
  bench.Restore(ShapedFile(bytes), load_only);
  return 0;
}
