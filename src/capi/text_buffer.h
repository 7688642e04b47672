// Text handed to a caller's buffer with snprintf's convention.
#ifndef DATETIMELIB_CAPI_TEXT_BUFFER_H_
#define DATETIMELIB_CAPI_TEXT_BUFFER_H_

#include <cstdint>
#include <string_view>

#include "datetimelib.h"

namespace datetimelib::capi {

// Whether (buffer, capacity) is a buffer a writer may fill: a capacity of 0 or
// more, and a buffer unless the capacity is 0. Sets DTL_ILLEGAL_ARGUMENT_ERROR
// otherwise.
bool IsWritable(const char* buffer, std::int32_t capacity, DtlErrorCode* status);

// Writes as much of `text` as fits into `buffer` of `capacity` bytes (a
// writable one), then a NUL unless the capacity is 0, and returns the text's
// length. Sets DTL_BUFFER_OVERFLOW_ERROR when the text and its NUL do not fit,
// DTL_ILLEGAL_ARGUMENT_ERROR (returning 0) when the length has no int32_t.
// Unlike the entry points it writes whatever `*status` holds, so that the two
// texts of one answer are both written.
std::int32_t CopyOut(std::string_view text, char* buffer, std::int32_t capacity,
                     DtlErrorCode* status);

// Lays texts one after another, each followed by a NUL, into a writable buffer,
// and counts the bytes they need (NULs included) whether or not they fit.
class PackedTexts {
 public:
  PackedTexts(char* buffer, std::int32_t capacity)
      : buffer_(buffer), capacity_(capacity) {}

  void Append(std::string_view text);

  // The bytes needed; DTL_BUFFER_OVERFLOW_ERROR when they exceed the capacity,
  // DTL_ILLEGAL_ARGUMENT_ERROR (returning 0) when they exceed INT32_MAX.
  std::int32_t Finish(DtlErrorCode* status) const;

 private:
  char* buffer_;
  std::int64_t capacity_;    // bytes of buffer_
  std::int64_t needed_ = 0;  // bytes of the texts so far, NULs included
};

}  // namespace datetimelib::capi

#endif  // DATETIMELIB_CAPI_TEXT_BUFFER_H_
