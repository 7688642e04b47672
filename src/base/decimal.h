// The one reader of decimal numbers: every text reader of the library takes its
// digits through ReadDecimal, so that overflow is decided in one place.
#ifndef DATETIMELIB_BASE_DECIMAL_H_
#define DATETIMELIB_BASE_DECIMAL_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace datetimelib::base {

struct Decimal {
  std::uint64_t value = 0;  // the number read, unless `overflow`
  std::size_t length = 0;   // digits consumed; 0 when the text starts with none
  bool overflow = false;    // above 2^64 - 1; the run is consumed all the same
};

// Reads the unsigned number written by the run of ASCII digits that starts
// `text`, or by its first `max_digits` digits. No sign and no blank is taken:
// callers decide what may stand before the digits. std::from_chars does the
// work; unlike strtoul it ignores the locale and never skips anything.
inline Decimal ReadDecimal(std::string_view text,
                           std::size_t max_digits = std::string_view::npos) {
  if (max_digits < text.size()) text = text.substr(0, max_digits);
  Decimal read;
  const char* const first = text.data();
  const auto [end, error] = std::from_chars(first, first + text.size(), read.value);
  read.length = static_cast<std::size_t>(end - first);
  read.overflow = error == std::errc::result_out_of_range;
  return read;
}

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_DECIMAL_H_
