#include "zone/posix_rule.h"

#include <utility>

#include "base/ascii.h"
#include "base/decimal.h"

namespace datetimelib::zone {
namespace {

constexpr int kMaxOffsetHours = 24;
constexpr int kMaxTimeHours = 167;
constexpr std::size_t kMinAbbreviationLength = 3;

// How a part of the rule string read: not there at all, read, or there but
// malformed.
enum class Part { kAbsent, kRead, kMalformed };

bool IsScanBlank(char c) {  // what the C library's number reading skips
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A cursor over the rule text; every read either advances past what it took or
// fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  std::string_view Rest() const { return rest_; }
  char Peek(std::size_t ahead = 0) const {
    return ahead < rest_.size() ? rest_[ahead] : '\0';
  }

  bool Consume(char c) {
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }

  // Whether the C library finds a number `ahead` bytes on where this reader
  // finds none: it skips blanks and takes a sign before the digits.
  bool CLibraryReadsNumber(std::size_t ahead = 0) const {
    while (IsScanBlank(Peek(ahead))) ++ahead;
    if (Peek(ahead) == '+' || Peek(ahead) == '-') ++ahead;
    return base::IsAsciiDigit(Peek(ahead));
  }

  // number = 1*DIGIT, its value in [0, max]. The whole run of digits is taken;
  // kAbsent when there is none, kMalformed when its value exceeds `max`.
  Part ReadNumber(int max, int* value) {
    const base::Decimal read = base::ReadDecimal(rest_);
    if (read.length == 0) return Part::kAbsent;
    rest_.remove_prefix(read.length);
    if (read.overflow || read.value > static_cast<std::uint64_t>(max)) {
      return Part::kMalformed;
    }
    *value = static_cast<int>(read.value);
    return Part::kRead;
  }

  // name = 3*ALPHA | "<" 3*(ALPHA / DIGIT / "+" / "-") ">"
  bool ParseName(std::string* name) {
    std::size_t length = 0;
    if (Consume('<')) {
      while (length < rest_.size() &&
             (base::IsAsciiLetter(rest_[length]) || base::IsAsciiDigit(rest_[length]) ||
              rest_[length] == '+' || rest_[length] == '-')) {
        ++length;
      }
      if (length >= rest_.size() || rest_[length] != '>') return false;
      name->assign(rest_.substr(0, length));
      rest_.remove_prefix(length + 1);
    } else {
      while (length < rest_.size() && base::IsAsciiLetter(rest_[length])) ++length;
      name->assign(rest_.substr(0, length));
      rest_.remove_prefix(length);
    }
    return name->size() >= kMinAbbreviationLength;
  }

  // hms = hh [":" mm [":" ss]], hh at most `max_hours`, mm and ss at most 59; the
  // total in seconds. A ":" that no number follows is left unread, as the C
  // library leaves it.
  Part ReadHms(int max_hours, std::int32_t* seconds) {
    int fields[3] = {0, 0, 0};
    const Part hours = ReadNumber(max_hours, &fields[0]);
    if (hours != Part::kRead) return hours;
    for (int i = 1; i < 3 && Peek() == ':'; ++i) {
      if (!base::IsAsciiDigit(Peek(1))) {
        if (CLibraryReadsNumber(1)) return Part::kMalformed;
        break;
      }
      Consume(':');
      if (ReadNumber(59, &fields[i]) != Part::kRead) return Part::kMalformed;
    }
    *seconds = fields[0] * 3600 + fields[1] * 60 + fields[2];
    return Part::kRead;
  }

  // offset = ["+" / "-"] hms, at most 24:59:59
  //
  // POSIX counts offsets positive west of Greenwich; this is the one place where
  // the sign is flipped into seconds east. kAbsent where no number follows
  // (nor one the C library would read: that is kMalformed).
  Part ReadOffset(std::int32_t* seconds_east) {
    const bool east = Consume('-');
    const bool signed_offset = east || Consume('+');
    if (!base::IsAsciiDigit(Peek())) {
      return signed_offset && CLibraryReadsNumber() ? Part::kMalformed : Part::kAbsent;
    }
    std::int32_t magnitude = 0;
    const Part read = ReadHms(kMaxOffsetHours, &magnitude);
    if (read == Part::kRead) *seconds_east = east ? magnitude : -magnitude;
    return read;
  }

  // time = "/" ["+" / "-"] hms, at most 167:59:59 either way
  //
  // After a "/" that no number follows the change is at 02:00 and nothing more is
  // read, as the C library reads it; but a "/" at the end, or a "-" with no number
  // after it, is malformed.
  Part ReadTime(std::int32_t* seconds) {
    Consume('/');
    if (AtEnd()) return Part::kMalformed;
    const bool negative = Peek() == '-';
    if (negative || (Peek() == '+' && base::IsAsciiDigit(Peek(1))))
      rest_.remove_prefix(1);
    if (!base::IsAsciiDigit(Peek())) {
      if (negative || CLibraryReadsNumber()) return Part::kMalformed;
      *seconds = 2 * 3600;
      return Part::kRead;
    }
    std::int32_t magnitude = 0;
    const Part read = ReadHms(kMaxTimeHours, &magnitude);
    if (read == Part::kRead) *seconds = negative ? -magnitude : magnitude;
    return read;
  }

  // date = "J" n [1:365] | n [0:365] | "M" m [1:12] "." w [1:5] "." d [0:6],
  // followed by "/", "," or the end
  bool ParseDate(TransitionRule* rule) {
    if (Consume('J')) {
      rule->form = TransitionRule::Form::kJulian;
      if (ReadNumber(365, &rule->day) != Part::kRead || rule->day == 0) return false;
    } else if (Consume('M')) {
      rule->form = TransitionRule::Form::kMonthWeekDay;
      if (ReadNumber(12, &rule->month) != Part::kRead || rule->month == 0 ||
          !Consume('.') || ReadNumber(5, &rule->week) != Part::kRead || rule->week == 0 ||
          !Consume('.') || ReadNumber(6, &rule->weekday) != Part::kRead) {
        return false;
      }
    } else {
      rule->form = TransitionRule::Form::kZeroBased;
      if (ReadNumber(365, &rule->day) != Part::kRead) return false;
    }
    return AtEnd() || Peek() == '/' || Peek() == ',';
  }

  // transition = date ["/" time]
  bool ParseTransition(TransitionRule* rule) {
    if (!ParseDate(rule)) return false;
    rule->time_seconds = 2 * 3600;
    return Peek() != '/' || ReadTime(&rule->time_seconds) == Part::kRead;
  }

 private:
  std::string_view rest_;
};

// The second transition when the text ends before it: ",M11.1.0", the United
// States' end of daylight time since 2007.
TransitionRule DefaultEnd() {
  TransitionRule rule;
  rule.month = 11;
  rule.week = 1;
  rule.weekday = 0;
  return rule;
}

}  // namespace

RuleReading ReadRule(std::string_view text) {
  RuleReading reading;
  PosixRule& rule = reading.rule;
  Reader reader(text);
  if (!reader.ParseName(&rule.std_abbreviation)) return reading;
  reading.outcome = RuleReading::Outcome::kNameOnly;
  switch (reader.ReadOffset(&rule.std_seconds_east)) {
    case Part::kAbsent:
      return reading;
    case Part::kMalformed:
      reading.as_c_library = false;
      return reading;
    case Part::kRead:
      break;
  }
  reading.outcome = RuleReading::Outcome::kRule;
  if (reader.AtEnd()) return reading;

  // From here on a malformed part leaves standard time alone. The transitions go
  // back to their defaults too: the zone engine still lays out each year's
  // changes of a rule without daylight time, and a half-read "M0" is no month.
  const auto standard_time_alone = [&reading] {
    reading.rule.dst = PosixRule::Dst::kNone;
    reading.rule.dst_abbreviation.clear();
    reading.rule.dst_seconds_east = 0;
    reading.rule.start = TransitionRule{};
    reading.rule.end = TransitionRule{};
    reading.as_c_library = false;
    return reading;
  };
  if (!reader.ParseName(&rule.dst_abbreviation)) return standard_time_alone();
  rule.dst_seconds_east = rule.std_seconds_east + 3600;
  // A sign alone is malformed here: the C library would take the default offset.
  const bool sign = reader.Peek() == '+' || reader.Peek() == '-';
  const Part offset = reader.ReadOffset(&rule.dst_seconds_east);
  if (offset == Part::kMalformed || (sign && offset == Part::kAbsent)) {
    return standard_time_alone();
  }
  rule.dst = PosixRule::Dst::kWithoutRules;
  if (reader.AtEnd() || reader.Rest() == ",") return reading;

  // The "," before either transition may be left out.
  reader.Consume(',');
  if (!reader.ParseTransition(&rule.start)) return standard_time_alone();
  reader.Consume(',');
  if (reader.AtEnd()) {
    rule.end = DefaultEnd();
  } else if (!reader.ParseTransition(&rule.end)) {
    return standard_time_alone();
  }
  rule.dst = PosixRule::Dst::kWithRules;
  return reading;
}

std::optional<PosixRule> ParsePosixRule(std::string_view text) {
  RuleReading reading = ReadRule(text);
  if (reading.outcome != RuleReading::Outcome::kRule) return std::nullopt;
  return std::move(reading.rule);
}

std::int64_t LocalTransition::CivilSeconds() const {
  return civil::DaysFromCivil(date.year, date.month, date.day) * civil::kSecondsPerDay +
         time_seconds;
}

LocalTransition TransitionInYear(const TransitionRule& rule, std::int64_t year) {
  std::int64_t days = 0;  // days since 1970-01-01 of the rule's day
  switch (rule.form) {
    case TransitionRule::Form::kJulian:
      // Day 60 is 1 March whether or not the year has a 29 February.
      days = civil::DaysFromCivil(year, 1, 1) + rule.day - 1 +
             (civil::IsLeap(year) && rule.day >= 60 ? 1 : 0);
      break;
    case TransitionRule::Form::kZeroBased:
      days = civil::DaysFromCivil(year, 1, 1) + rule.day;
      break;
    case TransitionRule::Form::kMonthWeekDay: {
      const std::int64_t first_of_month = civil::DaysFromCivil(year, rule.month, 1);
      const int first_weekday = civil::WeekdayFromDays(first_of_month);
      int day = 1 + (rule.weekday - first_weekday + 7) % 7 + 7 * (rule.week - 1);
      // Week 5 names the last occurrence, the 4th or the 5th.
      if (day > civil::DaysInMonth(year, rule.month)) day -= 7;
      days = first_of_month + day - 1;
      break;
    }
  }
  return LocalTransition{civil::CivilFromDays(days), rule.time_seconds};
}

}  // namespace datetimelib::zone
