// From what a form read to a date and time: the 12-hour clock, an AM/PM word
// beside a 24-hour one, a century written apart and the weekday named.
#include "text/form_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

using datetimelib::FormValues;

FormValues Time(int hour, int hour12, int pm) {
  FormValues values;
  values.time = {hour, hour12, 30, -1, pm};
  return values;
}

// 1969-07-20, a Sunday, read as %y 69.
FormValues Date(int century, int weekday) {
  FormValues values;
  values.date = {1969, 7, 20, weekday, century, -1, -1};
  return values;
}

TEST(ResolveFields, ClocksCenturyAndWeekday) {
  const struct {
    FormValues values;
    const char* fields;  // "YYYY-MM-DD HH:MM:SS", or "refused"
  } cases[] = {
      {Time(-1, 12, 0), "1899-12-30 00:30:00"},  // 12 AM
      {Time(-1, 1, 1), "1899-12-30 13:30:00"},
      {Time(-1, 0, 0), "refused"},
      {Time(-1, 13, 1), "refused"},
      {Time(0, -1, 0), "1899-12-30 00:30:00"},  // a 24-hour clock with its word
      {Time(0, -1, 1), "refused"},
      {Time(12, -1, 0), "refused"},
      {Date(20, -1), "2069-07-20 00:00:00"},
      {Date(-1, 0), "1969-07-20 00:00:00"},
      {Date(-1, 1), "refused"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    datetimelib::DateTimeFields f;
    char text[64] = "refused";
    if (datetimelib::ResolveFields(cases[i].values, {}, &f)) {
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month,
                    f.day, f.hour, f.minute, f.second);
    }
    EXPECT_EQ(std::string(text), cases[i].fields) << "row " << i;
  }
}

}  // namespace
