/*
 * Answers from the process's current zone: every instant whose local time is the given civil
 * fields, each with the offset and abbreviation it is read in, and whether the rule now in force
 * uses a given abbreviation or offset. Each function holds one shared handle from CurrentZone for
 * its whole answer.
 */
#include "zone/local_readings.h"

#include <cstring>

#include "zone/current_zone.h"

namespace datetimelib::zone {

std::vector<LocalReading> LocalReadings(std::int64_t civil_seconds) {
  // One zone for the whole answer, whatever the environment does meanwhile.
  const std::shared_ptr<const CompiledZone> shared = CurrentZone();
  const ZoneTimeline& zone = shared->timeline();
  std::vector<std::int64_t> instants;
  // Each instant is broken down again in the same timeline, so a repeated hour gives two readings
  // with different offsets.
  zone.InstantsReading(civil_seconds, &instants);
  std::vector<LocalReading> readings;
  for (const std::int64_t instant : instants) {
    const civil::BrokenDownTime fields = zone.BreakDown(instant);
    LocalReading reading{instant, fields.utc_offset, {}};
    std::memcpy(reading.abbreviation, fields.abbreviation, sizeof reading.abbreviation);
    readings.push_back(reading);
  }
  return readings;
}

bool ZoneRuleHasAbbreviation(std::string_view abbreviation) {
  const std::shared_ptr<const CompiledZone> zone = CurrentZone();
  const PosixRule& rule = zone->timeline().current_rule();
  // Daylight names and offsets count only when the rule has daylight time, whatever those fields
  // hold otherwise.
  return abbreviation == rule.std_abbreviation ||
         (rule.dst != PosixRule::Dst::kNone && abbreviation == rule.dst_abbreviation);
}

bool ZoneRuleHasOffset(std::int32_t seconds_east) {
  const std::shared_ptr<const CompiledZone> zone = CurrentZone();
  const PosixRule& rule = zone->timeline().current_rule();
  // Seconds east, as utc_offset: "-0500" arrives as -18000.
  return seconds_east == rule.std_seconds_east ||
         (rule.dst != PosixRule::Dst::kNone && seconds_east == rule.dst_seconds_east);
}

}  // namespace datetimelib::zone
