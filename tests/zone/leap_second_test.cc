// Leap seconds of the right/ zone files: second 60 at the inserted second from
// every reader and writer of local time, and the clock 27 s behind after 2017,
// as localtime_r and mktime have them.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "AdDateTime.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "support/tzif_bytes.h"
#include "zone/local_time.h"

namespace {

using datetimelib::testing::TzGuard;

constexpr const char* kCanonical = "%Y-%m-%d %H:%M:%S";

std::tm Local(std::int64_t instant) {
  const std::time_t t = static_cast<std::time_t>(instant);
  std::tm fields{};
  localtime_r(&t, &fields);
  return fields;
}

std::string GlibcText(std::int64_t instant, const char* pattern) {
  const std::tm fields = Local(instant);
  char text[64];
  std::strftime(text, sizeof text, pattern, &fields);
  return text;
}

// The inserted seconds of 1972-06-30 and 2016-12-31 and the seconds either side,
// in UTC and New York time: the second's getter, Format, the compact form, and
// each text read back to the count (ParseDateTime, ParseTolvaneDateTime). The
// breakdowns and field compositions are held against glibc in tz_values_test.
TEST(LeapSeconds, TheInsertedSecondReadsAsSecond60) {
  for (const char* zone : {"right/UTC", "right/America/New_York"}) {
    const TzGuard tz(zone);
    for (const std::int64_t leap : {78796800, 1483228826}) {
      for (const std::int64_t instant : {leap - 1, leap, leap + 1}) {
        SCOPED_TRACE(std::string(zone) + " at " + std::to_string(instant));
        const AdDateTime value(AdTime(static_cast<std::int32_t>(instant)));
        EXPECT_EQ(value.GetSecond() == 60, instant == leap);
        const std::string text = value.Format(kCanonical);
        EXPECT_EQ(text, GlibcText(instant, kCanonical));
        EXPECT_EQ(value.Format("%T %S"), GlibcText(instant, "%T %S"));
        const std::string compact = value.FormatTolvane();
        EXPECT_EQ(compact.substr(compact.size() - 2), GlibcText(instant, "%S"));
        AdDateTime parsed;
        EXPECT_EQ(parsed.ParseDateTime(text.c_str()), 1);
        EXPECT_EQ(parsed.GetCTime().GetTime(), instant);
        AdDateTime typed;
        typed.ParseTolvaneDateTime(compact.c_str());
        EXPECT_TRUE(typed.IsValid());
        EXPECT_EQ(typed.GetCTime().GetTime(), instant);
      }
    }
  }
}

// GMT texts are plain UTC arithmetic on the count, leap seconds or not: from
// 2017 on, 27 s ahead of the local clock of right/UTC.
TEST(LeapSeconds, GmtTextsCountNoLeapSeconds) {
  const TzGuard tz("right/UTC");
  const AdDateTime value(AdTime(1500000000));
  EXPECT_EQ(value.Format(kCanonical), "2017-07-14 02:39:33");
  EXPECT_EQ(value.FormatGMT(kCanonical), "2017-07-14 02:40:00");
}

// A zone file's rule after 2100 counts the leap seconds listed before then, the
// last year of the laid-out periods included.
TEST(LeapSeconds, CountInTheRuleAfterTheTable) {
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  datetimelib::testing::TzifParts parts;
  parts.types = {{3600, 0, 0}};
  parts.designations = std::string("ONE\0", 4);
  parts.times = {1000000000};
  parts.type_indices = {0};
  parts.leaps = {{78796800, 1}, {4086547201, 2}};  // 1972-07-01, 2099-07-01
  parts.footer = "\nONE-1\n";
  const TzGuard tz(folder.Write("zone", datetimelib::testing::TzifBytes(parts)).c_str());
  const std::int64_t k2101 = 4133980800;
  EXPECT_EQ(datetimelib::platform::BreakDownLocal(k2101).second, Local(k2101).tm_sec);
}

// A daylight name without rules takes posixrules' leap seconds with its changes.
TEST(LeapSeconds, ComeWithPosixrules) {
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  std::filesystem::copy_file("/usr/share/zoneinfo/right/America/New_York",
                             folder.Path("posixrules"));
  const datetimelib::testing::EnvGuard tzdir("TZDIR", folder.path().c_str());
  const TzGuard tz("XST5XDT");
  EXPECT_EQ(AdDateTime(AdTime(1500000000)).Format("%Y-%m-%d %H:%M:%S %Z"),
            "2017-07-13 22:39:33 XDT");
  EXPECT_EQ(AdDateTime(AdTime(78796800)).GetSecond(), 60);
}

// A second outside 0..59 counts seconds after hh:mm:59 (before hh:mm:00) as
// mktime counts them: the inserted second where there is one, the next minute
// elsewhere, the second reading of a repeated hour when the seconds cross it.
// Readers take a 60 only where the zone inserts that second.
TEST(LeapSeconds, SecondsBeyond59CountAsMktimeCountsThem) {
  const struct {
    const char* zone;
    int year, month, day, hour, minute, second;
  } fields[] = {
      {"right/UTC", 1972, 6, 30, 23, 59, 60},
      {"right/UTC", 1972, 6, 30, 23, 59, 61},
      {"right/UTC", 1972, 7, 1, 0, 0, -1},
      {"UTC", 2016, 12, 31, 23, 59, 60},
      {"America/New_York", 2004, 10, 31, 0, 59, 7259},
      {"America/New_York", 2004, 4, 4, 1, 59, 60},
  };
  for (const auto& f : fields) {
    const TzGuard tz(f.zone);
    std::tm asked{};
    asked.tm_year = f.year - 1900;
    asked.tm_mon = f.month - 1;
    asked.tm_mday = f.day;
    asked.tm_hour = f.hour;
    asked.tm_min = f.minute;
    asked.tm_sec = f.second;
    asked.tm_isdst = -1;
    const AdDateTime value(f.year, f.month, f.day, f.hour, f.minute, f.second);
    EXPECT_EQ(value.GetCTime().GetTime(), mktime(&asked))
        << f.zone << " " << f.hour << ":" << f.minute << ":" << f.second;
  }
  const struct {
    const char* zone;
    const char* text;
    int read;
  } texts[] = {
      {"right/UTC", "2016-12-31 23:59:60", 1},
      {"right/UTC", "2016-12-30 23:59:60", 0},
      {"UTC", "2016-12-31 23:59:60", 0},
      {"right/America/New_York", "2016-12-31 18:59:60", 1},
  };
  for (const auto& t : texts) {
    const TzGuard tz(t.zone);
    AdDateTime value(AdTime(12345));
    EXPECT_EQ(value.ParseDateTime(t.text), t.read) << t.zone << " " << t.text;
    EXPECT_EQ(value.IsValid(), t.read) << t.zone << " " << t.text;
    // A refused 60 leaves the count, as an impossible field does.
    EXPECT_EQ(value.GetCTime().GetTime() == 12345, t.read == 0)
        << t.zone << " " << t.text;
    AdDateTime gmt;
    EXPECT_EQ(gmt.ParseDateTimeGMT(t.text), 0) << t.zone << " " << t.text;
  }
}

}  // namespace
