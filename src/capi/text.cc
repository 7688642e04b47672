// The writers and readers, one value at a time.
#include <string>

#include "capi/guard.h"
#include "capi/text_buffer.h"

using datetimelib::capi::CopyOut;
using datetimelib::capi::CountOf;
using datetimelib::capi::Guarded;
using datetimelib::capi::IsWritable;

namespace {

// Writes what `write(value)` gives for the valid value of `seconds`.
template <typename Write>
int32_t WriteText(int32_t seconds, char* buffer, int32_t capacity, DtlErrorCode* status,
                  Write write) noexcept {
  // Under Guarded, a null or failed status writes nothing, not even a NUL.
  return Guarded(status, int32_t{0}, [&] {
    // The buffer is checked before formatting, so a bad buffer costs no text.
    if (!IsWritable(buffer, capacity, status)) return int32_t{0};
    // The value is built from the count as given; this function does not test it for validity.
    const AdDateTime value{AdTime(seconds)};
    // CopyOut returns the full length even when the text is cut, so a caller can retry with length
    // + 1 bytes. For example, a 19-byte text into capacity 10 writes 9 bytes and a NUL, returns
    // 19, and sets overflow.
    return CopyOut(write(value), buffer, capacity, status);
  });
}

// A pattern writer: a null pattern is refused before anything is written.
template <typename Write>
int32_t WritePattern(int32_t seconds, const char* pattern, char* buffer, int32_t capacity,
                     DtlErrorCode* status, Write write) noexcept {
  // This check runs outside Guarded, so it repeats Guarded's rule: a null or failed status is left
  // alone, and WriteText then returns 0.
  if (pattern == nullptr && status != nullptr && DTL_SUCCESS(*status)) {
    *status = DTL_ILLEGAL_ARGUMENT_ERROR;
    return 0;
  }
  return WriteText(seconds, buffer, capacity, status, write);
}

// The count that `read(value, text)` leaves in a fresh value.
template <typename Read>
int32_t ReadText(const char* text, DtlErrorCode* status, Read read) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    // A null text is refused with DTL_ILLEGAL_ARGUMENT_ERROR.
    if (text == nullptr) {
      *status = DTL_ILLEGAL_ARGUMENT_ERROR;
      return int32_t{0};
    }
    // Each call reads into a value of its own.
    AdDateTime value;
    read(value, text);
    // A refused text returns 0, which is also a valid count, so only the status tells the two
    // apart.
    return CountOf(value, status);
  });
}

}  // namespace

extern "C" {

int32_t dtl_format(int32_t seconds, const char* pattern, char* buffer, int32_t capacity,
                   DtlErrorCode* status) noexcept {
  return WritePattern(seconds, pattern, buffer, capacity, status,
                      [pattern](const AdDateTime& v) { return v.Format(pattern); });
}

int32_t dtl_formatGMT(int32_t seconds, const char* pattern, char* buffer,
                      int32_t capacity, DtlErrorCode* status) noexcept {
  return WritePattern(seconds, pattern, buffer, capacity, status,
                      [pattern](const AdDateTime& v) { return v.FormatGMT(pattern); });
}

int32_t dtl_formatLocale(int32_t seconds, uint32_t flags, uint32_t locale, char* buffer,
                         int32_t capacity, DtlErrorCode* status) noexcept {
  // There is no pattern to check, so WriteText is called directly.
  return WriteText(seconds, buffer, capacity, status,
                   [=](const AdDateTime& v) { return v.Format(flags, locale); });
}

int32_t dtl_formatTolvane(int32_t seconds, char* buffer, int32_t capacity,
                          DtlErrorCode* status) noexcept {
  return WriteText(seconds, buffer, capacity, status,
                   [](const AdDateTime& v) { return v.FormatTolvane(); });
}

int32_t dtl_parseDateTime(const char* text, DtlErrorCode* status) noexcept {
  return ReadText(text, status, [](AdDateTime& v, const char* t) { v.ParseDateTime(t); });
}

int32_t dtl_parseDateTimeGMT(const char* text, DtlErrorCode* status) noexcept {
  return ReadText(text, status,
                  [](AdDateTime& v, const char* t) { v.ParseDateTimeGMT(t); });
}

int32_t dtl_parseTolvaneDateTime(const char* text, DtlErrorCode* status) noexcept {
  return ReadText(text, status,
                  [](AdDateTime& v, const char* t) { v.ParseTolvaneDateTime(t); });
}

int32_t dtl_parseDateTimeLocale(const char* text, uint32_t flags, uint32_t locale,
                                DtlErrorCode* status) noexcept {
  return ReadText(text, status, [=](AdDateTime& v, const char* t) {
    v.ParseDateTime(t, flags, locale);
  });
}

}  // extern "C"
