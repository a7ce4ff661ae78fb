/*
 * Turns the registry's refresh rate into a timer period, and decides at each tick whether to
 * refresh now or set the timer again.
 */
#include "applet/view/RefreshSchedule.h"

#include <algorithm>

#include "link/ConnectionManager.h"
#include "platform/ui/NestedLoop.h"

UINT CRefreshSchedule::ReadPeriod(const vrel::Registry& store) {
  std::optional<DWORD> rate = store.QueryDword(kKey, kRateValue);
  if (!rate) return kDefaultPeriodMs;
  // For example, 2 becomes 5 seconds, or 5000 ms, and 100000 becomes 86400 seconds, or 86400000
  // ms.
  return std::clamp(*rate, kMinRateSeconds, kMaxRateSeconds) * 1000u;
}

bool CRefreshSchedule::MustWait(const CConnectionManager& connection) {
  return connection.IsBusy() != 0 || vrel::ui::NestedLoopDepth() > 0;
}

CRefreshSchedule::Tick CRefreshSchedule::Decide(std::int64_t now, std::int64_t last_acquisition, UINT period_ms,
                                                bool busy) {
  const double elapsed_ms = static_cast<double>(now - last_acquisition) * 1000.0;
  if (busy) return {false, period_ms};
  if (elapsed_ms >= period_ms) return {true, 0};
  // A last acquisition in the future (the clock went back) waits no more than a period.
  const double rest = std::min(static_cast<double>(period_ms) - elapsed_ms, static_cast<double>(period_ms));
  // With a period of 300000 ms and 120 s elapsed, the timer waits 180000 ms; the floor of 1 keeps
  // it from ever being set to zero.
  return {false, std::max<UINT>(1, static_cast<UINT>(rest))};
}
