// TZ values of every kind the C library reads, held against its reading, also
// past the years laid out as periods.
#include <gtest/gtest.h>

#include <ctime>

#include "AdDateTime.h"
#include "support/glibc_agreement.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::CheckAgreementWithGlibc;
using datetimelib::testing::TzGuard;

// Each value as glibc reads it: breakdowns every three hours from 1970 to 2038
// and around each change, compositions, `timezone`, and the daylight-saving
// dates of the years after 2007. The zone_rule fuzz corpus holds more rule
// strings against localtime_r, and GetDSTDates without a table against
// GenerateDSTDates. `uses_dst` is UsesDST: the current rule's, which
// for a zone file of the right/ tree, without a footer rule, has none.
TEST(TzValues, AgreeWithGlibc) {
  const struct {
    const char* tz;
    int uses_dst;
    bool dates_by_year = true;  // false: a change at midnight of 1 January, which
                                // the C library's reading puts in the year before
  } cases[] = {
      // Zone files that count leap seconds, by relative and absolute path.
      {"right/America/New_York", 0},
      {"right/Pacific/Apia", 0},  // skipped a whole day in 2011
      {":/usr/share/zoneinfo/right/Asia/Kolkata", 0},
      // Other paths: relative to the zone folder, leading colon. (TZDIR names the
      // zone folder also for posixrules: ZoneFiles.DaylightNameWithoutRules.)
      {"../zoneinfo/Europe/Paris", 1},
      {":Australia/Lord_Howe", 1},  // half-hour DST
      // Zone files that each stress one reading rule.
      {"America/New_York", 1},   // the 2007 rule change
      {"Australia/Sydney", 1},   // southern: DST spans the new year
      {"Europe/Dublin", 1},      // winter as daylight time: standard time is UTC+1
      {"Africa/Casablanca", 0},  // daylight time suspended each Ramadan
      {"Etc/GMT-14", 0},         // no transitions at all
      // Rule strings: change times beyond a day either way, southern rules,
      // Julian and zero-based days, a change in the UTC year before its own,
      // winter as daylight time.
      {"EST5EDT,M3.2.0/-1,M11.1.0/26", 1},
      {"AAA-24:59:59BBB-23,M3.5.0/-167:59:59,M10.5.0/167", 1},
      {"<+13>-13<+14>,M9.5.0/3,M4.1.0/4", 1},
      {"<-0325>3:25:45<-0225>2:25:45,J100/0,J300/24", 1},
      {"XXX3YYY,J60/0,J300/25", 1},
      {"XXX3YYY,J59/0,J300/25", 1},  // 28 February, in leap years too
      {"ZZZ-12:45ZZY,0/0,364/-3", 1, false},
      {"XXX-13YYY,J1/0,M7.1.0", 1, false},
      {"XST-1XDT0,M10.5.0/3,M3.5.0/3", 1},
      // Names without an offset, or unreadable: UTC under the name.
      {"XYZ", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    const auto report = datetimelib::testing::CheckAgreementWithGlibc(c.tz, 3);
    EXPECT_GT(report.instants_checked, 190000);
    EXPECT_TRUE(report.mismatches.empty()) << report.mismatches.front();

    const TzGuard tz(c.tz);
    EXPECT_EQ(AdDateTime::GetGMTOffset(), static_cast<double>(timezone / 60));
    EXPECT_EQ(AdDateTime::UsesDST(), c.uses_dst);
    if (c.uses_dst && c.dates_by_year) {
      EXPECT_EQ(datetimelib::testing::LastYearOfDifferentDstDates(), 2007);
    }
  }
}

// Beyond 2038 the footer rule answers, as periods laid out up to 2100 (2099 the
// last year) and per instant past them: still localtime_r's and mktime's, at the
// first instant of 2100 too (a change falls on it in the second zone); and the
// first type before a zone file's first transition (1800).
TEST(ZoneEngine, AgreesWithGlibcPastTheLaidOutPeriods) {
  constexpr std::int64_t k2100 = 4102444800, k2045 = 2366841600, k1800 = -5364662400;
  for (const char* zone :
       {"America/New_York", "XST0XDT-1,J1/0,J60/0", "XST-1XDT0,M10.5.0/3,M3.5.0/3"}) {
    for (const std::int64_t from : {k2045, k2100 - 300 * 86400, k1800}) {
      const auto report = CheckAgreementWithGlibc(zone, 24, from, from + 400 * 86400);
      EXPECT_TRUE(report.mismatches.empty()) << zone << ": " << report.mismatches.front();
    }
  }
}

}  // namespace
