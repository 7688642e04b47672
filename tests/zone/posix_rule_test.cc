#include "zone/posix_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace zone = datetimelib::zone;
using zone::PosixRule;
using zone::RuleReading;
using zone::TransitionRule;

std::string Transition(const TransitionRule& rule) {
  const auto number = [](int value) { return std::to_string(value); };
  const std::string date =
      rule.form == TransitionRule::Form::kMonthWeekDay
          ? "M" + number(rule.month) + "." + number(rule.week) + "." +
                number(rule.weekday)
          : (rule.form == TransitionRule::Form::kJulian ? "J" : "") + number(rule.day);
  return date + "/" + number(rule.time_seconds);
}

// "EST-18000 EDT-14400 M3.2.0/7200 M11.1.0/7200": names, offsets east, rules;
// "name EST" for UTC under a name, "none" for UTC without one; "!" when the C
// library reads the text otherwise.
std::string Describe(const RuleReading& reading) {
  const PosixRule& rule = reading.rule;
  const auto time = [](const std::string& name, std::int32_t east) {
    return name + (east >= 0 ? "+" : "") + std::to_string(east);
  };
  std::string text = time(rule.std_abbreviation, rule.std_seconds_east);
  if (reading.outcome == RuleReading::Outcome::kNoName) text = "none";
  if (reading.outcome == RuleReading::Outcome::kNameOnly)
    text = "name " + rule.std_abbreviation;
  if (rule.dst != PosixRule::Dst::kNone)
    text += " " + time(rule.dst_abbreviation, rule.dst_seconds_east);
  if (rule.dst == PosixRule::Dst::kWithoutRules) text += " no rules";
  if (rule.dst == PosixRule::Dst::kWithRules)
    text += " " + Transition(rule.start) + " " + Transition(rule.end);
  return reading.as_c_library ? text : text + " !";
}

// Each part of a rule string within its limits and just beyond them, the
// defaults and the text the C library passes over, and the malformed parts that
// it turns into a zone of its own making (marked "!": UTC under the name for a
// malformed standard offset, standard time alone for a later part). What the
// forms mean is compared with glibc through the zone engine (tz_values_test).
TEST(ReadRule, ReadsEachPartAsTheCLibraryOrSaysWhereNot) {
  constexpr const char* kUs = "EST-18000 EDT-14400 M3.2.0/7200 M11.1.0/7200";
  const struct {
    const char* text;
    std::string reading;
  } cases[] = {
      // Names: three characters at least, quotes closed, nothing else inside.
      {"<A-1>1", "A-1-3600"},
      {"XS5", "none"},
      {"<XST5", "none"},
      {"<X_T>5", "none"},
      // Standard offsets: up to 24:59:59 either way; none gives UTC under the name.
      {"XST-24:59:59", "XST+89999"},
      {"<-0325>+3:25:45", "-0325-12345"},
      {"EST", "name EST"},
      {"EST 5", "name EST"},
      {"EST25", "name EST !"},  // glibc: 24 hours
      {"EST5:60", "name EST !"},
      {"EST+-5", "name EST !"},
      {"EST+x5", "name EST"},
      {"EST+\f5", "name EST !"},
      {"EST+\n5", "name EST !"},
      {"EST99999999999999999999", "name EST !"},
      // After the standard offset.
      {"EST5x", "EST-18000 !"},
      {"EST5:x1", "EST-18000 !"},
      {"EST5:00:00:00", "EST-18000 !"},  // three parts at most
      {"EST5EDT", "EST-18000 EDT-14400 no rules"},
      {"EST5EDT,", "EST-18000 EDT-14400 no rules"},
      {"EST5EDT3", "EST-18000 EDT-10800 no rules"},
      {"EST5EDT25", "EST-18000 !"},
      {"EST5EDT+,M3.2.0,M11.1.0", "EST-18000 !"},
      // Rules: the second one defaults, the commas may go, what follows is ignored.
      {"EST5EDT,M3.2.0,M11.1.0", kUs},
      {"EST5EDT,M3.2.0", kUs},
      {"EST5EDT4M3.2.0,M11.1.0", kUs},
      {"EST5EDT,M3.2.0/2M11.1.0", kUs},
      {"EST5EDT,M3.2.0/,M11.1.0/x", kUs},
      {"EST5EDT,M3.2.0,M11.1.0/x5", kUs},
      {"EST5EDT,M3.2.0,M11.1.0x", "EST-18000 !"},  // glibc: ends at 00:00
      {"EST5EDT,M3.2.0,M11.1.0/", "EST-18000 !"},
      {"EST5EDT,,M11.1.0", "EST-18000 !"},  // glibc: daylight time nearly all year
      {"EST5EDT,M3.2.0/2x,M11.1.0", "EST-18000 !"},
      // Dates within their ranges.
      {"EST5EDT,M1.1.0,M12.5.6", "EST-18000 EDT-14400 M1.1.0/7200 M12.5.6/7200"},
      {"EST5EDT,J1,J365", "EST-18000 EDT-14400 J1/7200 J365/7200"},
      {"EST5EDT,0,365", "EST-18000 EDT-14400 0/7200 365/7200"},
      {"EST5EDT,M0.1.0,M11.1.0", "EST-18000 !"},
      {"EST5EDT,M13.1.0,M11.1.0", "EST-18000 !"},
      {"EST5EDT,M3.0.0,M11.1.0", "EST-18000 !"},
      {"EST5EDT,M3.6.0,M11.1.0", "EST-18000 !"},
      {"EST5EDT,M3.2.7,M11.1.0", "EST-18000 !"},
      {"EST5EDT,M3.2,M11.1.0", "EST-18000 !"},
      {"EST5EDT,J0,J300", "EST-18000 !"},
      {"EST5EDT,J366,J300", "EST-18000 !"},
      {"EST5EDT,366,300", "EST-18000 !"},
      // Times up to 167:59:59 either way.
      {"EST5EDT,M3.2.0/-167:59:59,M11.1.0/+167:59:59",
       "EST-18000 EDT-14400 M3.2.0/-604799 M11.1.0/604799"},
      {"EST5EDT,M3.2.0/168,M11.1.0", "EST-18000 !"},  // glibc: 168 hours
      {"EST5EDT,M3.2.0/-x,M11.1.0", "EST-18000 !"},   // glibc: -2:00
      {"EST5EDT,M3.2.0/ 5,M11.1.0", "EST-18000 !"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(zone::ReadRule(c.text)), c.reading) << c.text;
  }
}

}  // namespace
