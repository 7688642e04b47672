/*
 * Maps each status code to its enumerator's name as a static string. A value that matches none of
 * the eight cases gives "DTL_UNKNOWN".
 */
#include "datetimelib.h"

extern "C" const char* dtl_errorName(DtlErrorCode code) noexcept {
  switch (code) {
    case DTL_OUT_OF_RANGE_WARNING:
      return "DTL_OUT_OF_RANGE_WARNING";
    case DTL_ZERO_ERROR:
      return "DTL_ZERO_ERROR";
    case DTL_INVALID_ERROR:
      return "DTL_INVALID_ERROR";
    case DTL_OUT_OF_RANGE_ERROR:
      return "DTL_OUT_OF_RANGE_ERROR";
    case DTL_ILLEGAL_ARGUMENT_ERROR:
      return "DTL_ILLEGAL_ARGUMENT_ERROR";
    case DTL_BUFFER_OVERFLOW_ERROR:
      return "DTL_BUFFER_OVERFLOW_ERROR";
    case DTL_MEMORY_ALLOCATION_ERROR:
      return "DTL_MEMORY_ALLOCATION_ERROR";
    case DTL_INTERNAL_ERROR:
      return "DTL_INTERNAL_ERROR";
  }
  // Reached for any number cast to DtlErrorCode that no case names.
  return "DTL_UNKNOWN";
}
