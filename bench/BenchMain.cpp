// The main of every benchmark: it runs in a runtime folder of its own.
#include <benchmark/benchmark.h>

#include "tests/support/OwnRuntimeFolder.h"

int main(int argc, char** argv) {
  const vrel::test::OwnRuntimeFolder runtime;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
