// TZ values of every kind the C library reads, held against its reading, also
// past the years laid out as periods; and the values whose glibc reading is
// plainly wrong, held to the reading made here.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "AdDateTime.h"
#include "support/env_guard.h"
#include "support/glibc_agreement.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "zone/local_time.h"

namespace {

using datetimelib::platform::BreakDownLocal;
using datetimelib::platform::ComposeLocal;
using datetimelib::testing::TzGuard;

// Each value as glibc reads it: breakdowns every three hours from 1970 to 2038
// and around each change, compositions, `timezone`, and the daylight-saving
// dates of the years after 2007. The zone_rule fuzz corpus holds more rule
// strings against localtime_r. `uses_dst` is UsesDST: the current rule's, which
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
      // Other paths: relative to the zone folder, leading colon, and TZDIR (the "Here" of
      // the loop below: Chatham, whose
      // changes fall at a quarter to the hour).
      {"../zoneinfo/Europe/Paris", 1},
      {":Australia/Lord_Howe", 1},  // half-hour DST
      {"Here", 1},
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
      {"ZZZ-12:45ZZY,0/0,364/-3", 1, false},
      {"XXX-13YYY,J1/0,M7.1.0", 1, false},
      {"XST-1XDT0,M10.5.0/3,M3.5.0/3", 1},
      // Names without an offset, or unreadable: UTC under the name.
      {"XYZ", 0},
      {"Foo/Bar", 0},
      {"", 0},
  };
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  std::filesystem::copy_file("/usr/share/zoneinfo/Pacific/Chatham", folder.Path("Here"));
  const datetimelib::testing::EnvGuard tzdir("TZDIR", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    datetimelib::testing::EnvGuard::Set(
        "TZDIR", std::string(c.tz) == "Here" ? folder.path().c_str() : nullptr, nullptr);
    const auto report = datetimelib::testing::CheckAgreementWithGlibc(c.tz, 3);
    EXPECT_GT(report.instants_checked, 190000);
    EXPECT_TRUE(report.mismatches.empty()) << report.mismatches.front();

    const TzGuard tz(c.tz);
    EXPECT_EQ(AdDateTime::GetGMTOffset(), static_cast<double>(timezone / 60));
    EXPECT_EQ(AdDateTime::UsesDST(), c.uses_dst);
    std::string start, end, table_start, table_end;
    AdDateTime::GenerateDSTDates(2021, start, end);
    EXPECT_EQ(AdDateTime::GetDSTDates(nullptr, 2021, table_start, table_end), c.uses_dst);
    EXPECT_EQ(table_start + "/" + table_end, start + "/" + end);
    if (c.uses_dst && c.dates_by_year) {
      EXPECT_EQ(datetimelib::testing::LastYearOfDifferentDstDates(), 2007);
    }
  }
}

// Beyond 2038 the footer rule answers, as periods laid out up to 2100 (2099 the
// last year) and per instant past them: still localtime_r's offsets, at the
// first instant of 2100 too (a change falls on it in the second zone); and the
// first type before a zone file's first transition (1800).
TEST(ZoneEngine, AgreesWithGlibcPastTheLaidOutPeriods) {
  constexpr std::int64_t k2100 = 4102444800, k2045 = 2366841600, k1800 = -5364662400;
  for (const char* zone :
       {"America/New_York", "XST0XDT-1,J1/0,J60/0", "XST-1XDT0,M10.5.0/3,M3.5.0/3"}) {
    TzGuard tz(zone);
    for (const std::int64_t from : {k2045, k2100 - 300 * 86400, k1800}) {
      for (std::int64_t t = from; t < from + 400 * 86400;
           t += t >= k2100 - 3 && t < k2100 + 3 ? 1 : 86399) {
        const std::time_t instant = static_cast<std::time_t>(t);
        std::tm libc{};
        localtime_r(&instant, &libc);
        ASSERT_EQ(BreakDownLocal(t).utc_offset, libc.tm_gmtoff) << zone << " " << t;
      }
    }
    // Local times of 2101 every half hour, gaps and folds included, as mktime
    // composes them; a repeated one at its first instant, which mktime may not give.
    for (std::int64_t civil = k2100 + 365 * 86400; civil < k2100 + 730 * 86400;
         civil += 1800) {
      const std::time_t as_utc = static_cast<std::time_t>(civil);
      std::tm fields{};
      gmtime_r(&as_utc, &fields);
      fields.tm_isdst = -1;
      const std::int64_t expected = mktime(&fields), ours = ComposeLocal(civil);
      if (ours == expected) continue;
      ASSERT_LT(ours, expected) << zone << " " << civil;
      ASSERT_EQ(ours + BreakDownLocal(ours).utc_offset, civil) << zone << " " << civil;
    }
  }
}

// Where glibc's reading is plainly wrong, the reading made here: a malformed part
// after the standard offset leaves standard time alone (glibc keeps daylight time
// nearly all year, or makes up a nameless one at UTC), and a number beyond its
// range leaves UTC under the name (glibc clamps it). (A daylight name without
// rules, which glibc also reads otherwise, is held in zone_files_test.)
TEST(TzValues, DepartFromGlibcWherePlainlyWrong) {
  const struct {
    const char* tz;
    const char* local;  // at 2021-07-01 12:00:00 UTC
    double offset_minutes;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0x", "2021-07-01 07:00:00 EST", 300},
      {"EST5x", "2021-07-01 07:00:00 EST", 300},
      {"EST25", "2021-07-01 12:00:00 EST", 0},
  };
  for (const auto& c : cases) {
    const TzGuard tz(c.tz);
    const AdDateTime value(AdTime(1625140800));
    EXPECT_EQ(value.Format("%Y-%m-%d %H:%M:%S %Z"), c.local) << c.tz;
    EXPECT_EQ(AdDateTime::GetGMTOffset(), c.offset_minutes) << c.tz;
    EXPECT_EQ(AdDateTime::UsesDST(), 0) << c.tz;
  }
}

}  // namespace
