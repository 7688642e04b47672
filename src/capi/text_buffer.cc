/*
 * Implements the buffer rules of the C interface: argument checks, one text copied out with
 * truncation, and texts packed end to end. Sizes are kept in 64 bits, so the running total cannot
 * overflow before Finish checks it against INT32_MAX.
 */
#include "capi/text_buffer.h"

#include <cstring>
#include <limits>

namespace datetimelib::capi {
namespace {

constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool IsWritable(const char* buffer, std::int32_t capacity, DtlErrorCode* status) {
  if (capacity >= 0 && (buffer != nullptr || capacity == 0)) return true;
  *status = DTL_ILLEGAL_ARGUMENT_ERROR;
  return false;
}

std::int32_t CopyOut(std::string_view text, char* buffer, std::int32_t capacity,
                     DtlErrorCode* status) {
  // The length and its NUL must be counted in an int32_t.
  if (static_cast<std::int64_t>(text.size()) >= kMaxLength) {
    *status = DTL_ILLEGAL_ARGUMENT_ERROR;
    return 0;
  }
  const auto length = static_cast<std::int32_t>(text.size());
  if (capacity > 0) {
    // When the text does not fit, one byte is kept for the NUL. For length 5 and capacity 3, two
    // bytes are copied and the NUL goes at index 2.
    const std::int32_t copied = length < capacity ? length : capacity - 1;
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
  }
  // A length equal to the capacity also overflows, because the NUL does not fit. The status is set
  // only while it reports success, so an earlier failure is kept.
  if (length >= capacity && DTL_SUCCESS(*status)) *status = DTL_BUFFER_OVERFLOW_ERROR;
  return length;
}

void PackedTexts::Append(std::string_view text) {
  const std::int64_t end = needed_ + static_cast<std::int64_t>(text.size()) + 1;
  // A text that does not fit is skipped whole. Because `needed_` only grows, every later text is
  // skipped too, and the buffer holds a whole prefix of the texts.
  if (end <= capacity_) {
    char* at = buffer_ + needed_;
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
  }
  needed_ = end;
}

std::int32_t PackedTexts::Finish(DtlErrorCode* status) const {
  // The total may pass INT32_MAX, and then it cannot be returned.
  if (needed_ > kMaxLength) {
    *status = DTL_ILLEGAL_ARGUMENT_ERROR;
    return 0;
  }
  if (needed_ > capacity_) *status = DTL_BUFFER_OVERFLOW_ERROR;
  return static_cast<std::int32_t>(needed_);
}

}  // namespace datetimelib::capi
