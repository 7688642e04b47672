#include "text/colon_numbers.h"

#include "base/decimal.h"

namespace datetimelib::text {
namespace {

enum class NumberRead { kNumber, kNone, kTooLong };

// The bytes that scanf skips before a number, as the "C" locale classifies them.
bool IsScanBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// number := blank* [+-] digit+
// Reads at `*pos`; on success moves `*pos` past the last digit.
NumberRead ReadNumber(std::string_view text, std::size_t* pos, std::int32_t* value) {
  std::size_t i = *pos;
  while (i < text.size() && IsScanBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return NumberRead::kNone;

  // The whole run of digits is consumed, whatever its size.
  const base::Decimal read = base::ReadDecimal(text.substr(i));
  if (read.length == 0) return NumberRead::kNone;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  if (read.overflow || read.value > limit) return NumberRead::kTooLong;
  const auto magnitude = static_cast<std::int64_t>(read.value);
  *value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);  // in range here
  *pos = i + read.length;
  return NumberRead::kNumber;
}

}  // namespace

ColonNumbers ReadColonNumbers(std::string_view text, int max_count) {
  ColonNumbers numbers;
  if (max_count > kMaxColonNumbers) max_count = kMaxColonNumbers;
  std::size_t pos = 0;
  while (numbers.count < max_count) {
    if (numbers.count > 0) {
      if (pos >= text.size() || text[pos] != ':') break;
      ++pos;
    }
    const NumberRead read = ReadNumber(text, &pos, &numbers.values[numbers.count]);
    if (read == NumberRead::kTooLong) {
      numbers.too_long = true;
      break;
    }
    if (read == NumberRead::kNone) break;
    ++numbers.count;
  }
  return numbers;
}

}  // namespace datetimelib::text
