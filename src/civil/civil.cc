#include "civil/civil.h"

namespace datetimelib::civil {
namespace {

constexpr std::int64_t kLimit = std::int64_t{1} << 40;
constexpr std::int64_t kDaysPerEra = 146097;  // 400 Gregorian years

// FloorMod without its product, which overflows for n near INT64_MIN.
constexpr std::int64_t Rest(std::int64_t n, std::int64_t d) {
  return n % d < 0 ? n % d + d : n % d;
}

// Every field within 32 bits: 64-bit arithmetic is exact (days below 2^42,
// seconds below 2^59).
bool FitsIn32Bits(std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

std::optional<std::int64_t> CivilSeconds64(std::int64_t year, std::int64_t month,
                                           std::int64_t day, std::int64_t hour,
                                           std::int64_t minute, std::int64_t second) {
  std::int64_t days;
  if (month >= 1 && month <= 12 && year > -kFastCivilYears && year < kFastCivilYears) {
    // Fields as people and readers give them: no month carries into the year.
    days = FastDaysFromCivil(year, static_cast<int>(month), 1) + (day - 1);
  } else {
    const std::int64_t month0 = month - 1;
    const std::int64_t year_carry = FloorDiv(month0, 12);
    const int month_norm = static_cast<int>(month0 - year_carry * 12) + 1;  // [1:12]
    days = DaysFromCivil(year + year_carry, month_norm, 1) + (day - 1);
  }
  const std::int64_t total = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  if (total <= -kLimit || total >= kLimit) return std::nullopt;
  return total;
}

// Any 64-bit fields. The exact sum can exceed 64 bits, and its terms can cancel,
// so each field is split into whole 400-year eras (146 097 days each) and a small
// rest before anything is added: the era counts stay below 2^57 and the rests
// below 2^21, so no sum overflows, and the count is only formed once the eras
// show it lies near enough to 1970.
std::optional<std::int64_t> CivilSecondsWide(std::int64_t year, std::int64_t month,
                                             std::int64_t day, std::int64_t hour,
                                             std::int64_t minute, std::int64_t second) {
  // The time of day: each field as whole days and seconds within a day.
  const std::int64_t seconds_in_days = Rest(second, kSecondsPerDay) +
                                       Rest(minute, 1440) * 60 +
                                       Rest(hour, 24) * 3600;  // [0, 3 days)
  const std::int64_t time_days = FloorDiv(second, kSecondsPerDay) +
                                 FloorDiv(minute, 1440) + FloorDiv(hour, 24) +
                                 seconds_in_days / kSecondsPerDay;  // below 2^60
  const std::int64_t second_of_day = seconds_in_days % kSecondsPerDay;

  // Months carry into the year: month == 12 * q + r, r in [0, 11], and month 0 is
  // December of the year before.
  const std::int64_t q = FloorDiv(month, 12);
  const std::int64_t r = Rest(month, 12);
  const std::int64_t year_carry = r == 0 ? q - 1 : q;
  const int month_norm = r == 0 ? 12 : static_cast<int>(r);

  // year + year_carry as eras and a year of the era in [0, 399]: the calendar
  // repeats every era, so the first of the month lies whole eras from that year's.
  std::int64_t year_of_era = Rest(year, 400) + Rest(year_carry, 400);  // [0, 798]
  std::int64_t eras = FloorDiv(year, 400) + FloorDiv(year_carry, 400) + year_of_era / 400;
  year_of_era %= 400;

  // day - 1 + time_days, likewise.
  eras += FloorDiv(day, kDaysPerEra) + FloorDiv(time_days, kDaysPerEra);
  const std::int64_t rest_days = DaysFromCivilByEras(year_of_era, month_norm, 1) - 1 +
                                 Rest(day, kDaysPerEra) +
                                 Rest(time_days, kDaysPerEra);  // below 2^20 in size

  // Beyond 100 eras, 14 million days, the rest cannot bring the count back
  // within 2^40 seconds (12.7 million days).
  if (eras < -100 || eras > 100) return std::nullopt;
  const std::int64_t total =
      (eras * kDaysPerEra + rest_days) * kSecondsPerDay + second_of_day;
  if (total <= -kLimit || total >= kLimit) return std::nullopt;
  return total;
}

}  // namespace

std::optional<std::int64_t> CivilSeconds(std::int64_t year, std::int64_t month,
                                         std::int64_t day, std::int64_t hour,
                                         std::int64_t minute, std::int64_t second) {
  if (FitsIn32Bits(year) && FitsIn32Bits(month) && FitsIn32Bits(day) &&
      FitsIn32Bits(hour) && FitsIn32Bits(minute) && FitsIn32Bits(second)) {
    return CivilSeconds64(year, month, day, hour, minute, second);
  }
  return CivilSecondsWide(year, month, day, hour, minute, second);
}

}  // namespace datetimelib::civil
