// POSIX TZ rule strings ("EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"): a pure
// reader and the arithmetic from a transition rule and a year to a local date.
//
// No I/O and no process state: the same string gives the same rule anywhere.
// Where the rule string comes from (TZ itself, or the footer of a zone file) is
// decided in zone_source.h.
//
// Sign convention. POSIX writes offsets positive *west* of Greenwich ("EST5" is
// five hours behind UTC). Every offset stored here is seconds *east* of UTC, the
// way tm_gmtoff counts; the parser flips the sign once, where it reads an offset,
// and fields carry "east" in their names so that the flip is never repeated.
#ifndef DATETIMELIB_ZONE_POSIX_RULE_H_
#define DATETIMELIB_ZONE_POSIX_RULE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "civil/civil.h"

namespace datetimelib::zone {

// The day of the year and the time of day of one change between standard and
// daylight time.
struct TransitionRule {
  enum class Form {
    kMonthWeekDay,  // "Mm.w.d": the w-th weekday d of month m
    kJulian,        // "Jn": day n of [1:365]; 29 February is never counted
    kZeroBased,     // "n": day n of [0:365] counted from 1 January; 29 February counts
  };
  Form form = Form::kMonthWeekDay;
  int month = 1;    // [1:12], kMonthWeekDay
  int week = 1;     // [1:5], 5 == last; kMonthWeekDay
  int weekday = 0;  // [0:6], 0 == Sunday; kMonthWeekDay
  int day = 1;      // [1:365] for kJulian, [0:365] for kZeroBased
  // Local time of day of the change, in the time in force before it. It may lie
  // before 00:00 or beyond 24:00 of the rule's day ("M3.4.4/26" is Friday 02:00).
  std::int32_t time_seconds = 2 * 3600;  // [-167:59:59, +167:59:59]
};

struct PosixRule {
  enum class Dst {
    kNone,          // standard time all year ("<+0530>-5:30")
    kWithoutRules,  // a daylight name but no transition rules ("EST5EDT"); the
                    // reader of the rule decides when daylight time applies
    kWithRules,     // complete ("EST5EDT,M3.2.0,M11.1.0")
  };

  std::string std_abbreviation;
  std::int32_t std_seconds_east = 0;  // [-24:59:59, +24:59:59]
  Dst dst = Dst::kNone;
  std::string dst_abbreviation;  // empty with kNone
  // [-24:59:59, +24:59:59]; std + 1 h when not written (up to 25:59:59)
  std::int32_t dst_seconds_east = 0;
  TransitionRule start;  // standard to daylight time; meaningful with kWithRules
  TransitionRule end;    // daylight to standard time; meaningful with kWithRules
};

// What a TZ value, or a zone file's footer, says when read as a rule string.
//
//   rule       = std offset [dst [offset] [rules]]
//   std, dst   = 3*ALPHA | "<" 3*(ALPHA / DIGIT / "+" / "-") ">"
//   offset     = ["+" / "-"] hh [":" mm [":" ss]]       up to 24:59:59
//   rules      = "," | ["," transition] ["," [transition] any*]
//   transition = ("J" n | n | "M" m "." w "." d) ["/" time]
//   time       = ["+" / "-"] hhh [":" mm [":" ss]]      up to 167:59:59
//
// read as the C library reads it: as far as it goes, keeping what it read. A
// daylight part without rules takes them from elsewhere (zone_source.h). A
// missing second transition is ",M11.1.0"; a transition without a time, or a "/"
// followed by something other than a number, changes at 02:00; the "," before a
// transition may be left out; whatever follows a complete second transition
// is ignored ("EST5EDT,M3.2.0,M11.1.0,extra").
struct RuleReading {
  enum class Outcome {
    kNoName,    // no standard name: UTC without a name
    kNameOnly,  // a standard name without an offset: UTC under that name
    kRule,      // `rule`
  };
  Outcome outcome = Outcome::kNoName;
  PosixRule rule;  // with kNameOnly, its std_abbreviation alone
  // Whether the C library reads the text to the same zone. It does not where it
  // reads a number beyond its range (it takes an offset of 25 hours as 24, of
  // 5:75 as 5:59, and a time of 200 hours as it stands), with blanks or a second
  // sign inside, or a sign without a number after it; nor where a part after the
  // standard offset is malformed ("EST5EDT,M3.2.0,foo", "EST5x"): it then keeps
  // rules it only began to read, or none, and has daylight time nearly all year,
  // or a nameless one at UTC. Here such a number makes its part malformed, a
  // malformed standard offset gives UTC under the name, and a malformed later
  // part leaves standard time alone, without daylight saving.
  bool as_c_library = true;
};

RuleReading ReadRule(std::string_view text);

// The rule of a text that reads as one (Outcome::kRule); nothing otherwise.
std::optional<PosixRule> ParsePosixRule(std::string_view text);

// A transition placed in a year: the local date of the rule's day and the rule's
// time of day on it, not carried into the neighbouring day.
struct LocalTransition {
  civil::CivilDay date;       // the rule's day; day 365 of "n" in a common year
                              // is 1 January of the next year
  std::int32_t time_seconds;  // as in the rule, [-167:59:59, +167:59:59]

  // The local date and time as civil seconds (see civil.h), carries included.
  std::int64_t CivilSeconds() const;
};

// Where `rule` falls in `year` (|year| < 2^31). Week 1 to 4 is that occurrence
// of the weekday in the month, week 5 the last one.
LocalTransition TransitionInYear(const TransitionRule& rule, std::int64_t year);

}  // namespace datetimelib::zone

#endif  // DATETIMELIB_ZONE_POSIX_RULE_H_
