// Setting a value from text read in the locale's forms, as local time or as UTC.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "AdDateTime.h"
#include "civil/civil.h"
#include "text/canonical_text.h"
#include "text/date_time_reader.h"
#include "text/named_zone.h"
#include "zone/local_time.h"

namespace {

using datetimelib::civil::DateTimeFields;
using datetimelib::text::kCanonicalLength;
using datetimelib::text::ReadDateTime;
using datetimelib::text::ReadDateTimeInLocale;
using datetimelib::text::ReadingLocale;

// The thread's locale first. A text the thread's locale refuses that has the
// shape of the canonical text followed by a fraction of a second ("." as its
// 20th byte) is read once more, cut to 19 bytes, in the user's default locale:
// the fraction is dropped, never rounded.
bool ParseLocaleDateTime(std::string_view text, DateTimeFields* out) {
  if (ReadDateTime(text, ReadingLocale::kThread, out)) return true;
  if (text.size() > kCanonicalLength && text[kCanonicalLength] == '.') {
    return ReadDateTime(text.substr(0, kCanonicalLength), ReadingLocale::kUserDefault,
                        out);
  }
  return false;
}

// The same in one named locale, for both readings.
bool ParseLocaleDateTime(std::string_view text, std::uint32_t identifier,
                         DateTimeFields* out) {
  if (ReadDateTimeInLocale(text, identifier, out)) return true;
  if (text.size() > kCanonicalLength && text[kCanonicalLength] == '.') {
    return ReadDateTimeInLocale(text.substr(0, kCanonicalLength), identifier, out);
  }
  return false;
}

bool FitsInCount(std::int64_t seconds) {
  return seconds >= std::numeric_limits<std::int32_t>::min() &&
         seconds <= std::numeric_limits<std::int32_t>::max();
}

// Sets a value from the local fields a reader gave (`read`) or its failure to
// give any; the members pass their parts, which the field constructor's
// assignment (SetDateTime) replaces in place.
//
// Second 60 names a leap second: the fields are read with second 59, and the
// second after that instant must be one the zone inserts, which reads as 60.
int SetFromLocalFields(AdDateTime& self, std::int32_t& seconds,
                       AdDateTime::AdDateTimeStatus& status, std::string& kept_text,
                       std::string_view input, bool read, DateTimeFields f) {
  if (!read) {
    status = AdDateTime::invalid;
  } else {
    const std::int32_t before = seconds;
    const bool leap_second = f.second == 60;
    if (leap_second) f.second = 59;
    self.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
    if (status == AdDateTime::valid && datetimelib::civil::NamesZone(f)) {
      // The zone named picks the reading; the field constructor has judged the
      // range and placed a time alone on its day.
      const bool time_alone = f.year == 1899;
      DateTimeFields local = f;
      if (time_alone) local.year = 1970, local.month = 1, local.day = 1;
      const std::optional<std::int64_t> instant =
          datetimelib::text::InstantInNamedZone(local, f, time_alone, seconds);
      if (!instant) {
        seconds = before;  // unreadable: the count stays as it was
        status = AdDateTime::invalid;
      } else if (!FitsInCount(*instant)) {
        seconds = 0;  // as the field constructor leaves a count it cannot hold
        status = AdDateTime::outOfRange;
      } else {
        seconds = static_cast<std::int32_t>(*instant);
      }
    }
    // A second 60 beyond the range names no second that can be checked: it is
    // refused as impossible, as the GMT reader refuses every second 60, rather
    // than out of range.
    if (leap_second && status != AdDateTime::invalid) {
      const std::int64_t next = std::int64_t{seconds} + 1;
      if (status == AdDateTime::valid && FitsInCount(next) &&
          datetimelib::zone::BreakDownLocal(next).second == 60) {
        seconds = static_cast<std::int32_t>(next);
      } else {
        seconds = before;  // no such second: as if the fields were impossible
        status = AdDateTime::invalid;
      }
    }
    if (status == AdDateTime::valid) return 1;
  }
  kept_text.assign(input);
  return 0;
}

}  // namespace

// A text that gives no value leaves its status and keeps the text as given; the
// count stays as it was, or as the field constructor left it.
int AdDateTime::ParseDateTime(const char* text, std::uint32_t /*flags*/) {
  const std::string_view input = text != nullptr ? text : "";
  DateTimeFields f{};
  return SetFromLocalFields(*this, seconds_, status_, kept_text_, input,
                            ParseLocaleDateTime(input, &f), f);
}

int AdDateTime::ParseDateTime(const char* text, std::uint32_t /*flags*/,
                              std::uint32_t locale) {
  const std::string_view input = text != nullptr ? text : "";
  DateTimeFields f{};
  return SetFromLocalFields(*this, seconds_, status_, kept_text_, input,
                            ParseLocaleDateTime(input, locale, &f), f);
}

int AdDateTime::ParseDateTimeGMT(const char* text) {
  const std::string_view input = text != nullptr ? text : "";
  DateTimeFields f;
  if (!ParseLocaleDateTime(input, &f) || f.second == 60) {
    // UTC arithmetic counts no leap seconds, so it has no second 60.
    status_ = invalid;
  } else if (!Valid_Range(f.year, f.month, f.day, f.hour, f.minute, f.second)) {
    // No 1899-12-30 rule here: a time of day alone is out of range.
    status_ = outOfRange;
  } else {
    // The reader gives real dates only, and the range test bounds them by
    // 2038-01-18 23:59:59 (2 147 471 999 s), so the count fits in 32 bits.
    const std::int64_t days = datetimelib::civil::DaysFromCivil(f.year, f.month, f.day);
    std::optional<std::int64_t> instant = days * datetimelib::civil::kSecondsPerDay +
                                          f.hour * 3600 + f.minute * 60 + f.second;
    if (datetimelib::civil::NamesZone(f)) {
      instant = datetimelib::text::UtcInstantOfNamedZone(f, *instant);
    }
    // An offset may move the count past the range the fields were tested
    // against: 1970-01-01 to 2038-01-18 23:59:59 in UTC.
    constexpr std::int64_t kLastInRange = 2147471999;
    if (!instant) {
      status_ = invalid;
    } else if (*instant < 0 || *instant > kLastInRange) {
      status_ = outOfRange;
    } else {
      seconds_ = static_cast<std::int32_t>(*instant);
      status_ = valid;
      kept_text_.clear();
      return 1;
    }
  }
  kept_text_.assign(input);
  return 0;
}
