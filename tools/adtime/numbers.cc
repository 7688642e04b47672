/*
 * Reads command-line numbers as whole signed 64-bit values: ParseNumber skips one leading plus,
 * lets std::from_chars read the rest, and throws a UsageError naming the field when the text is
 * not entirely a number or falls outside [min, max].
 */
#include "numbers.h"

#include <AdDateTime.h>

#include <charconv>
#include <limits>

#include "command_line.h"
#include "escape.h"

namespace adtime {

std::int64_t ParseNumber(const std::string& text, std::int64_t min, std::int64_t max,
                         const char* what) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes "-" only
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Rejects empty text, a lone "+", trailing characters as in "12x", and a second sign: "++5"
  // leaves '+' at first, and "+-5" leaves '-' after a skipped '+'.
  const bool whole =
      end == last && first != last && *first != '+' && !(text[0] == '+' && *first == '-');
  if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
    throw UsageError(std::string(what) + " must be a whole number, not \"" +
                     Escaped(text) + "\"");
  }
  // Text too long for 64 bits, such as twenty nines, gets the same range message as a value above
  // max.
  if (error == std::errc::result_out_of_range || value < min || value > max) {
    throw UsageError(std::string(what) + " " + Escaped(text) + " is outside " +
                     std::to_string(min) + ".." + std::to_string(max));
  }
  return value;
}

std::int32_t ParseSecondsOrNow(const std::string& text) {
  if (text == "now") return AdDateTime::GetTickCount().GetCTime().GetTime();
  return static_cast<std::int32_t>(
      ParseNumber(text, std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max(), "SECONDS"));
}

}  // namespace adtime
