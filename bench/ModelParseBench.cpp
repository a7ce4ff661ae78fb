// A full parse of the show replies of the large simulated subsystem into the model.
#include <benchmark/benchmark.h>

#include "model/SubsystemData.h"
#include "sim/controller/SimController.h"

namespace {

struct Replies {
  CString this_controller, other_controller, release, connections, devices, storagesets, units;
};

Replies LargeReplies() {
  vrel::sim::SimController controller(vrel::sim::LargeSubsystem());
  auto run = [&](const char* line) { return CString(controller.Execute("", line)); };
  return {run("sho this"),         run("sho other"),     run("show release_version"),
          run("sho connection full"), run("sho device full"), run("sho stor full"),
          run("sho unit full")};
}

void BM_FullParseOfLargeSubsystem(benchmark::State& state) {
  const Replies replies = LargeReplies();
  for (auto _ : state) {
    CSubsystemData data;
    data.ParseController(replies.this_controller, "this");
    data.ParseController(replies.other_controller, "other");
    data.ParseReleaseVersion(replies.release);
    data.ParseHostConnections(replies.connections);
    data.ParseDevices(replies.devices);
    data.ParseStoragesets(replies.storagesets);
    benchmark::DoNotOptimize(data.ParseUnits(replies.units).size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (replies.devices.GetLength() + replies.storagesets.GetLength() +
                           replies.units.GetLength()));
}
BENCHMARK(BM_FullParseOfLargeSubsystem)->Unit(benchmark::kMillisecond);

}  // namespace
