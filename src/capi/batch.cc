// The readers and writers over many values in one call. Each reuses one value
// and one string for all its items, so an item costs what a single call into
// the C++ interface costs, without the allocation of each text.
#include <string>

#include "capi/guard.h"
#include "capi/text_buffer.h"

using datetimelib::capi::AreItems;
using datetimelib::capi::Guarded;
using datetimelib::capi::IsWritable;
using datetimelib::capi::PackedTexts;
using datetimelib::capi::RefusalOf;

namespace {

// Reads each text with `read(value, text)`. An item's failure is its own
// status, memory running out included, and the next items are still read.
template <typename Read>
int32_t ReadBatch(const char* const* texts, int32_t count, int32_t* seconds,
                  DtlErrorCode* statuses, DtlErrorCode* status, Read read) noexcept {
  // Guarded returns 0 without touching any array when `status` is null or already failed. Each
  // item's failure goes into `statuses`, so `*status` changes only for a bad argument or for a
  // throw that escapes the loop.
  return Guarded(status, int32_t{0}, [&] {
    // A count of 0 passes even with null arrays. A negative count, or any null array, sets
    // DTL_ILLEGAL_ARGUMENT_ERROR and returns 0 before any item is written.
    if (!AreItems(count, status, texts, seconds, statuses)) return int32_t{0};
    int32_t read_valid = 0;
    for (int32_t i = 0; i < count; ++i) {
      // Each item is reset before it is read, so a skipped or failed item holds 0 and a success
      // status is overwritten only on failure.
      seconds[i] = 0;
      statuses[i] = DTL_ZERO_ERROR;
      // A null text fails only its own item: it gets DTL_ILLEGAL_ARGUMENT_ERROR and the loop goes
      // on to the next text.
      if (texts[i] == nullptr) {
        statuses[i] = DTL_ILLEGAL_ARGUMENT_ERROR;
        continue;
      }
      try {
        // A value is built for each item, so nothing from the previous text carries over.
        AdDateTime value;
        read(value, texts[i]);
        // Success is judged from the value's state, not from what `read` returns. RefusalOf maps
        // an invalid value to DTL_OUT_OF_RANGE_ERROR or DTL_INVALID_ERROR.
        if (value.IsValid()) {
          seconds[i] = value.GetCTime().GetTime();
          ++read_valid;
        } else {
          statuses[i] = RefusalOf(value);
        }
      } catch (const std::bad_alloc&) {
        statuses[i] = DTL_MEMORY_ALLOCATION_ERROR;
      }
    }
    // Only valid items are counted. For texts {good, null, bad} the result is 1, with statuses
    // {DTL_ZERO_ERROR, DTL_ILLEGAL_ARGUMENT_ERROR, a refusal}.
    return read_valid;
  });
}

// Writes each count with `write(value, text)` into one reused string.
template <typename Write>
int32_t WriteBatch(const int32_t* seconds, int32_t count, char* buffer, int32_t capacity,
                   DtlErrorCode* status, Write write) noexcept {
  return Guarded(status, int32_t{0}, [&] {
    // Both checks run before anything is written. A null buffer is allowed only with capacity 0,
    // and then the call just measures the size needed.
    if (!AreItems(count, status, seconds) || !IsWritable(buffer, capacity, status)) {
      return int32_t{0};
    }
    PackedTexts packed(buffer, capacity);
    // The same string is handed to every `write`, and Append copies it out before the next item.
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
      write(AdDateTime(AdTime(seconds[i])), text);
      // Append counts each text and its NUL even after the buffer is full, so the total is the
      // size the caller needs.
      packed.Append(text);
    }
    // Finish sets DTL_BUFFER_OVERFLOW_ERROR when the needed bytes exceed the capacity but still
    // returns them. For example, two 19-byte texts need 40.
    return packed.Finish(status);
  });
}

// A null or failed status passes here, so that Guarded inside WriteBatch gives its usual silent 0.
// Only a live status receives the error for a null pattern.
bool IsPattern(const char* pattern, DtlErrorCode* status) {
  if (pattern != nullptr || status == nullptr || DTL_FAILURE(*status)) return true;
  *status = DTL_ILLEGAL_ARGUMENT_ERROR;
  return false;
}

}  // namespace

extern "C" {

int32_t dtl_parseDateTimeBatch(const char* const* texts, int32_t count, int32_t* seconds,
                               DtlErrorCode* statuses, DtlErrorCode* status) noexcept {
  return ReadBatch(texts, count, seconds, statuses, status,
                   [](AdDateTime& v, const char* t) { v.ParseDateTime(t); });
}

int32_t dtl_parseDateTimeGMTBatch(const char* const* texts, int32_t count,
                                  int32_t* seconds, DtlErrorCode* statuses,
                                  DtlErrorCode* status) noexcept {
  return ReadBatch(texts, count, seconds, statuses, status,
                   [](AdDateTime& v, const char* t) { v.ParseDateTimeGMT(t); });
}

int32_t dtl_parseTolvaneDateTimeBatch(const char* const* texts, int32_t count,
                                      int32_t* seconds, DtlErrorCode* statuses,
                                      DtlErrorCode* status) noexcept {
  return ReadBatch(texts, count, seconds, statuses, status,
                   [](AdDateTime& v, const char* t) { v.ParseTolvaneDateTime(t); });
}

int32_t dtl_parseDateTimeLocaleBatch(const char* const* texts, int32_t count,
                                     uint32_t flags, uint32_t locale, int32_t* seconds,
                                     DtlErrorCode* statuses,
                                     DtlErrorCode* status) noexcept {
  return ReadBatch(
      texts, count, seconds, statuses, status,
      [=](AdDateTime& v, const char* t) { v.ParseDateTime(t, flags, locale); });
}

int32_t dtl_formatBatch(const int32_t* seconds, int32_t count, const char* pattern,
                        char* buffer, int32_t capacity, DtlErrorCode* status) noexcept {
  // The pattern is checked before WriteBatch, so a null pattern is refused even when the count is
  // 0.
  if (!IsPattern(pattern, status)) return 0;
  return WriteBatch(
      seconds, count, buffer, capacity, status,
      [pattern](const AdDateTime& v, std::string& out) { v.FormatInto(out, pattern); });
}

int32_t dtl_formatGMTBatch(const int32_t* seconds, int32_t count, const char* pattern,
                           char* buffer, int32_t capacity,
                           DtlErrorCode* status) noexcept {
  if (!IsPattern(pattern, status)) return 0;
  return WriteBatch(seconds, count, buffer, capacity, status,
                    [pattern](const AdDateTime& v, std::string& out) {
                      v.FormatGMTInto(out, pattern);
                    });
}

int32_t dtl_formatLocaleBatch(const int32_t* seconds, int32_t count, uint32_t flags,
                              uint32_t locale, char* buffer, int32_t capacity,
                              DtlErrorCode* status) noexcept {
  // The C++ interface has no locale writer into a reused string.
  return WriteBatch(
      seconds, count, buffer, capacity, status,
      [=](const AdDateTime& v, std::string& out) { out = v.Format(flags, locale); });
}

int32_t dtl_formatTolvaneBatch(const int32_t* seconds, int32_t count, char* buffer,
                               int32_t capacity, DtlErrorCode* status) noexcept {
  return WriteBatch(
      seconds, count, buffer, capacity, status,
      [](const AdDateTime& v, std::string& out) { v.FormatTolvaneInto(out); });
}

}  // extern "C"
