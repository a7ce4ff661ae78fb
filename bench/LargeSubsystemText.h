// The show replies of the large simulated subsystem, and the baseline the benchmarks of
// their parse and their views are held to: the same text only cut into its lines.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/afx/CString.h"
#include "sim/controller/SimController.h"

namespace vrel::bench {

struct LargeSubsystemReplies {
  CString this_controller, other_controller, release, connections, devices, storagesets, units;

  LargeSubsystemReplies() {
    sim::SimController controller(sim::LargeSubsystem());
    auto run = [&](const char* line) { return CString(controller.Execute("", line)); };
    this_controller = run("sho this");
    other_controller = run("sho other");
    release = run("show release_version");
    connections = run("sho connection full");
    devices = run("sho device full");
    storagesets = run("sho stor full");
    units = run("sho unit full");
  }

  // The bytes of the three largest replies.
  std::int64_t LargestBytes() const { return devices.GetLength() + storagesets.GetLength() + units.GetLength(); }

  // Cuts every reply into its lines; the number of lines.
  std::size_t SplitIntoLines() const {
    std::size_t lines = 0;
    for (const CString* reply :
         {&this_controller, &other_controller, &release, &connections, &devices, &storagesets, &units}) {
      const std::string_view text(reply->Str());
      std::size_t start = 0;
      for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') continue;
        benchmark::DoNotOptimize(text.substr(start, at - start));
        ++lines;
        start = at + 1;
      }
    }
    return lines;
  }
};

}  // namespace vrel::bench
