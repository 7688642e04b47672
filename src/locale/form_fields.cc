#include "locale/form_fields.h"

#include <cstddef>
#include <optional>

#include "civil/civil.h"

namespace datetimelib::locale {
namespace {

// The year with century of a year in an era: in the era named, else in the
// first era that holds the date.
std::optional<int> YearInEras(const std::vector<Era>& eras, const DateReading& date) {
  for (std::size_t era = 0; era < eras.size(); ++era) {
    if (date.era >= 0 && static_cast<std::size_t>(date.era) != era) continue;
    if (const std::optional<int> year =
            YearOfEra(eras[era], date.era_year, date.month, date.day)) {
      return year;
    }
  }
  return std::nullopt;
}

// The year with century; -1 where the form read no year, nothing where the era
// holds no such date.
std::optional<int> YearOf(const DateReading& date, const std::vector<Era>& eras) {
  int year = date.year;
  if (date.era_year >= 0) {
    const std::optional<int> in_era = YearInEras(eras, date);
    if (!in_era) return std::nullopt;
    year = *in_era;
  }
  // A century written apart replaces the one the two-digit year implies.
  if (date.century >= 0) year = date.century * 100 + year % 100;
  return year;
}

// The hour of the 24-hour clock; -1 where the form read none, nothing where
// the hour cannot be.
std::optional<int> HourOf(const TimeReading& time) {
  if (time.hour12 >= 0) {
    if (time.hour12 < 1 || time.hour12 > 12) return std::nullopt;
    return time.hour12 % 12 + (time.pm == 1 ? 12 : 0);
  }
  // An AM/PM word beside a 24-hour clock must be the one of that hour.
  if (time.hour >= 0 && time.pm >= 0 && (time.hour >= 12) != (time.pm == 1)) {
    return std::nullopt;
  }
  return time.hour;
}

}  // namespace

bool ResolveFields(const FormValues& values, const std::vector<Era>& eras,
                   civil::DateTimeFields* out) {
  const std::optional<int> year = YearOf(values.date, eras);
  const std::optional<int> hour = HourOf(values.time);
  if (!year || !hour) return false;
  civil::DateTimeFields fields;  // 1899-12-30 00:00:00 until the text says otherwise
  if (*year >= 0) {
    fields.year = *year;
    fields.month = values.date.month;
    fields.day = values.date.day;
  }
  if (*hour >= 0) fields.hour = *hour;
  if (values.time.minute >= 0) fields.minute = values.time.minute;
  if (values.time.second >= 0) fields.second = values.time.second;
  fields.has_zone_offset = values.zone.has_offset;
  fields.zone_offset = values.zone.offset;
  fields.zone_name = values.zone.name;
  if (!civil::IsPossibleDateTime(fields)) return false;
  if (values.date.weekday >= 0 &&
      civil::WeekdayFromDays(civil::DaysFromCivil(fields.year, fields.month,
                                                  fields.day)) != values.date.weekday) {
    return false;
  }
  *out = fields;
  return true;
}

}  // namespace datetimelib::locale
