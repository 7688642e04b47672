// The one reader of decimal numbers: every text reader of the library takes its
// digits through ReadDecimal, so that overflow is decided in one place.
#ifndef DATETIMELIB_BASE_DECIMAL_H_
#define DATETIMELIB_BASE_DECIMAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace datetimelib::base {

struct Decimal {
  std::uint64_t value = 0;  // the number read, unless `overflow`
  std::size_t length = 0;   // digits consumed; 0 when the text starts with none
  bool overflow = false;    // above 2^64 - 1; the run is consumed all the same
};

// Reads the unsigned number written by the run of ASCII digits that starts
// `text`, or by its first `max_digits` digits. No sign and no blank is taken:
// callers decide what may stand before the digits. Unlike strtoul it ignores
// the locale and never skips anything. A plain loop: the runs met in dates are
// a few digits long, where std::from_chars costs several times as much.
inline Decimal ReadDecimal(std::string_view text,
                           std::size_t max_digits = std::string_view::npos) {
  if (max_digits < text.size()) text = text.substr(0, max_digits);
  Decimal read;
  std::size_t i = 0;
  // Nineteen digits never overflow 64 bits, so the first nineteen go unchecked.
  constexpr std::size_t kSafeDigits = 19;
  const std::size_t safe = text.size() < kSafeDigits ? text.size() : kSafeDigits;
  for (; i < safe; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) {
      read.length = i;
      return read;
    }
    read.value = read.value * 10 + digit;
  }
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) break;
    if (read.overflow) continue;
    if (__builtin_mul_overflow(read.value, std::uint64_t{10}, &read.value) ||
        __builtin_add_overflow(read.value, std::uint64_t{digit}, &read.value)) {
      read.overflow = true;
      read.value = 0;
    }
  }
  read.length = i;
  return read;
}

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_DECIMAL_H_
