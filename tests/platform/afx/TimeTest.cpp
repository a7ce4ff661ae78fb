/*
 * Checks that CTime reads the scripted UI clock, so a 61-minute advance shows in GetCurrentTime,
 * and that negative times before 1970 construct and compare.
 */
#include "platform/afx/Time.h"

#include <gtest/gtest.h>

#include "tests/support/ScriptedUi.h"

namespace {

TEST(Time, FollowsTheServiceClockAndReachesBefore1970) {
  vrel::test::ScriptedUi ui;
  const CTime start = CTime::GetCurrentTime();
  ui.Advance(61 * 60 * 1000);
  const CTimeSpan passed = CTime::GetCurrentTime() - start;
  EXPECT_EQ(passed.GetTotalMinutes(), 61);
  EXPECT_GT(passed, CTimeSpan(0, 1, 0, 0));
  const CTime longAgo(-86400LL * 365);
  EXPECT_LT(longAgo, CTime(0));
  EXPECT_EQ(CTime(1999, 12, 31, 23, 59, 58).GetYear(), 1999);
}

}  // namespace
