// Test helpers that describe a value without going through the formatters.
#ifndef DATETIMELIB_TESTS_SUPPORT_VALUE_TEXT_H_
#define DATETIMELIB_TESTS_SUPPORT_VALUE_TEXT_H_

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "AdDateTime.h"

namespace datetimelib::testing {

// "YYYY-MM-DD HH:MM:SS" of six fields.
inline std::string FieldsText(long year, long month, long day, long hour, long minute,
                              long second) {
  char text[128];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld %02ld:%02ld:%02ld", year, month,
                day, hour, minute, second);
  return text;
}

// The value's local fields, read through the getters.
inline std::string LocalFieldsText(const AdDateTime& v) {
  return FieldsText(v.GetYear(), v.GetMonth(), v.GetDay(), v.GetHour(), v.GetMinute(),
                    v.GetSecond());
}

// Every local field with the weekday and day of the year, from the getters one
// by one and from GetLocalFields at once.
inline std::string FieldsByGetterText(const AdDateTime& v) {
  return LocalFieldsText(v) + " " + std::to_string(v.GetDayOfWeek()) + " " +
         std::to_string(v.GetDayOfYear());
}
inline std::string FieldsAtOnceText(const AdDateTime& v) {
  const AdLocalFields f = v.GetLocalFields();
  return FieldsText(f.year, f.month, f.day, f.hour, f.minute, f.second) + " " +
         std::to_string(f.dayOfWeek) + " " + std::to_string(f.dayOfYear);
}

// The UTC count of a UTC date and time, from the C library.
inline std::int64_t UtcCount(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return static_cast<std::int64_t>(timegm(&fields));
}

// A valid value with the count 777 and the kept text "kept", to show what a
// call replaces and what it leaves.
inline AdDateTime Dirty() {
  AdDateTime value{AdTime(777)};
  value.ParseDateTime("kept");
  value.SetStatus(AdDateTime::valid);
  return value;
}

// The text a value keeps, shown by Format only for outOfRange.
inline std::string KeptText(AdDateTime value) {
  value.SetStatus(AdDateTime::outOfRange);
  return value.Format("%Y-%m-%d %H:%M:%S");
}

}  // namespace datetimelib::testing

#endif  // DATETIMELIB_TESTS_SUPPORT_VALUE_TEXT_H_
