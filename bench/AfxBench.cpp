#include <benchmark/benchmark.h>

#include "platform/afx/Crt.h"

// The word scan every reply line goes through.
static void BM_ScanWords(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CString> words;
    benchmark::DoNotOptimize(vrel::crt::ScanWords("D100  DISK10000  RAID5 (partition) extra", "%s %s %s %s", words));
  }
}
BENCHMARK(BM_ScanWords);
