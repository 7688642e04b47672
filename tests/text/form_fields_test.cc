// From what a form read to a date and time: the 12-hour clock, an AM/PM word
// beside a 24-hour one, a century written apart and the weekday named.
#include "text/form_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using datetimelib::FormValues;

// The fields, "YYYY-MM-DD HH:MM:SS", or "refused".
std::string Resolve(const FormValues& values) {
  datetimelib::DateTimeFields f;
  if (!datetimelib::ResolveFields(values, {}, &f)) return "refused";
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month,
                f.day, f.hour, f.minute, f.second);
  return text;
}

FormValues Time(int hour, int hour12, int pm) {
  FormValues values;
  values.time = {hour, hour12, 30, -1, pm};
  return values;
}

TEST(ResolveFields, Clocks) {
  const struct {
    FormValues values;
    const char* fields;
  } cases[] = {
      {Time(-1, 12, 0), "1899-12-30 00:30:00"},  // 12 AM
      {Time(-1, 12, 1), "1899-12-30 12:30:00"},
      {Time(-1, 1, 1), "1899-12-30 13:30:00"},
      {Time(-1, 0, 0), "refused"},
      {Time(-1, 13, 1), "refused"},
      {Time(0, -1, 0), "1899-12-30 00:30:00"},  // a 24-hour clock with its word
      {Time(0, -1, 1), "refused"},
      {Time(12, -1, 0), "refused"},
      {Time(13, -1, 1), "1899-12-30 13:30:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Resolve(c.values), c.fields)
        << c.values.time.hour << " " << c.values.time.hour12 << " " << c.values.time.pm;
  }
}

TEST(ResolveFields, CenturyAndWeekday) {
  FormValues values;
  values.date = {1969, 7, 20, -1, 20, -1, -1};  // %y 69 beside %C 20
  EXPECT_EQ(Resolve(values), "2069-07-20 00:00:00");
  values.date.century = -1;
  values.date.weekday = 0;  // 1969-07-20 was a Sunday
  EXPECT_EQ(Resolve(values), "1969-07-20 00:00:00");
  values.date.weekday = 1;
  EXPECT_EQ(Resolve(values), "refused");
}

}  // namespace
