#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <type_traits>
#include <utility>

#include "AdDateTime.h"

namespace {

static_assert(!std::is_convertible_v<int, AdTime>, "a count is never implicit");
static_assert(std::is_nothrow_move_constructible_v<AdDateTime>);

// Every part truncates toward zero, so the parts of a negative span are never
// positive; the extremes show that no part overflows.
TEST(AdDuration, PartsTruncateTowardZero) {
  // Days, total hours, hours, total minutes, minutes and seconds.
  using Parts = std::array<std::int32_t, 6>;
  for (const auto& [seconds, parts] :
       {std::pair(-90061, Parts{-1, -25, -1, -1501, -1, -1}),
        std::pair(INT32_MAX, Parts{24855, 596523, 3, 35791394, 14, 7}),
        std::pair(INT32_MIN, Parts{-24855, -596523, -3, -35791394, -14, -8})}) {
    const AdDuration span = AdDuration::FromSeconds(seconds);
    EXPECT_EQ((Parts{span.GetDays(), span.GetTotalHours(), span.GetHours(),
                     span.GetTotalMinutes(), span.GetMinutes(), span.GetSeconds()}),
              parts)
        << seconds;
  }
}

TEST(AdDuration, Construction) {
  const struct {
    const char* what;
    AdDuration span;
    std::int32_t seconds;
  } cases[] = {
      {"truncated toward zero", AdDuration(-0.00001), 0},
      {"an int is days", AdDuration(1), 86400},
      {"2^31 seconds, saturated", AdDuration(2147483648.0 / 86400), INT32_MAX},
      {"saturated below", AdDuration(-1e12), INT32_MIN},
      {"NaN", AdDuration(std::nan("")), 0},
      {"parts", AdDuration(1, -1, 1, -1), 82859},
      // 24856 days are past 32 bits: the total wraps modulo 2^32.
      {"wraps", AdDuration(24856, 0, 0, 0), -2147408896},  // 2147558400 - 2^32
  };
  for (const auto& c : cases) EXPECT_EQ(c.span.GetTotalSeconds(), c.seconds) << c.what;
}

// + and - make a new valid value, from the count even of a refused one; += and
// -= keep the status and the kept text. Counts wrap modulo 2^32.
TEST(Arithmetic, StatusRulesAndWrapping) {
  AdDateTime refused(2040, 1, 1, 0, 0, 0);
  const AdDateTime shifted = refused + AdDuration(0.0);
  EXPECT_EQ(shifted.GetStatus(), AdDateTime::valid);
  EXPECT_EQ(shifted.Format("%Y"), "1970");
  refused += AdDuration(1.0);
  EXPECT_EQ(refused.Format(""), "2040/1/1 0:0:0");
  EXPECT_EQ(refused.GetCTime().GetTime(), 86400);
  AdDateTime nothing;
  nothing -= AdDuration(1.0);
  EXPECT_EQ(nothing.GetStatus(), AdDateTime::null);
  EXPECT_EQ(nothing.GetCTime().GetTime(), -86400);

  const AdDateTime last(AdTime(INT32_MAX)), first(AdTime(INT32_MIN));
  EXPECT_EQ((last + AdDuration::FromSeconds(1)).GetCTime().GetTime(), INT32_MIN);
  EXPECT_EQ((first - AdDuration::FromSeconds(1)).GetCTime().GetTime(), INT32_MAX);
  EXPECT_EQ((last - AdDateTime(AdTime(-1))).GetTotalSeconds(), INT32_MIN);
  EXPECT_EQ((AdDateTime(AdTime(-5)) - AdDateTime(AdTime(1000))).GetTotalSeconds(), -1005);
}

// Comparisons read the counts only, signed, whatever the status.
TEST(Arithmetic, ComparisonsReadCountsOnly) {
  AdDateTime invalid_twin(AdTime(1000));
  invalid_twin.SetStatus(AdDateTime::invalid);
  const AdDateTime early(AdTime(1000)), negative(AdTime(-5));
  for (const auto& [a, b, order] :
       {std::tuple(early, invalid_twin, 0), std::tuple(negative, early, -1),
        std::tuple(early, negative, 1)}) {
    SCOPED_TRACE(order);
    // ==, !=, <, <=, > and >=.
    EXPECT_EQ((std::array{a == b, a != b, a<b, a <= b, a> b, a >= b}),
              (std::array<int, 6>{order == 0, order != 0, order<0, order <= 0, order> 0,
                                  order >= 0}));
  }
}

}  // namespace
