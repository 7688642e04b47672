// Zone files and rule strings as TZ loads them: the size a zone file may have,
// the standard time of a file without a rule, the footer after the last
// transition, and the changes a daylight name without rules takes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "AdDateTime.h"
#include "support/env_guard.h"
#include "support/glibc_agreement.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "support/tzif_bytes.h"
#include "zone/local_time.h"

namespace {

using datetimelib::testing::CheckAgreementWithGlibc;
using datetimelib::testing::TempDir;
using datetimelib::testing::TzGuard;
using datetimelib::testing::TzifBytes;
using datetimelib::testing::TzifParts;
using datetimelib::zone::BreakDownLocal;

// A zone file of `types`, named by `names` (each NUL-terminated), that changes
// to type `indices[i]` at `times[i]`; no rule string.
TzifParts Zone(std::vector<TzifParts::Type> types, std::string_view names,
               std::vector<std::int64_t> times = {},
               std::vector<std::uint8_t> indices = {}) {
  TzifParts parts;
  parts.types = std::move(types);
  parts.designations = names;
  parts.times = std::move(times);
  parts.type_indices = std::move(indices);
  parts.footer = "\n\n";
  return parts;
}

class ZoneFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }
  TempDir folder_;
};

// Up to 1 MiB, a zone file is read; beyond, TZ names nothing readable (UTC).
// A file's abbreviations may be one empty one; a long one is cut to 15 bytes.
TEST_F(ZoneFiles, SizeAndAbbreviations) {
  const std::string one_hour = TzifBytes(Zone({{3600, 0, 0}}, {"ONE\0", 4}));
  const struct {
    const char* name;
    std::string bytes;
    std::int32_t offset;
    const char* abbreviation;
  } cases[] = {
      {"largest", one_hour + std::string((1 << 20) - one_hour.size(), '\0'), 3600, "ONE"},
      {"too_large", one_hour + std::string((1 << 20) + 1 - one_hour.size(), '\0'), 0, ""},
      {"unnamed", TzifBytes(Zone({{7200, 0, 0}}, {"\0", 1})), 7200, ""},
      {"long", TzifBytes(Zone({{60, 0, 0}}, {"ABCDEFGHIJKLMNOPQ\0", 18})), 60,
       "ABCDEFGHIJKLMNO"},
  };
  for (const auto& c : cases) {
    const TzGuard tz(folder_.Write(c.name, c.bytes).c_str());
    EXPECT_EQ(BreakDownLocal(0).utc_offset, c.offset) << c.name;
    EXPECT_STREQ(BreakDownLocal(0).abbreviation, c.abbreviation) << c.name;
  }
}

// Without a rule string (here a version 1 file), the standard time last in
// force is the zone's: where its last change is into daylight time, the
// standard type before it, which may be the first transition's, not the first
// type's.
TEST_F(ZoneFiles, WithoutARuleTheLastStandardTimeHolds) {
  TzifParts one =
      Zone({{-10800, 0, 0}, {-7200, 1, 4}}, {"XST\0XDT\0", 8}, {1000000000}, {1});
  TzifParts two = Zone({{0, 0, 0}, {-10800, 0, 4}, {-7200, 1, 8}},
                       {"LMT\0XST\0XDT\0", 12}, {900000000, 1000000000}, {1, 2});
  for (TzifParts* parts : {&one, &two}) {
    parts->version = '\0';
    const std::string name = std::to_string(parts->times.size());
    const TzGuard tz(folder_.Write(name, TzifBytes(*parts)).c_str());
    EXPECT_EQ(AdDateTime::GetGMTOffset(), 180.0) << name;
  }
}

// Files that each stress one reading rule, held against glibc's reading of the
// same file (breakdowns and compositions) over the years named:
//  * before the first change, the first standard type, else the first type;
//  * from its last transition on, the footer answers: after one in 2099, the
//    last year laid out as periods, and after one beyond; the leap seconds
//    listed up to then still count;
//  * a leap-second correction that falls by one drops a second;
//  * lookups start from an index of 2^21-second buckets counted from 4 days
//    before -2^31: a change one second into a bucket belongs to the next one.
TEST_F(ZoneFiles, AgreeWithGlibc) {
  constexpr std::int64_t k1972 = 63072000, kDay = 86400;
  const auto footer = [](std::int64_t last) {
    TzifParts parts = Zone({{0, 0, 0}, {3600, 0, 4}}, {"AAA\0LLL\0", 8}, {last}, {1});
    parts.footer = "\nFFF-2\n";
    parts.leaps = {{78796800, 1}, {4086547201, 2}};  // 1972-07-01, 2099-07-01
    return parts;
  };
  TzifParts negative_leap = Zone({{0, 0, 0}}, {"UTC\0", 4});
  negative_leap.leaps = {{78796800, 1}, {94694401, 0}};
  const std::int64_t bucket = std::int64_t{INT32_MIN} - 4 * kDay + 1000 * (1 << 21) + 1;
  const struct {
    TzifParts parts;
    std::int64_t first, last;
  } cases[] = {
      {Zone({{3600, 1, 0}, {7200, 0, 4}}, {"AAA\0BBB\0", 8}, {1000000000}, {0}), 0,
       INT32_MAX},
      {Zone({{3600, 1, 0}, {7200, 1, 4}}, {"AAA\0BBB\0", 8}, {1000000000}, {0}), 0,
       INT32_MAX},
      // 2099-05-31, 2100-01-01 and 2150-01-01; a year past each, and 2101.
      {footer(4083868800), 4083868800 - 5 * kDay, 4133980800 + kDay},
      {footer(4102444800), 4102444800 - 5 * kDay, 4133980800 + kDay},
      {footer(5680281600), 4133980800 - 5 * kDay, 5680281600 + 400 * kDay},
      {negative_leap, k1972, k1972 + 3 * 365 * kDay},
      {Zone({{0, 0, 0}, {3600, 0, 4}}, {"AAA\0BBB\0", 8}, {bucket}, {1}),
       bucket - 5 * kDay, bucket + 5 * kDay},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string path = folder_.Write(std::to_string(++row), TzifBytes(c.parts));
    const auto report = CheckAgreementWithGlibc(path.c_str(), 7, c.first, c.last);
    EXPECT_GT(report.instants_checked, 20) << row;
    EXPECT_TRUE(report.mismatches.empty()) << row << ": " << report.mismatches.front();
  }
}

