// Daylight-saving dates computed from the zone's current rule.
#include "timezone/dst_rule_dates.h"

#include "AdDateTime.h"
#include "civil/civil.h"
#include "text/canonical_text.h"
#include "text/strftime_text.h"
#include "zone/current_zone.h"
#include "zone/local_time.h"

namespace datetimelib::timezone {
namespace {

// The text of a transition's local date-time moved by `shift_seconds`.
//
// The text is written from the rule's own local fields, not from a value
// composed from them: the end of a rule with negative daylight saving (Dublin's
// 01:00 GMT in March) is a local time that the clocks skip, and composing it
// would move it to 02:00. Fields outside the range give the text that an
// outOfRange value keeps for them.
// Written into `out` in place, so that a caller's strings keep their buffers.
void WriteTransitionText(const zone::TransitionRule& transition, int year,
                         std::int32_t shift_seconds, std::string* out) {
  // |civil_seconds| < 2^47 for every int year: 2^31 years of 2^25 seconds.
  const std::int64_t civil_seconds =
      zone::TransitionInYear(transition, year).CivilSeconds() + shift_seconds;
  const civil::BrokenDownTime fields = civil::BreakDownUtc(civil_seconds);
  const AdDateTime value(fields.year, fields.month, fields.day, fields.hour,
                         fields.minute, fields.second);
  if (!value.IsValid()) {
    value.FormatInto(*out, text::kCanonicalPattern);
    return;
  }
  text::WritePattern(fields, civil_seconds, text::kCanonicalPattern, out);
}

}  // namespace

void WriteRuleDates(const zone::PosixRule& rule, int year, std::string* start,
                    std::string* end) {
  if (rule.dst != zone::PosixRule::Dst::kWithRules) {
    start->clear();
    end->clear();
    return;
  }
  WriteTransitionText(rule.start, year, -1, start);
  WriteTransitionText(rule.end, year, 0, end);
}

}  // namespace datetimelib::timezone

int AdDateTime::GenerateDSTDates(int year, std::string& start, std::string& end) {
  const datetimelib::zone::PosixRule rule = datetimelib::zone::CurrentRule();
  datetimelib::timezone::WriteRuleDates(rule, year, &start, &end);
  return 1;
}
