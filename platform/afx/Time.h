// Points in time (seconds since 1970, before it too) and spans, on the UI service's clock.
#pragma once

#include <cstdint>

#include "platform/afx/CString.h"

class CTimeSpan {
 public:
  CTimeSpan() = default;
  explicit CTimeSpan(std::int64_t seconds) : seconds_(seconds) {}
  // days is widened by 24LL before multiplying, so large day counts do not overflow long.
  // CTimeSpan(1, 2, 3, 4) holds ((24 + 2) * 60 + 3) * 60 + 4 = 93784 seconds.
  CTimeSpan(long days, int hours, int minutes, int seconds)
      : seconds_(((days * 24LL + hours) * 60 + minutes) * 60 + seconds) {}

  std::int64_t GetTotalSeconds() const { return seconds_; }
  std::int64_t GetTotalMinutes() const { return seconds_ / 60; }
  std::int64_t GetTotalHours() const { return seconds_ / 3600; }
  std::int64_t GetDays() const { return seconds_ / 86400; }
  // Each component is the remainder after the larger units: 93784 seconds gives GetDays 1,
  // GetHours 2, GetMinutes 3 and GetSeconds 4.
  int GetHours() const { return static_cast<int>(seconds_ / 3600 % 24); }
  int GetMinutes() const { return static_cast<int>(seconds_ / 60 % 60); }
  // Division truncates toward zero, so a negative span has negative components: -90 seconds gives
  // GetTotalMinutes -1 and GetSeconds -30.
  int GetSeconds() const { return static_cast<int>(seconds_ % 60); }

  friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.seconds_ == b.seconds_; }
  friend auto operator<=>(CTimeSpan a, CTimeSpan b) { return a.seconds_ <=> b.seconds_; }

 private:
  std::int64_t seconds_ = 0;
};

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::int64_t seconds) : seconds_(seconds) {}
  // Local time; fields as in struct tm but month 1..12.
  CTime(int year, int month, int day, int hour, int minute, int second);

  static CTime GetCurrentTime();

  std::int64_t GetTime() const { return seconds_; }
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // strftime-style text in local time.
  CString Format(const char* format) const;

  // Subtracting a later time from an earlier one gives a negative span.
  friend CTimeSpan operator-(CTime a, CTime b) { return CTimeSpan(a.seconds_ - b.seconds_); }
  friend CTime operator+(CTime a, CTimeSpan b) { return CTime(a.seconds_ + b.GetTotalSeconds()); }
  friend CTime operator-(CTime a, CTimeSpan b) { return CTime(a.seconds_ - b.GetTotalSeconds()); }
  friend bool operator==(CTime a, CTime b) { return a.seconds_ == b.seconds_; }
  friend auto operator<=>(CTime a, CTime b) { return a.seconds_ <=> b.seconds_; }

 private:
  std::int64_t seconds_ = 0;
};
