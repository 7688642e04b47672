// Leap seconds of the right/ zone files: second 60 at the inserted second from
// every reader and writer of local time, and the clock 27 s behind after 2017,
// as localtime_r and mktime have them.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>

#include "AdDateTime.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::TzGuard;

constexpr const char* kCanonical = "%Y-%m-%d %H:%M:%S";

// `instant` as localtime_r and strftime show it.
std::string GlibcText(std::int64_t instant, const char* pattern) {
  const std::time_t t = static_cast<std::time_t>(instant);
  std::tm fields{};
  localtime_r(&t, &fields);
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
        AdDateTime gmt;  // the GMT reader takes no second 60
        EXPECT_EQ(gmt.ParseDateTimeGMT(text.c_str()), instant == leap ? 0 : 1);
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

// A second outside 0..59 counts seconds after hh:mm:59 (before hh:mm:00) as
// mktime counts them: the inserted second where there is one, the next minute
// elsewhere, the second reading of a repeated hour when the seconds cross it.
// Readers take a 60 only where the zone inserts that second.
TEST(LeapSeconds, SecondsBeyond59CountAsMktimeCountsThem) {
  const struct {
    const char* zone;
    int year, month, day, hour, minute, second;
  } fields[] = {
      {"right/UTC", 1972, 6, 30, 23, 59, 61},
      {"right/UTC", 1972, 7, 1, 0, 0, -1},
      {"UTC", 2016, 12, 31, 23, 59, 60},
      {"America/New_York", 2004, 10, 31, 0, 59, 7259},
      {"America/New_York", 2004, 4, 4, 1, 59, 60},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(std::string(f.zone) + " " + std::to_string(f.second));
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
    EXPECT_EQ(value.GetCTime().GetTime(), mktime(&asked));
  }
  // A refused 60 leaves the count, as an impossible field does.
  for (const auto& [zone, text] : {std::pair{"right/UTC", "2016-12-30 23:59:60"},
                                   std::pair{"UTC", "2016-12-31 23:59:60"}}) {
    const TzGuard tz(zone);
    AdDateTime value(AdTime(12345));
    EXPECT_EQ(value.ParseDateTime(text), 0) << zone;
    EXPECT_FALSE(value.IsValid()) << zone;
    EXPECT_EQ(value.GetCTime().GetTime(), 12345) << zone;
  }
}

}  // namespace
