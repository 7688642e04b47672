/*
 * Turns fields read from a text that names its zone into an instant. Local fields take the current
 * zone's reading of that civil time that matches the text's offset or abbreviation. UTC fields
 * have their offset subtracted.
 */
#include "text/named_zone.h"

#include <string_view>
#include <vector>

#include "civil/civil.h"
#include "zone/local_readings.h"

namespace datetimelib::text {

std::optional<std::int64_t> InstantInNamedZone(const civil::DateTimeFields& local,
                                               const civil::DateTimeFields& named,
                                               bool time_alone, std::int64_t usual) {
  // Civil seconds counted as if UTC; LocalReadings gives each instant the zone maps them to.
  const std::int64_t civil =
      civil::DaysFromCivil(local.year, local.month, local.day) * civil::kSecondsPerDay +
      local.hour * 3600 + local.minute * 60 + local.second;
  for (const zone::LocalReading& reading : zone::LocalReadings(civil)) {
    const bool same = named.has_zone_offset
                          ? reading.utc_offset == named.zone_offset
                          : named.zone_name == std::string_view(reading.abbreviation);
    if (same) return reading.unix_seconds;
  }
  const bool rule_names_it = named.has_zone_offset
                                 ? zone::ZoneRuleHasOffset(named.zone_offset)
                                 : zone::ZoneRuleHasAbbreviation(named.zone_name);
  // Only a time alone passes when no reading matched, keeping `usual`.
  if (time_alone && rule_names_it) return usual;
  return std::nullopt;
}

std::optional<std::int64_t> UtcInstantOfNamedZone(const civil::DateTimeFields& fields,
                                                  std::int64_t utc_instant) {
  // zone_offset counts seconds east, so 12:00 "+0100" gives 43200 - 3600, 11:00 UTC.
  if (fields.has_zone_offset) return utc_instant - fields.zone_offset;
  if (fields.zone_name == "GMT" || fields.zone_name == "UTC") return utc_instant;
  return std::nullopt;
}

}  // namespace datetimelib::text
