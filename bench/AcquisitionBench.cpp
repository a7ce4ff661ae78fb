// A full acquisition through the connection: over loopback TCP to the simulated agent (its
// mandated pauses counted, not slept), and over a pseudo-terminal paced at 9600 baud.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "link/ConnectionManager.h"
#include "sim/agent/AgentServer.h"
#include "sim/controller/SimController.h"
#include "sim/serial/SerialEndpoint.h"
#include "platform/win/UiService.h"

namespace {

// The console service, but sleeps are added up instead of slept.
class PauseCountingUi : public vrel::ConsoleUi {
 public:
  // Installs itself as the global UI for its whole lifetime and removes itself on destruction, so
  // it must outlive the connection's use of it.
  PauseCountingUi() { vrel::SetUi(this); }
  ~PauseCountingUi() override { vrel::SetUi(nullptr); }
  std::unique_ptr<vrel::StatusBox> OpenStatusBox(HWND) override { return std::make_unique<SilentBox>(); }
  // Adds up the requested pause instead of sleeping, so the agent's pauses are reported without
  // being waited out.
  void Sleep(DWORD ms) override { paused_ms += ms; }

  std::uint64_t paused_ms = 0;

 private:
  struct SilentBox : vrel::StatusBox {
    void SetTitleText(const std::string&) override {}
    void SetProgressText(const std::string&) override {}
  };
};

// Counts the bytes of the lines and replies that pass.
class CountingEndpoint : public vrel::sim::CliEndpoint {
 public:
  explicit CountingEndpoint(vrel::sim::CliEndpoint& inner) : inner_(inner) {}
  std::vector<std::string> Subsystems() const override { return inner_.Subsystems(); }
  // Forwards each command and counts the characters of both the line and its reply.
  std::string Execute(const std::string& subsystem, const std::string& line) override {
    std::string reply = inner_.Execute(subsystem, line);
    bytes += line.size() + reply.size();
    ++commands;
    return reply;
  }

  std::atomic<std::uint64_t> bytes{0};
  std::atomic<int> commands{0};

 private:
  vrel::sim::CliEndpoint& inner_;
};

void BM_AgentAcquisitionOfLargeSubsystem(benchmark::State& state) {
  PauseCountingUi ui;
  vrel::sim::SimController controller(vrel::sim::LargeSubsystem());
  CountingEndpoint counting(controller);
  vrel::sim::AgentServer agent(counting);
  if (!agent.Start()) return state.SkipWithError("agent did not start");
  // Points the connection at the loopback agent's port, overwriting any value already set.
  setenv("KETAGENT_PORT", std::to_string(agent.Port()).c_str(), 1);
  CConnectionManager connection(CConnectionManager::kAgent, "127.0.0.1", controller.Config().name.c_str());
  // Login has to succeed before the timed passes start.
  if (connection.ValidatePassword("", 1) != 1) return state.SkipWithError("login failed");
  std::uint64_t paused = 0, bytes = 0;
  for (auto _ : state) {
    // Reset for each pass; the totals are averaged over the iterations below.
    ui.paused_ms = 0;
    counting.bytes = 0;
    if (!connection.Rescan()) return state.SkipWithError("pass failed");
    paused += ui.paused_ms;
    bytes += counting.bytes;
  }
  const auto passes = static_cast<double>(state.iterations());
  state.counters["mandated_pause_ms"] = static_cast<double>(paused) / passes;
  state.counters["bytes_moved"] = static_cast<double>(bytes) / passes;
  // Given the total, so the library reports bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  unsetenv("KETAGENT_PORT");
}
BENCHMARK(BM_AgentAcquisitionOfLargeSubsystem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerialAcquisitionAt9600Baud(benchmark::State& state) {
  constexpr double kBaud = 9600;
  // Per command: the reader's settling pause, the burst gap and the final wait for a burst.
  constexpr double kWaitsPerCommandS = 0.25 + 0.25 + 7.0;
  PauseCountingUi ui;
  vrel::sim::SimController controller;
  CountingEndpoint counting(controller);
  vrel::sim::SerialEndpoint port(counting);
  if (!port.Start()) return state.SkipWithError("no pseudo-terminal");
  port.SetLineRate(static_cast<int>(kBaud));
  CConnectionManager connection(CConnectionManager::kSerial, port.DevicePath().c_str(), "9600");
  double expected_s = 0;
  for (auto _ : state) {
    counting.bytes = 0;
    counting.commands = 0;
    if (!connection.Rescan()) return state.SkipWithError("pass failed");
    // Each line also comes back as its echo.
    expected_s += static_cast<double>(counting.bytes) * 10 / kBaud + counting.commands * kWaitsPerCommandS;
  }
  state.counters["line_and_waits_s"] = expected_s / static_cast<double>(state.iterations());
  // A rate divides by the elapsed time and the invert flips it, so this reports elapsed time over
  // expected time. For example, 31 s against 15.5 s gives 2.
  state.counters["ratio"] = benchmark::Counter(expected_s, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A single iteration, since each paced pass takes many seconds.
BENCHMARK(BM_SerialAcquisitionAt9600Baud)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
