#include <gtest/gtest.h>

#include <climits>

#include "AdDateTime.h"
#include "support/tz_guard.h"
#include "support/value_text.h"

namespace {

using datetimelib::testing::KeptText;
using datetimelib::testing::LocalFieldsText;
using datetimelib::testing::TzGuard;

TEST(Calendar, LeapYearsAndMonthLengthsForAnyNumber) {
  const struct {
    long year, month, days;
  } cases[] = {
      // The leap rule and the month lengths for years of four digits are the C
      // interface test's.
      {0, 2, 29},     {-100, 2, 28}, {LONG_MIN, 2, 29},  // any year number
      {2003, 13, 30}, {2003, 0, 30},                     // any month number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(GetDaysInMonth(c.year, c.month), c.days);
    EXPECT_EQ(IsLeapYear(c.year), c.days == 29 ? 1 : 0);  // 2003 is common
  }
}

// A date whose noon is refused is invalid, its noon fields kept; a week that
// leaves the range is outOfRange, keeping the day that could not be built (at
// the start of the range, adtime's week row).
TEST(Week, RefusedDatesAndRangeEnds) {
  TzGuard tz("UTC");
  const struct {
    long year, month, day;
    bool end;
    AdDateTime::AdDateTimeStatus status;
    const char* text;  // the local fields when valid, else the kept text
  } cases[] = {
      {1969, 12, 31, false, AdDateTime::invalid, "1969/12/31 12:0:0"},
      {2038, 1, 17, true, AdDateTime::outOfRange, "2038/1/23 0:0:0"},
      {1970, 1, 4, false, AdDateTime::valid, "1970-01-04 00:00:00"},
      {2038, 1, 16, true, AdDateTime::valid, "2038-01-16 00:00:00"},
  };
  for (const auto& c : cases) {
    const AdDateTime result = c.end ? GetWeekEndDate(c.year, c.month, c.day)
                                    : GetWeekStartDate(c.year, c.month, c.day);
    EXPECT_EQ(result.GetStatus(), c.status) << c.text;
    EXPECT_EQ(c.status == AdDateTime::valid ? LocalFieldsText(result) : KeptText(result),
              c.text);
  }
}

// The members ask of the local date (Sunday 23:30 in New York is Monday in
// UTC).
TEST(Calendar, MembersAskOfTheLocalDate) {
  TzGuard tz("America/New_York");
  const AdDateTime sunday_late(2003, 6, 15, 23, 30, 0);
  EXPECT_EQ(LocalFieldsText(sunday_late.GetWeekStartDate()), "2003-06-15 00:00:00");
  EXPECT_EQ(LocalFieldsText(sunday_late.GetWeekEndDate()), "2003-06-21 00:00:00");
  EXPECT_EQ(sunday_late.GetDaysInMonth(), 30);
}

}  // namespace
