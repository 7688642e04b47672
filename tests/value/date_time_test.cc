#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <string>
#include <thread>

#include "AdDateTime.h"
#include "support/failing_allocations.h"
#include "support/tz_guard.h"
#include "support/value_text.h"

namespace {

using datetimelib::testing::FieldsAtOnceText;
using datetimelib::testing::FieldsByGetterText;
using datetimelib::testing::KeptText;
using datetimelib::testing::LocalFieldsText;
using datetimelib::testing::TzGuard;

// A value from fields: valid with the local fields it reads back, or outOfRange
// with the fields kept as text and the count 0.
TEST(FieldConstructor, AcceptsCarriesAndRefuses) {
  constexpr auto kValid = AdDateTime::valid, kOut = AdDateTime::outOfRange;
  constexpr long kMin = LONG_MIN;
  const std::string m = std::to_string(kMin);
  const std::string min_text = m + "/" + m + "/" + m + " " + m + ":" + m + ":" + m;
  const struct {
    const char* tz;
    long fields[6];  // year, month, day, hour, minute, second
    AdDateTime::AdDateTimeStatus status;
    std::string text;  // the local fields when valid, else the kept text
    std::int32_t count;
  } cases[] = {
      // Range ends (1970's first hour is valid in the row east of UTC below).
      {"UTC", {2038, 1, 18, 23, 59, 59}, kValid, "2038-01-18 23:59:59", 2147471999},
      {"UTC", {2038, 1, 19, 0, 0, 0}, kOut, "2038/1/19 0:0:0", 0},
      {"UTC", {1969, 12, 31, 23, 59, 59}, kOut, "1969/12/31 23:59:59", 0},
      {"UTC", {kMin, kMin, kMin, kMin, kMin, kMin}, kOut, min_text, 0},
      // The range test is made before the fields carry.
      {"UTC", {2039, -11, 1, 0, 0, 0}, kOut, "2039/-11/1 0:0:0", 0},
      // Only 2038 tests month and day; the fields then carry as mktime carries them
      // (CivilSeconds' tests hold the carrying to timegm).
      {"UTC", {2038, 0, 25, 0, 0, 0}, kValid, "2037-12-25 00:00:00", 2145312000},
      // A time of day on 1899-12-30 lands on 1970-01-01.
      {"UTC", {1899, 12, 30, 10, 30, 0}, kValid, "1970-01-01 10:30:00", 37800},
      // It passes the range test, but its local time has no 32-bit count.
      {"UTC", {1899, 12, 30, -1000000, 0, 0}, kOut, "1899/12/30 -1000000:0:0", 0},
      // East of UTC the first hours of 1970 have negative counts, mktime's -1
      // among them; far west, the last hours of 2038-01-18 have none.
      {"<+01>-1", {1970, 1, 1, 0, 59, 59}, kValid, "1970-01-01 00:59:59", -1},
      {"<-05>5", {2038, 1, 18, 22, 14, 7}, kValid, "2038-01-18 22:14:07", INT32_MAX},
      {"<-05>5", {2038, 1, 18, 22, 14, 8}, kOut, "2038/1/18 22:14:8", 0},
  };
  for (const auto& c : cases) {
    TzGuard tz(c.tz);
    const long* f = c.fields;
    const AdDateTime value(f[0], f[1], f[2], f[3], f[4], f[5]);
    EXPECT_EQ(value.GetStatus(), c.status) << c.text;
    EXPECT_EQ(c.status == AdDateTime::valid ? LocalFieldsText(value) : KeptText(value),
              c.text);
    EXPECT_EQ(value.GetCTime().GetTime(), c.count) << c.text;
    EXPECT_EQ(FieldsAtOnceText(value), FieldsByGetterText(value)) << c.text;
  }
}

// The setters replace the whole value (KeptText copies it, so the copy
// constructor is in play too); so does a tm.
TEST(Status, SettersAndTm) {
  TzGuard tz("UTC");
  AdDateTime value;
  EXPECT_EQ(value.SetDateTime(2039, 1, 1, 0, 0, 0), 1);  // 1 also when refused
  value.SetStatus(AdDateTime::valid);                    // the text stays behind
  EXPECT_EQ(KeptText(value), "2039/1/1 0:0:0");
  EXPECT_EQ(value.SetTime(25, 0, 0), 1);  // a valid setting empties the text
  EXPECT_EQ(KeptText(value), "");
  EXPECT_EQ(value.Format("%Y-%m-%d %H:%M:%S"), "1970-01-02 01:00:00");
  value.SetDateTime(2039, 1, 1, 0, 0, 0);  // refused: the count goes too
  EXPECT_EQ(value.GetCTime().GetTime(), 0);
  EXPECT_EQ(value.SetDate(2003, 5, 17), 1);  // at midnight
  EXPECT_EQ(value.Format("%Y-%m-%d %H:%M:%S"), "2003-05-17 00:00:00");

  const time_t count = 1055944800;  // 2003-06-18 14:00:00
  std::tm fields{};
  gmtime_r(&count, &fields);
  fields.tm_year = INT_MAX;  // tm_year + 1900 does not fit in an int
  value.SetOleDateTime(fields);
  EXPECT_EQ(KeptText(value), "2147485547/6/18 14:0:0");
  EXPECT_EQ(value.GetCTime().GetTime(), 0);  // the count of the value before is gone
  // Nor tm_mon + 1, with a year in range: refused all the same, 32-bit long or not.
  value.SetTime(1, 0, 0);
  fields.tm_year = 103;
  fields.tm_mon = INT_MAX;
  value.SetOleDateTime(fields);
  EXPECT_EQ(value.GetStatus(), AdDateTime::outOfRange);
  EXPECT_EQ(KeptText(value), "2003/2147483648/18 14:0:0");
  EXPECT_EQ(value.GetCTime().GetTime(), 0);
}

// clearenv leaves `environ` null; an environment may also be an empty array.
// Either is proved unchanged at each getter, as one with TZ is, without
// choosing the zone again: that allocated, so a getter could throw. A fresh
// thread has read no environment yet, null or not.
TEST(Getters, AllocateNothingOnceTheEnvironmentIsEmptied) {
  char* empty[] = {nullptr};
  char** const saved = environ;
  for (char** emptied : {static_cast<char**>(nullptr), empty}) {
    environ = emptied;
    std::thread([] {
      const AdDateTime value(AdTime(1000000000));
      const long hour = value.GetHour();  // chooses the zone of the empty environment
      datetimelib::testing::FailNthAllocation(1);
      EXPECT_NO_THROW(EXPECT_EQ(value.GetHour() + value.GetSecond(), hour + 40));
      datetimelib::testing::FailNthAllocation(0);
    }).join();
    environ = saved;
  }
}

}  // namespace
