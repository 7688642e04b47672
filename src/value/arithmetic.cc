// Shifting, subtracting and comparing AdDateTime values by their seconds counts.
#include "AdDateTime.h"
#include "value/wrap.h"

using datetimelib::value::WrapAdd;
using datetimelib::value::WrapSub;

// Wraps modulo 2^32: INT32_MAX plus one second gives INT32_MIN. The result is built from a count,
// so its status is valid.
AdDateTime AdDateTime::operator+(const AdDuration& span) const {
  return AdDateTime(AdTime(WrapAdd(seconds_, span.GetTotalSeconds())));
}

AdDateTime AdDateTime::operator-(const AdDuration& span) const {
  return AdDateTime(AdTime(WrapSub(seconds_, span.GetTotalSeconds())));
}

// The difference wraps too: INT32_MAX minus -1 gives INT32_MIN.
AdDuration AdDateTime::operator-(const AdDateTime& other) const {
  return AdDuration::FromSeconds(WrapSub(seconds_, other.seconds_));
}

// Only seconds_ changes; status_ and the kept text stay as they were.
const AdDateTime& AdDateTime::operator+=(const AdDuration& span) {
  seconds_ = WrapAdd(seconds_, span.GetTotalSeconds());
  return *this;
}

const AdDateTime& AdDateTime::operator-=(const AdDuration& span) {
  seconds_ = WrapSub(seconds_, span.GetTotalSeconds());
  return *this;
}

// Comparisons look at the counts alone and answer 1 or 0; status takes no part, and an
// out-of-range value holds 0.
int AdDateTime::operator==(const AdDateTime& other) const {
  return seconds_ == other.seconds_;
}
int AdDateTime::operator!=(const AdDateTime& other) const {
  return seconds_ != other.seconds_;
}
int AdDateTime::operator<(const AdDateTime& other) const {
  return seconds_ < other.seconds_;
}
int AdDateTime::operator<=(const AdDateTime& other) const {
  return seconds_ <= other.seconds_;
}
int AdDateTime::operator>(const AdDateTime& other) const {
  return seconds_ > other.seconds_;
}
int AdDateTime::operator>=(const AdDateTime& other) const {
  return seconds_ >= other.seconds_;
}
