// TZ values of every kind the C library reads, held against localtime_r and
// mktime (every three hours from 1970 to 2038 and around each change), against
// its `timezone` and its daylight-saving changes; and the values whose glibc
// reading is plainly wrong, held to the reading made here instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "AdDateTime.h"
#include "support/env_guard.h"
#include "support/glibc_agreement.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "zone/posix_rule.h"

namespace {

using datetimelib::testing::TzGuard;

std::tm Local(std::int64_t instant) {
  const std::time_t t = static_cast<std::time_t>(instant);
  std::tm fields{};
  localtime_r(&t, &fields);
  return fields;
}

std::string Text(std::tm fields) {
  timegm(&fields);  // carries a second 60 into the next minute, as the end text does
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}

// The start and end texts of the changes in and out of daylight time that
// localtime_r makes in local `year`, in GenerateDSTDates' terms: the start is the
// last second before the change, the end the change read in the time before it.
void GlibcChanges(int year, std::vector<std::string>* starts,
                  std::vector<std::string>* ends) {
  std::tm first{};
  first.tm_year = year - 1900;
  first.tm_mday = 1;
  const std::int64_t from = timegm(&first) - 10 * 86400;
  for (std::int64_t t = from; t < from + 386 * 86400; t += 3600) {
    const bool dst = Local(t).tm_isdst > 0;
    if ((Local(t + 3600).tm_isdst > 0) == dst) continue;
    std::int64_t low = t, high = t + 3600;  // flips in (low, high]
    while (high - low > 1) {
      const std::int64_t middle = low + (high - low) / 2;
      ((Local(middle).tm_isdst > 0) == dst ? low : high) = middle;
    }
    std::tm before = Local(low);
    if (before.tm_year + 1900 != year) continue;
    if (dst) {
      before.tm_sec += 1;
      ends->push_back(Text(before));
    } else {
      starts->push_back(Text(before));
    }
  }
}

// Each value as glibc reads it; `uses_dst` is UsesDST (the current rule's, which
// for a zone file of the right/ tree, without a footer rule, has none).
TEST(TzValues, AgreeWithGlibc) {
  const struct {
    const char* tz;
    int uses_dst;
  } cases[] = {
      // Zone files that count leap seconds, by relative and absolute path.
      {"right/UTC", 0},
      {"right/America/New_York", 0},
      {":right/Europe/Dublin", 0},
      {"right/Pacific/Apia", 0},
      {":/usr/share/zoneinfo/right/Asia/Kolkata", 0},
      // Other paths: the posix/ tree, absolute, relative to the zone folder,
      // leading colon, and TZDIR (the "Here" of the loop below).
      {"posix/Europe/Berlin", 1},
      {"/usr/share/zoneinfo/Asia/Tokyo", 0},
      {"../zoneinfo/Europe/Paris", 1},
      {"./America/Sao_Paulo", 0},
      {":Australia/Lord_Howe", 1},
      {"Europe/Dublin", 1},  // winter as daylight time: standard time is UTC+1
      {"Here", 1},
      // Rule strings: text after a complete rule, which glibc passes over.
      {"EST5EDT,M3.2.0,M11.1.0,extra", 1},
      {"EST5EDT,M3.2.0/2:00:00,M11.1.0/2 trailing words", 1},
      {"CST6CDT,M3.2.0/2,M11.1.0/2x", 1},
      // The extended ranges: offsets to 24:59:59, times to 167:59:59 either way.
      {"AAA24:59:59BBB5,J60/2,J300/2", 1},
      {"AAA4BBB,J60/167:59:59,J300/2", 1},
      {"AAA-24:59:59BBB-23,M3.5.0/-167:59:59,M10.5.0/167", 1},
      {"EST5EDT,M3.2.0/26,M11.1.0/-1", 1},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 1},
      // Quoted names, offsets with minutes and seconds.
      {"<+0545>-5:45", 0},
      {"IST-5:30", 0},
      {"LMT-0:17:30DMT-1:17:30,M3.5.0,M10.5.0/3", 1},
      {"<-0325>3:25:45<-0225>2:25:45,J100/0,J300/24", 1},
      // Julian and zero-based days, southern rules.
      {"XXX3YYY,J60/0,J300/25", 1},
      {"ZZZ-12:45ZZY,59/0,300/-3", 1},
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", 1},
      // Defaults: the second transition, the commas, a time after "/".
      {"EST5EDT,M3.2.0", 1},
      {"EST5EDT,J70/3", 1},
      {"EST5EDT4M3.2.0/2M11.1.0", 1},
      {"EST5EDT,M3.2.0/,M11.1.0/x", 1},
      // Names without an offset: UTC under the name.
      {"XYZ", 0},
      {"XYZ+", 0},
      {"<+0545>", 0},
  };
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  std::filesystem::copy_file("/usr/share/zoneinfo/Pacific/Chatham", folder.Path("Here"));
  const datetimelib::testing::EnvGuard tzdir("TZDIR", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    datetimelib::testing::EnvGuard::Set(
        "TZDIR", std::string(c.tz) == "Here" ? folder.path().c_str() : nullptr, nullptr);
    std::string_view rule = c.tz;
    if (rule.front() == ':') rule.remove_prefix(1);
    EXPECT_TRUE(datetimelib::platform::ReadRule(rule).as_c_library);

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
    if (c.uses_dst == 0) continue;
    std::vector<std::string> starts, ends;
    GlibcChanges(2021, &starts, &ends);
    EXPECT_NE(std::find(starts.begin(), starts.end(), start), starts.end()) << start;
    EXPECT_NE(std::find(ends.begin(), ends.end(), end), ends.end()) << end;
  }
}

}  // namespace

