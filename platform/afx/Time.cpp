/*
 * Converts between CTime's count of seconds and local calendar fields through mktime, localtime_r
 * and strftime. Each field getter and Format break the seconds down afresh, so results follow the
 * process's time zone at the moment of the call.
 */
#include "platform/afx/Time.h"

#include <ctime>

#include "platform/win/UiService.h"

namespace {
std::tm LocalFields(std::int64_t seconds) {
  std::tm fields{};
  const std::time_t t = static_cast<std::time_t>(seconds);
  localtime_r(&t, &fields);
  return fields;
}
}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // A value of -1 lets mktime decide whether daylight saving applies. mktime also normalises
  // out-of-range fields, so month 13 becomes January of the next year.
  fields.tm_isdst = -1;
  seconds_ = static_cast<std::int64_t>(std::mktime(&fields));
}

CTime CTime::GetCurrentTime() { return CTime(vrel::Ui().Now()); }

int CTime::GetYear() const { return LocalFields(seconds_).tm_year + 1900; }
int CTime::GetMonth() const { return LocalFields(seconds_).tm_mon + 1; }
int CTime::GetDay() const { return LocalFields(seconds_).tm_mday; }
int CTime::GetHour() const { return LocalFields(seconds_).tm_hour; }
int CTime::GetMinute() const { return LocalFields(seconds_).tm_min; }
int CTime::GetSecond() const { return LocalFields(seconds_).tm_sec; }

CString CTime::Format(const char* format) const {
  const std::tm fields = LocalFields(seconds_);
  char text[256];
  // strftime returns 0 when the text does not fit in 256 bytes, which yields an empty string.
  const std::size_t length = std::strftime(text, sizeof text, format ? format : "", &fields);
  return CString(text, static_cast<int>(length));
}
