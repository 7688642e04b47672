// Values from fields and fields from values; the calendar questions.
#include "capi/guard.h"

using datetimelib::capi::CountOf;
using datetimelib::capi::Guarded;

extern "C" {

int32_t dtl_getTickCount(DtlErrorCode* status) noexcept {
  // Guarded applies the status rule and catches throws; the count itself needs no check.
  return Guarded(status, int32_t{0},
                 [] { return AdDateTime::GetTickCount().GetCTime().GetTime(); });
}

int32_t dtl_fromLocalFields(long year, long month, long day, long hour, long minute,
                            long second, DtlErrorCode* status) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    // CountOf turns an invalid result into 0 and sets its refusal status.
    return CountOf(AdDateTime(year, month, day, hour, minute, second), status);
  });
}

void dtl_getLocalFields(int32_t seconds, DtlFields* fields,
                        DtlErrorCode* status) noexcept {
  // The 0 is a dummy result, because Guarded needs a result type.
  Guarded(status, 0, [&] {
    if (fields == nullptr) {
      *status = DTL_ILLEGAL_ARGUMENT_ERROR;
      return 0;
    }
    // One breakdown: the eight fields come from one zone, even when TZ
    // changes during the call.
    const AdLocalFields local = AdDateTime{AdTime(seconds)}.GetLocalFields();
    *fields = DtlFields{local.year,   local.month,  local.day,       local.hour,
                        local.minute, local.second, local.dayOfWeek, local.dayOfYear};
    return 0;
  });
}

// There is no status: the result of IsLeapYear is returned as an int32_t.
int32_t dtl_isLeapYear(long year) noexcept { return IsLeapYear(year); }

long dtl_getDaysInMonth(long year, long month) noexcept {
  return GetDaysInMonth(year, month);
}

int32_t dtl_getWeekStartDate(long year, long month, long day,
                             DtlErrorCode* status) noexcept {
  // CountOf turns an invalid week start into 0 and sets its refusal status.
  return Guarded(status, int32_t{0},
                 [&] { return CountOf(GetWeekStartDate(year, month, day), status); });
}

int32_t dtl_getWeekEndDate(long year, long month, long day,
                           DtlErrorCode* status) noexcept {
  return Guarded(status, int32_t{0},
                 [&] { return CountOf(GetWeekEndDate(year, month, day), status); });
}

}  // extern "C"
