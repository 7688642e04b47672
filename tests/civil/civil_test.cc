#include "civil/civil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <tuple>

#include "support/value_text.h"

namespace {

using namespace datetimelib::civil;

using Fields = std::tuple<std::int64_t, int, int, int, int, int, int, int>;

// Year, month, day, hour, minute, second, weekday and day of the year.
Fields FieldsOf(const CivilFields& f) {
  return {f.date.year, f.date.month, f.date.day, f.hour,
          f.minute,    f.second,     f.weekday,  f.yearday};
}

Fields GmtimeFields(std::int64_t t) {
  const time_t value = static_cast<time_t>(t);
  std::tm e{};
  gmtime_r(&value, &e);
  return {e.tm_year + 1900L, e.tm_mon + 1, e.tm_mday, e.tm_hour,
          e.tm_min,          e.tm_sec,     e.tm_wday, e.tm_yday};
}

// The 32-bit forms over their whole range and the general algorithms beyond it
// (a few centuries each side, and 2^40), at both ends of each day tested.
TEST(Civil, FieldsAgreeWithGmtime) {
  constexpr std::int64_t kBeyond = 200000;
  for (std::int64_t days = -kFastCivilLimit - kBeyond; days < kFastCivilLimit + kBeyond;
       days += 5) {
    for (const std::int64_t t : {days * 86400, days * 86400 + 86399})
      ASSERT_EQ(FieldsOf(CivilFieldsOf(t)), GmtimeFields(t)) << t;
  }
  EXPECT_EQ(FieldsOf(CivilFieldsOf(std::int64_t{1} << 40)),
            GmtimeFields(std::int64_t{1} << 40));
}

// Fields carry as timegm carries them; fields too large for any count are
// refused, not overflowed.
TEST(Civil, SecondsCarryLikeTimegm) {
  // Year, month, day, hour, minute and second; the last two carry many years.
  const int cases[][6] = {{2000, 13, 1, 0, 0, 0},
                          {2000, -13, 1, 0, 0, 0},
                          {2001, 3, -400, 0, 0, 0},
                          {2003, 1, 1, -49, 61, -3},
                          {1999, 25, 400, 1000, -7000, 123456}};
  for (const auto& c : cases) {
    EXPECT_EQ(CivilSeconds(c[0], c[1], c[2], c[3], c[4], c[5]),
              datetimelib::testing::UtcCount(c[0], c[1], c[2], c[3], c[4], c[5]))
        << c[0] << "/" << c[1] << "/" << c[2];
  }
  // Minutes and seconds that cancel only modulo 2^64.
  EXPECT_FALSE(CivilSeconds(1970, 1, 1, 0, std::int64_t{1} << 58, std::int64_t{1} << 60));
  // Fields beyond 32 bits that cancel take the wide path: the same counts, and
  // the same limit of 2^40 seconds either way.
  constexpr std::int64_t kWide = std::int64_t{1} << 40;
  for (std::int64_t year = 1599; year <= 2401; ++year) {
    for (const int month : {-1000, -1, 0, 1, 2, 3, 12, 14, 1000}) {
      ASSERT_EQ(CivilSeconds(year, month, 1, kWide, -60 * kWide, 0),
                CivilSeconds(year, month, 1, 0, 0, 0))
          << year << "/" << month;
    }
  }
  // Months within the year take a shorter path for most years: the same days.
  for (std::int64_t year = -kFastCivilYears - 2; year <= kFastCivilYears + 2; ++year) {
    for (int month = 1; month <= 12; ++month) {
      ASSERT_EQ(CivilSeconds(year, month, 31, 0, 0, 0),
                (DaysFromCivilByEras(year, month, 1) + 30) * kSecondsPerDay)
          << year << "/" << month;
    }
  }
  // Fields at the ends of 64 bits, whose sum of terms no 64-bit sum holds, against
  // the same instants given by small fields; nothing where no cancelling brings
  // the count back.
  constexpr std::int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  constexpr std::int64_t kYears = kMax / 12;     // a month count that still fits
  constexpr std::int64_t kEras = kMax / 146097;  // 400-year eras, as a day count
  const struct {
    std::int64_t wide[6];
    std::optional<std::int64_t> count;
  } extremes[] = {
      {{2003 - kYears, 6 + 12 * kYears, 18, 0, 0, 0}, CivilSeconds(2003, 6, 18, 0, 0, 0)},
      {{2003 + kYears, 6 - 12 * kYears, 18, 0, 0, 0}, CivilSeconds(2003, 6, 18, 0, 0, 0)},
      {{1970 + 400 * kEras, 1, 1 - 146097 * kEras, 0, 0, 0}, 0},
      {{1970, 1, kMax / 24, -24 * (kMax / 24 - 1), 0, 5}, 5},
      {{1970, 1, kMin / 1440 + 1, 0, -1440 * (kMin / 1440), -1}, -1},
      {{1970, 1, 1, kMax / 3600, -60 * (kMax / 3600), kMin / 2}, std::nullopt},
      {{1970, 1, 1, 0, kMin / 60, -60 * (kMin / 60) - 7}, -7},
      {{kMax, 12, 1, 0, 0, 0}, std::nullopt},
      {{kMax, 13, 1, 0, 0, 0}, std::nullopt},
      {{kMin, 0, 1, 0, 0, 0}, std::nullopt},
      {{kMin, kMin, kMin, kMin, kMin, kMin}, std::nullopt},
      {{kMax, kMax, kMax, kMax, kMax, kMax}, std::nullopt},
      {{1970, 1, 1, 0, 0, kMin}, std::nullopt},
      {{1970, kMin, 1, 0, 0, 0}, std::nullopt},
  };
  for (const auto& e : extremes) {
    const std::int64_t* w = e.wide;
    EXPECT_EQ(CivilSeconds(w[0], w[1], w[2], w[3], w[4], w[5]), e.count)
        << w[0] << "/" << w[1] << "/" << w[2] << " " << w[3] << ":" << w[4] << ":"
        << w[5];
  }
  for (const std::int64_t t : {kWide - 1, 1 - kWide})
    EXPECT_EQ(CivilSeconds(1970, 1, 1, 0, 0, t), t);
  EXPECT_FALSE(CivilSeconds(1970, 1, 1, 0, 0, kWide));
  // The same limit for fields within 32 bits: 2^40 s is 12 725 829 days and 2176 s.
  EXPECT_EQ(CivilSeconds(1970, 1, 12725830, 0, 0, 2175), kWide - 1);
  EXPECT_EQ(CivilSeconds(1970, 1, -12725828, 0, 0, -2175), 1 - kWide);
  EXPECT_FALSE(CivilSeconds(1970, 1, 12725830, 0, 0, 2176));
  EXPECT_FALSE(CivilSeconds(1970, 1, -12725828, 0, 0, -2176));
  EXPECT_FALSE(CivilSeconds(1970, 1, 1, 0, 0, -kWide));
}

}  // namespace
