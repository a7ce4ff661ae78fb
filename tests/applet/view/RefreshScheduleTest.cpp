// The refresh period from the registry store and the decision at each timer tick.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"
#include "applet/view/RefreshSchedule.h"

namespace {

using Schedule = CRefreshSchedule;

TEST(RefreshPeriod, ComesFromTheStoreBoundedWithoutOverflow) {
  struct Case {
    const char* lines;  // the applet key's lines, null for no key at all
    // The dword's seconds times 1000, kept between 5000 and 86400000: 0x3c is 60 s, so 60000; 0
    // and 1 rise to 5000; 0x15180 is 86400 s, the ceiling.
    UINT period_ms;
  } cases[] = {
      {"\"AutoRefreshRate\"=dword:0000003c\n", 60000},
      {nullptr, 300000},
      {"\"Other\"=dword:0000003c\n", 300000},
      {"\"AutoRefreshRate\"=dword:00000000\n", 5000},
      {"\"AutoRefreshRate\"=dword:00000001\n", 5000},
      {"\"AutoRefreshRate\"=dword:00015180\n", 86400000},
      {"\"AutoRefreshRate\"=dword:00015181\n", 86400000},
      // 4294968 s would wrap a 32-bit product of milliseconds to a few hundred.
      {"\"AutoRefreshRate\"=dword:00418938\n", 86400000},
      {"\"AutoRefreshRate\"=dword:ffffffff\n", 86400000},
  };
  for (const Case& c : cases) {
    vrel::test::TempFolder folder;
    const std::string path = folder.File("registry.reg");
    std::ofstream file(path);
    file << "Windows Registry Editor Version 5.00\n\n";
    // A null case writes only the header, so the key is missing; like a key without
    // AutoRefreshRate, it yields the default 300000 ms.
    if (c.lines) file << "[" << Schedule::kKey << "]\n" << c.lines;
    // The file is closed before reading, so the Registry sees all of it.
    file.close();
    EXPECT_EQ(Schedule::ReadPeriod(vrel::Registry(path)), c.period_ms) << (c.lines ? c.lines : "no key");
  }
}

TEST(RefreshTick, RefreshesWhenDueAndIdleOtherwiseRearms) {
  constexpr std::int64_t kNow = 1'800'000'000;
  struct Case {
    const char* what;
    std::int64_t last;
    bool busy;
    bool refresh;
    UINT rearm_ms;
  } cases[] = {
      {"due exactly", kNow - 300, false, true, 0},
      {"long overdue", kNow - 100000, false, true, 0},
      {"never acquired", 0, false, true, 0},
      {"100 s after a refresh", kNow - 100, false, false, 200000},
      {"just acquired", kNow, false, false, 300000},
      {"busy while due", kNow - 1000, true, false, 300000},
      {"busy while not due", kNow - 100, true, false, 300000},
      {"clock went back", kNow + 5000, false, false, 300000},
  };
  for (const Case& c : cases) {
    // With a 300000 ms period, a tick refreshes once now minus last reaches 300 s and nothing is
    // busy. Otherwise it rearms for what remains: a last of kNow - 100 leaves 200 s, so 200000 ms.
    // A busy tick, or a last time after now, rearms the full period.
    Schedule::Tick tick = Schedule::Decide(kNow, c.last, 300000, c.busy);
    EXPECT_EQ(tick.refresh, c.refresh) << c.what;
    // A refreshing tick's rearm_ms is not checked.
    if (!c.refresh) { EXPECT_EQ(tick.rearm_ms, c.rearm_ms) << c.what; }
  }
}

}  // namespace
