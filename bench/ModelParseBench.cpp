// A full parse of the show replies of the large simulated subsystem into the model.
#include <benchmark/benchmark.h>

#include "bench/LargeSubsystemText.h"
#include "model/SubsystemData.h"
#include "tests/model/HostileReplies.h"
#include "tests/model/ParserFixtures.h"

namespace {

using Replies = vrel::bench::LargeSubsystemReplies;

// The replies are built once, outside the timing; each iteration parses into a fresh
// CSubsystemData so nothing carries over, with the controllers first and units last.
void BM_FullParseOfLargeSubsystem(benchmark::State& state) {
  const Replies replies;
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
  // Only the three largest replies are counted, so the rate is comparable with the line split
  // below, which counts the same bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * replies.LargestBytes());
}
BENCHMARK(BM_FullParseOfLargeSubsystem)->Unit(benchmark::kMillisecond);

// The baseline of the full parse: the same replies only cut into their lines.
void BM_LineSplitOfLargeSubsystem(benchmark::State& state) {
  const Replies replies;
  // SplitIntoLines walks all seven replies, yet the bytes counted stay those of the three largest,
  // as in the full parse.
  for (auto _ : state) benchmark::DoNotOptimize(replies.SplitIntoLines());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * replies.LargestBytes());
}
BENCHMARK(BM_LineSplitOfLargeSubsystem)->Unit(benchmark::kMillisecond);

// The unit reply alone, the largest share of the full parse.
void BM_UnitParseOfLargeSubsystem(benchmark::State& state) {
  const Replies replies;
  // Parsed once before timing; every iteration runs ParseUnits again on this same data.
  CSubsystemData data;
  data.ParseController(replies.this_controller, "this");
  for (auto _ : state) benchmark::DoNotOptimize(data.ParseUnits(replies.units).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * replies.units.GetLength());
}
BENCHMARK(BM_UnitParseOfLargeSubsystem)->Unit(benchmark::kMillisecond);

// Hostile replies of about the size of the agent's reply buffer.
constexpr int kAgentReplyBytes = 175 * 1024;

// Measures the reply of 100 items, then scales the count to the buffer size. At 3584 bytes per
// hundred, 179200 * 100 / 3584 gives 5000 items, in long long arithmetic. The result is near the
// size only as far as the reply grows linearly.
CString NearAgentReplySize(CString (*build)(int)) {
  const int per_hundred = build(100).GetLength();
  return build(static_cast<int>(static_cast<long long>(kAgentReplyBytes) * 100 / per_hundred));
}

void ParseHostile(benchmark::State& state, CString (*build)(int),
                  void (*parse)(CSubsystemData&, const CString&)) {
  // Built once, so only the parse is timed.
  const CString reply = NearAgentReplySize(build);
  for (auto _ : state) {
    // A fresh model per iteration, so earlier parses leave no records behind.
    CSubsystemData data;
    parse(data, reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * reply.GetLength());
}

void ParseDevices(CSubsystemData& data, const CString& reply) {
  benchmark::DoNotOptimize(data.ParseDevices(reply).size());
}
void ParseStoragesets(CSubsystemData& data, const CString& reply) {
  benchmark::DoNotOptimize(data.ParseStoragesets(reply).size());
}
void ParseUnits(CSubsystemData& data, const CString& reply) {
  // The controller parse sits inside the timing and runs before each unit parse, as in the full
  // parse.
  data.ParseController(Family80Controller(), "this");
  benchmark::DoNotOptimize(data.ParseUnits(reply).size());
}

// Each capture pairs a reply builder with the parse of the reply kind it makes.
BENCHMARK_CAPTURE(ParseHostile, PartitionRowsOfALongUsedByList, vrel::test::ManyPartitionRows,
                  ParseDevices)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseHostile, Raid10PassOverManySets, vrel::test::ManyStripesetsAndMirrorsets,
                  ParseStoragesets)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseHostile, MemberStateLinesOfALongMemberList,
                  vrel::test::ManyMemberStateLines, ParseStoragesets)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseHostile, AccessListsWithoutState, vrel::test::ManyOpenAccessLists,
                  ParseUnits)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseHostile, RepeatedAccessLines, vrel::test::RepeatedAccessLines, ParseUnits)
    ->Unit(benchmark::kMillisecond);

}  // namespace
