// A second 60 is read only where the zone inserts that second: at each inserted
// one, every reader and writer of local time is held against glibc by the
// agreement checker (the right/ rows of TzValues.AgreeWithGlibc). Elsewhere it
// is refused, and leaves the count as an impossible field does.
#include <gtest/gtest.h>

#include <utility>

#include "AdDateTime.h"
#include "support/tz_guard.h"

namespace {

TEST(LeapSeconds, SecondSixtyWhereNoneIsInsertedIsRefused) {
  for (const auto& [zone, text] : {std::pair{"right/UTC", "2016-12-30 23:59:60"},
                                   std::pair{"UTC", "2016-12-31 23:59:60"}}) {
    const datetimelib::testing::TzGuard tz(zone);
    AdDateTime value(AdTime(12345));
    EXPECT_EQ(value.ParseDateTime(text), 0) << zone;
    EXPECT_FALSE(value.IsValid()) << zone;
    EXPECT_EQ(value.GetCTime().GetTime(), 12345) << zone;
  }
}

}  // namespace
