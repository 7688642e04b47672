// An instant in the process's time zone: its fields with the offset, daylight
// flag and abbreviation that the zone gives it, all from one breakdown.
#include <cstring>

#include "capi/guard.h"

using datetimelib::capi::AreItems;
using datetimelib::capi::Guarded;

namespace {

DtlLocalTime LocalTimeOf(int32_t seconds) {
  const AdLocalTime local = AdDateTime{AdTime(seconds)}.GetLocalTime();
  const AdLocalFields& f = local.fields;
  // Every field fits: a year of a 32-bit count, an offset within a day.
  DtlLocalTime out{static_cast<int32_t>(f.year),
                   static_cast<int32_t>(f.month),
                   static_cast<int32_t>(f.day),
                   static_cast<int32_t>(f.hour),
                   static_cast<int32_t>(f.minute),
                   static_cast<int32_t>(f.second),
                   static_cast<int32_t>(f.dayOfWeek),
                   static_cast<int32_t>(f.dayOfYear),
                   static_cast<int32_t>(local.utcOffset),
                   local.isDst,
                   {}};
  static_assert(sizeof out.abbreviation == sizeof local.abbreviation);
  std::memcpy(out.abbreviation, local.abbreviation, sizeof out.abbreviation);
  return out;
}

}  // namespace

extern "C" {

void dtl_getLocalTime(int32_t seconds, DtlLocalTime* local,
                      DtlErrorCode* status) noexcept {
  Guarded(status, 0, [&] {
    if (local == nullptr) {
      *status = DTL_ILLEGAL_ARGUMENT_ERROR;
    } else {
      *local = LocalTimeOf(seconds);
    }
    return 0;
  });
}

int32_t dtl_getLocalTimeBatch(const int32_t* seconds, int32_t count, DtlLocalTime* locals,
                              DtlErrorCode* status) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    if (!AreItems(count, status, seconds, locals)) return int32_t{0};
    for (int32_t i = 0; i < count; ++i) locals[i] = LocalTimeOf(seconds[i]);
    return count;
  });
}

}  // extern "C"
