// Leap seconds of the right/ zone files: second 60 at the inserted second from
// every reader and writer of local time, as localtime_r has it.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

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
    // Readers take a 60 only where the zone inserts that second; a refused one
    // leaves the count, as an impossible field does.
    AdDateTime refused(AdTime(12345));
    EXPECT_EQ(refused.ParseDateTime("2016-12-30 23:59:60"), 0);
    EXPECT_FALSE(refused.IsValid());
    EXPECT_EQ(refused.GetCTime().GetTime(), 12345);
  }
}

}  // namespace
