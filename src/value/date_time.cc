// Construction, status, setters and calendar fields of AdDateTime.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>

#include "AdDateTime.h"
#include "civil/civil.h"
#include "platform/clock.h"
#include "zone/local_time.h"

namespace {

using datetimelib::zone::BreakDownLocal;
using datetimelib::zone::RememberedBreakDownLocal;

// "%d/%d/%d %d:%d:%d": how a value keeps fields it could not hold.
std::string FieldsText(std::int64_t year, std::int64_t month, std::int64_t day,
                       std::int64_t hour, std::int64_t minute, std::int64_t second) {
  char text[6 * 21];
  const int length = std::snprintf(text, sizeof text,
                                   "%" PRId64 "/%" PRId64 "/%" PRId64 " %" PRId64
                                   ":%" PRId64 ":%" PRId64,
                                   year, month, day, hour, minute, second);
  return std::string(text, static_cast<std::size_t>(length));
}

// The 32-bit count of local fields, carried as mktime carries them; nothing when
// the local time has no 32-bit count. No range test is made.
//
// As in mktime, a second outside [0, 59] counts the seconds that elapse after
// hh:mm:59 (before hh:mm:00), so that 23:59:60 is the inserted leap second in a
// zone that counts one there, and 00:00:00 of the next day elsewhere.
std::optional<std::int32_t> LocalCount(long year, long month, long day, long hour,
                                       long minute, long second) {
  const long in_minute = std::clamp(second, 0L, 59L);
  // No overflow: 0 or of the sign of second.
  const std::int64_t elapsed = std::int64_t{second} - in_minute;
  // Further than any 32-bit count lies (and than a 32-bit long reaches).
  constexpr std::int64_t kFarBeyond = std::int64_t{1} << 40;
  const std::optional<std::int64_t> civil =
      datetimelib::civil::CivilSeconds(year, month, day, hour, minute, in_minute);
  if (!civil || elapsed > kFarBeyond || elapsed < -kFarBeyond) return std::nullopt;
  const std::int64_t instant = datetimelib::zone::ComposeLocal(*civil) + elapsed;
  if (instant < INT32_MIN || instant > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(instant);
}

// The field constructor's work on a value's parts, so that SetDateTime assigns
// them in place rather than through a temporary.
// `in_range`: Valid_Range's answer for the fields.
void SetFromFields(std::int32_t& seconds, AdDateTime::AdDateTimeStatus& status,
                   std::string& kept_text, bool in_range, long year, long month, long day,
                   long hour, long minute, long second) {
  std::optional<std::int32_t> count;
  if (in_range) {
    count = LocalCount(year, month, day, hour, minute, second);
  } else if (year == 1899 && month == 12 && day == 30) {
    // The day that locale readers give to a time of day read alone.
    count = LocalCount(1970, 1, 1, hour, minute, second);
  }
  if (count) {
    seconds = *count;
    status = AdDateTime::valid;
    kept_text.clear();
  } else {
    seconds = 0;
    status = AdDateTime::outOfRange;
    kept_text = FieldsText(year, month, day, hour, minute, second);
  }
}

}  // namespace

AdDateTime::AdDateTime(const AdTime& time) : seconds_(time.GetTime()), status_(valid) {}

AdDateTime::AdDateTime(long year, long month, long day, long hour, long minute,
                       long second) {
  SetFromFields(seconds_, status_, kept_text_,
                Valid_Range(year, month, day, hour, minute, second) != 0, year, month,
                day, hour, minute, second);
}

int AdDateTime::Valid_Range(long year, long month, long day, long /*hour*/,
                            long /*minute*/, long /*second*/) {
  if (year < 1970 || year > 2038) return 0;
  if (year == 2038 && (month > 1 || (month == 1 && day > 18))) return 0;
  return 1;
}

AdDateTime AdDateTime::GetTickCount() {
  // Two's-complement wrap past 2038 (defined since C++20, and by GCC and Clang).
  return AdDateTime(
      AdTime(static_cast<std::int32_t>(datetimelib::platform::NowSeconds())));
}

AdTime AdDateTime::GetCTime() const { return AdTime(seconds_); }

int AdDateTime::SetDateTime(int year, int month, int day, int hour, int minute,
                            int second) {
  SetFromFields(seconds_, status_, kept_text_,
                Valid_Range(year, month, day, hour, minute, second) != 0, year, month,
                day, hour, minute, second);
  return 1;
}

int AdDateTime::SetDate(int year, int month, int day) {
  return SetDateTime(year, month, day, 0, 0, 0);
}

int AdDateTime::SetTime(int hour, int minute, int second) {
  return SetDateTime(1970, 1, 1, hour, minute, second);
}

void AdDateTime::SetOleDateTime(const std::tm& fields) {
  // In 64 bits: tm_year + 1900 and tm_mon + 1 can overflow an int, and so a
  // 32-bit long.
  const std::int64_t year = std::int64_t{fields.tm_year} + 1900;
  const std::int64_t month = std::int64_t{fields.tm_mon} + 1;
  constexpr std::int64_t kLongMax = std::numeric_limits<long>::max();
  if (year <= kLongMax && month <= kLongMax) {
    *this = AdDateTime(static_cast<long>(year), static_cast<long>(month), fields.tm_mday,
                       fields.tm_hour, fields.tm_min, fields.tm_sec);
    return;
  }
  // Only where long has 32 bits: a year past 2^31 is out of range, and so is a
  // month past 2^31 (over 170 million years, which no int field brings back);
  // the fields are kept as the constructor keeps them.
  *this = AdDateTime();
  status_ = outOfRange;
  kept_text_ = FieldsText(year, month, fields.tm_mday, fields.tm_hour, fields.tm_min,
                          fields.tm_sec);
}

long AdDateTime::GetYear() const { return RememberedBreakDownLocal(seconds_).year; }
long AdDateTime::GetMonth() const { return RememberedBreakDownLocal(seconds_).month; }
long AdDateTime::GetDay() const { return RememberedBreakDownLocal(seconds_).day; }
long AdDateTime::GetHour() const { return RememberedBreakDownLocal(seconds_).hour; }
long AdDateTime::GetMinute() const { return RememberedBreakDownLocal(seconds_).minute; }
long AdDateTime::GetSecond() const { return RememberedBreakDownLocal(seconds_).second; }
long AdDateTime::GetDayOfWeek() const {
  return RememberedBreakDownLocal(seconds_).weekday + 1;
}
long AdDateTime::GetDayOfYear() const {
  return RememberedBreakDownLocal(seconds_).yearday + 1;
}

namespace {

AdLocalFields FieldsOf(const datetimelib::civil::BrokenDownTime& local) {
  return {local.year,   local.month,  local.day,         local.hour,
          local.minute, local.second, local.weekday + 1, local.yearday + 1};
}

}  // namespace

AdLocalFields AdDateTime::GetLocalFields() const {
  return FieldsOf(RememberedBreakDownLocal(seconds_));
}

AdLocalTime AdDateTime::GetLocalTime() const {
  const datetimelib::civil::BrokenDownTime local = BreakDownLocal(seconds_);
  AdLocalTime out{FieldsOf(local), local.utc_offset, local.is_dst ? 1 : 0, {}};
  // The engine keeps the abbreviation NUL-padded to the same 16 bytes.
  static_assert(sizeof out.abbreviation == sizeof local.abbreviation);
  std::memcpy(out.abbreviation, local.abbreviation, sizeof out.abbreviation);
  return out;
}
