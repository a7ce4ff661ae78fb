// The view's refresh timer: the period from the applet's registry key and the decision at
// each tick against the connection's last full acquisition.
#pragma once

#include <cstdint>

#include "platform/win/Registry.h"

class CConnectionManager;

class CRefreshSchedule {
 public:
  static constexpr UINT kTimerId = 1;
  static constexpr UINT kDefaultPeriodMs = 300000;
  // "AutoRefreshRate" is held to this range of seconds.
  static constexpr DWORD kMinRateSeconds = 5;
  static constexpr DWORD kMaxRateSeconds = 86400;
  static constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85";
  static constexpr const char* kRateValue = "AutoRefreshRate";

  // The store's "AutoRefreshRate" seconds, bounded, as milliseconds; the default when the
  // key or the value is missing.
  static UINT ReadPeriod(const vrel::Registry& store);

  // A refresh must not replace the model while an acquisition runs or while anything that
  // runs a nested event loop (a modal dialog, sheet or wizard, a change command's box or
  // wait, a code load) is under way: the timer's tick then waits a period and a refresh
  // asked then is dropped (the console's calls are held for the main loop and find neither).
  static bool MustWait(const CConnectionManager& connection);

  struct Tick {
    bool refresh;     // run the timed refresh now
    UINT rearm_ms;    // otherwise: set the timer again for this long
  };
  // now and last_acquisition in seconds. Due when the period has passed and nothing makes
  // the refresh wait; a waiting one waits a full period, one not yet due the rest of it.
  static Tick Decide(std::int64_t now, std::int64_t last_acquisition, UINT period_ms, bool busy);
};
