// The tests and benchmarks that take the host mutex of 127.0.0.1 run while a program of the
// user holds it (a Vessaview whose pass waits on a slow agent): each takes its named mutexes
// in a runtime folder of its own, not in the one of the session it was started from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/NamedMutex.h"
#include "tests/support/OwnRuntimeFolder.h"
#include "tests/support/ProgramRun.h"

namespace vrel::test {
namespace {

TEST(OwnRuntimeFolders, AHostMutexHeldInTheSessionsFolderHoldsUpNoTestOrBenchmark) {
  const OwnRuntimeFolder session;
  CNamedMutex held(ControllerMutexName("127.0.0.1"));
  ASSERT_TRUE(held.TryLock());
  const std::vector<std::string> commands = {
      // Vessaview started by the console, its first pass to the agent on 127.0.0.1.
      EMBEDDED_PROGRAM_TESTS,
#ifdef BENCH_ACQUISITION_PROGRAM
      std::string(BENCH_ACQUISITION_PROGRAM) + " --benchmark_filter=BM_AgentAcquisition --benchmark_min_time=0.01",
#endif
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // The bound only ends a run that waits for the mutex for ever.
    const ProgramRun run = RunProgram("timeout 60 " + command + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
  }
  EXPECT_TRUE(held.Unlock());
}

}  // namespace
}  // namespace vrel::test