// Where glibc's reading is plainly wrong, the reading made here: a malformed part
// after the standard offset leaves standard time alone (glibc keeps daylight time
// nearly all year, or makes up a nameless one at UTC), a number beyond its range
// leaves UTC under the name (glibc clamps it), and a daylight name without rules
// takes posixrules' changes at their own local times (glibc moves the autumn one
// to 02:00 UTC, 22:00 daylight time the evening before in New York).
TEST(TzValues, DepartFromGlibcWherePlainlyWrong) {
  constexpr std::int64_t kJuly2021 = 1625140800;       // 2021-07-01 12:00:00 UTC
  constexpr std::int64_t kGlibcFallBack = 1162087200;  // 2006-10-29 02:00:00 UTC
  constexpr std::int64_t kFallBack = 1162101600;       // 2006-10-29 06:00:00 UTC
  const struct {
    const char* tz;
    std::int64_t instant;
    const char* local;  // "%Y-%m-%d %H:%M:%S %Z"
    double offset_minutes;
    int uses_dst;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0x", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST5EDT,foo", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST5EDT,M3.2.0/2x,M11.1.0", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST5EDT,M3.2.0/200,M11.1.0", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST5EDT+,M3.2.0,M11.1.0", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST5x", kJuly2021, "2021-07-01 07:00:00 EST", 300, 0},
      {"EST25", kJuly2021, "2021-07-01 12:00:00 EST", 0, 0},
      {"EST5:75", kJuly2021, "2021-07-01 12:00:00 EST", 0, 0},
      {"XST5XDT", kGlibcFallBack, "2006-10-28 22:00:00 XDT", 300, 1},
      {"XST5XDT", kFallBack - 1, "2006-10-29 01:59:59 XDT", 300, 1},
      {"XST5XDT", kFallBack, "2006-10-29 01:00:00 XST", 300, 1},
  };
  for (const auto& c : cases) {
    const TzGuard tz(c.tz);
    const AdDateTime value(AdTime(static_cast<std::int32_t>(c.instant)));
    EXPECT_EQ(value.Format("%Y-%m-%d %H:%M:%S %Z"), c.local) << c.tz;
    EXPECT_EQ(AdDateTime::GetGMTOffset(), c.offset_minutes) << c.tz;
    EXPECT_EQ(AdDateTime::UsesDST(), c.uses_dst) << c.tz;
  }
}
