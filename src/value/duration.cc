// AdDuration: a signed span of whole seconds.
#include <cmath>

#include "AdDateTime.h"
#include "value/wrap.h"

using datetimelib::value::WrapAdd;
using datetimelib::value::WrapMul;

// NaN gives 0, values past the 32-bit limits clamp, and the rest truncate toward zero: 1.5 days is
// 129600, -0.00001 days (-0.864 s) is 0.
AdDuration::AdDuration(double days) {
  const double seconds = (days * 24.0) * 3600.0;
  if (std::isnan(seconds)) {
    seconds_ = 0;
  } else if (seconds >= 2147483648.0) {
    seconds_ = INT32_MAX;
  } else if (seconds <= -2147483649.0) {
    seconds_ = INT32_MIN;
  } else {
    seconds_ = static_cast<std::int32_t>(seconds);  // truncates toward zero
  }
}

// ((days * 24 + hours) * 60 + minutes) * 60 + seconds, wrapping on overflow. Mixed signs are
// allowed: (1, -1, 0, 0) is 82800.
AdDuration::AdDuration(std::int32_t days, std::int32_t hours, std::int32_t minutes,
                       std::int32_t seconds) {
  const std::int32_t total_hours = WrapAdd(WrapMul(days, 24), hours);
  const std::int32_t total_minutes = WrapAdd(WrapMul(total_hours, 60), minutes);
  seconds_ = WrapAdd(WrapMul(total_minutes, 60), seconds);
}

AdDuration AdDuration::FromSeconds(std::int32_t seconds) {
  // Built from zero days, then the count is set as given.
  AdDuration span(0.0);
  span.seconds_ = seconds;
  return span;
}

// Division truncates toward zero, so a negative span gives non-positive parts: -90061 gives -1
// day, -1 hour, -1 minute, -1 second.
std::int32_t AdDuration::GetDays() const { return seconds_ / 86400; }
std::int32_t AdDuration::GetTotalHours() const { return seconds_ / 3600; }
std::int32_t AdDuration::GetHours() const { return GetTotalHours() - GetDays() * 24; }
std::int32_t AdDuration::GetTotalMinutes() const { return seconds_ / 60; }
std::int32_t AdDuration::GetMinutes() const {
  return GetTotalMinutes() - GetTotalHours() * 60;
}
std::int32_t AdDuration::GetTotalSeconds() const { return seconds_; }
std::int32_t AdDuration::GetSeconds() const {
  return GetTotalSeconds() - GetTotalMinutes() * 60;
}
