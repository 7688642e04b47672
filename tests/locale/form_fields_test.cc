// From what a form read to a date and time: the 12-hour clock, an AM/PM word
// beside a 24-hour one, a century written apart and the weekday named. The
// locales' round trips read 12-hour clocks at every hour that matters; here,
// what they never write.
#include "locale/form_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "locale/eras.h"
#include "support/value_text.h"

namespace {

using datetimelib::locale::FormValues;
using datetimelib::testing::FieldsText;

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

// The fields, "YYYY-MM-DD HH:MM:SS", or "refused".
std::string Resolve(const FormValues& values) {
  datetimelib::civil::DateTimeFields f;
  if (!datetimelib::locale::ResolveFields(values, {}, &f)) return "refused";
  return FieldsText(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

TEST(ResolveFields, ClocksCenturyAndWeekday) {
  EXPECT_EQ(Resolve(Time(-1, 0, 0)), "refused");
  // A 24-hour clock with its word.
  EXPECT_EQ(Resolve(Time(0, -1, 0)), "1899-12-30 00:30:00");
  EXPECT_EQ(Resolve(Time(0, -1, 1)), "refused");
  EXPECT_EQ(Resolve(Time(12, -1, 0)), "refused");
  EXPECT_EQ(Resolve(Time(11, -1, 0)), "1899-12-30 11:30:00");
  EXPECT_EQ(Resolve(Time(12, -1, 1)), "1899-12-30 12:30:00");
  EXPECT_EQ(Resolve(Date(20, -1)), "2069-07-20 00:00:00");
  EXPECT_EQ(Resolve(Date(0, -1)), "0069-07-20 00:00:00");
  EXPECT_EQ(Resolve(Date(-1, 0)), "1969-07-20 00:00:00");
  EXPECT_EQ(Resolve(Date(-1, 1)), "refused");
}

// A year in the era named, not in another that holds the date: era 0 begins
// after 1 April of its first year, era 1 holds it.
TEST(ResolveFields, YearInTheEraNamed) {
  const auto eras = datetimelib::locale::ParseEras(
      {"+:1:2019/05/01:+*:R:%EC%Ey", "+:1:1989/01/08:2019/04/30:H:%EC%Ey"});
  FormValues values;
  values.date = {-1, 4, 1, -1, -1, 0, 1};
  datetimelib::civil::DateTimeFields f;
  EXPECT_FALSE(datetimelib::locale::ResolveFields(values, eras, &f));
  values.date.era = 1;
  ASSERT_TRUE(datetimelib::locale::ResolveFields(values, eras, &f));
  EXPECT_EQ(f.year, 1989);
}

}  // namespace
