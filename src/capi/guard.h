// Folder src/capi/: the C interface, include/datetimelib.h, written over the
// public C++ header alone. It stands above the API folders: plain values in,
// a status out, and no exception ever crosses into the caller's language.
//
// Every entry point runs its body through `Guarded`, which keeps ICU's rule for
// status codes (a call that finds a failure already set does nothing) and turns
// whatever the C++ interface throws into a status.
#ifndef DATETIMELIB_CAPI_GUARD_H_
#define DATETIMELIB_CAPI_GUARD_H_

#include <new>

#include "AdDateTime.h"
#include "datetimelib.h"

namespace datetimelib::capi {

// Runs `body` and returns what it returns, unless `status` is null or already
// failed; then, or when `body` throws, returns `on_failure`. std::bad_alloc
// becomes DTL_MEMORY_ALLOCATION_ERROR; anything else DTL_INTERNAL_ERROR, as the
// C++ interface throws nothing else.
template <typename Result, typename Body>
Result Guarded(DtlErrorCode* status, Result on_failure, Body&& body) noexcept {
  if (status == nullptr || DTL_FAILURE(*status)) return on_failure;
  try {
    return body();
  } catch (const std::bad_alloc&) {
    *status = DTL_MEMORY_ALLOCATION_ERROR;
  } catch (...) {
    *status = DTL_INTERNAL_ERROR;
  }
  return on_failure;
}

// The C status of a value that is not `valid`: `invalid` and the numbers a
// value may hold besides the four are DTL_INVALID_ERROR.
inline DtlErrorCode RefusalOf(const AdDateTime& value) {
  return value.GetStatus() == AdDateTime::outOfRange ? DTL_OUT_OF_RANGE_ERROR
                                                     : DTL_INVALID_ERROR;
}

// The count of a value, or 0 with its refusal in `*status`.
inline std::int32_t CountOf(const AdDateTime& value, DtlErrorCode* status) {
  if (value.IsValid()) return value.GetCTime().GetTime();
  *status = RefusalOf(value);
  return 0;
}

// Whether `count` items may be read from or written to each of `arrays`; else
// DTL_ILLEGAL_ARGUMENT_ERROR.
template <typename... Arrays>
bool AreItems(std::int32_t count, DtlErrorCode* status, const Arrays*... arrays) {
  if (count >= 0 && (count == 0 || ((arrays != nullptr) && ...))) return true;
  *status = DTL_ILLEGAL_ARGUMENT_ERROR;
  return false;
}

}  // namespace datetimelib::capi

#endif  // DATETIMELIB_CAPI_GUARD_H_