// A footer whose transitions do not read gives standard time alone, whichever
// part fails, where glibc's reading goes its own way. A type 68 years east,
// never in force, widens the span that composing looks through past the
// laid-out periods' end, into the years the rule answers: nothing half read may
// reach the calendar there.
TEST_F(ZoneFiles, FooterWithMalformedTransitionsKeepsStandardTime) {
  for (const char* footer :
       {"\nEST5EDT,M0.1.0,M11.1.0\n", "\nEST5EDT,M3.2.0,M0.1.0\n",
        "\nEST5EDT,M3.0.0,M11.1.0\n", "\nEST5EDT,M3.2.7,M11.1.0\n"}) {
    TzifParts parts = Zone({{0, 0, 0}, {-18000, 0, 4}, {INT32_MAX, 0, 0}},
                           {"AAA\0EST\0", 8}, {946684800}, {1});
    parts.footer = footer;
    const TzGuard tz(folder_.Write("zone", TzifBytes(parts)).c_str());
    for (const long month : {1L, 7L, 12L}) {
      EXPECT_EQ(AdDateTime(2037, month, 10, 12, 0, 0).Format("%H %z"), "12 -0500")
          << footer << month;
    }
  }
}

// A daylight name without rules takes posixrules' changes, each moved by the
// difference of the offsets in force before it (a change after daylight time,
// not marked as standard time, by the daylight offsets'), and its footer after
// the last of them, and its leap seconds. For the years after a posixrules
// without a rule of its own, the United States rule, as without posixrules.
TEST_F(ZoneFiles, DaylightNameWithoutRules) {
  const datetimelib::testing::EnvGuard tzdir("TZDIR", folder_.path().c_str());
  // 2006-04-02 07:00 and 2006-10-29 06:00 UTC
  TzifParts rules = Zone({{-18000, 0, 0}, {-14400, 1, 4}}, {"EST\0EDT\0", 8},
                         {1143961200, 1162101600}, {1, 0});
  rules.indicators = true;
  rules.footer = "\nZST3\n";
  rules.leaps = {{1230768000, 1}};  // 2008-12-31 23:59:60 UTC
  folder_.Write("posixrules", TzifBytes(rules));
  const TzGuard tz("XST3XDT1");  // daylight 3 h later than New York's: at 09:00 UTC
  EXPECT_EQ(BreakDownLocal(1162101600 + 3 * 3600 - 1).utc_offset, -3600);
  EXPECT_STREQ(BreakDownLocal(1162101600 + 3 * 3600).abbreviation, "ZST");
  EXPECT_EQ(BreakDownLocal(0).utc_offset, -10800);   // before the first change
  EXPECT_EQ(BreakDownLocal(1230768000).second, 60);  // posixrules' leap seconds too
  std::string start, end;  // the rule of later years: posixrules has none
  AdDateTime::GenerateDSTDates(2021, start, end);
  EXPECT_EQ(start + " / " + end, "2021-03-14 01:59:59 / 2021-11-07 02:00:00");
  // A change marked as given in standard time moves by the standard offsets.
  rules.indicator_bytes = std::string("\1\0\0\0", 4);
  folder_.Write("posixrules", TzifBytes(rules));
  const TzGuard marked("XST+3XDT1");
  EXPECT_EQ(BreakDownLocal(1162101600 + 2 * 3600 - 1).utc_offset, -3600);
  EXPECT_STREQ(BreakDownLocal(1162101600 + 2 * 3600).abbreviation, "ZST");
  // The C library passes over a posixrules of one type: the United States rule.
  folder_.Write("posixrules", TzifBytes(Zone({{-18000, 0, 0}}, {"EST\0", 4})));
  const TzGuard one_type("YST3YDT1");
  EXPECT_EQ(BreakDownLocal(1625140800).utc_offset, -3600);  // 2021-07-01 12:00 UTC
}

}  // namespace
