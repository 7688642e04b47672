// The two digits of each number below 100, so that a writer puts a pair in
// place with one copy instead of a division.
#ifndef DATETIMELIB_BASE_DIGIT_PAIRS_H_
#define DATETIMELIB_BASE_DIGIT_PAIRS_H_

#include <algorithm>
#include <cstring>

namespace datetimelib::base {

struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int value = 0; value < 100; ++value) {
      text[2 * value] = static_cast<char>('0' + value / 10);
      text[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs{};

// `value` [0:99] as exactly two digits at `out` (a value beyond gives "99", never
// a read outside the table); returns the end.
inline char* CopyTwoDigits(char* out, int value) {
  const unsigned index = std::min(static_cast<unsigned>(value), 99U);
  std::memcpy(out, kDigitPairs.text + 2 * index, 2);
  return out + 2;
}

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_DIGIT_PAIRS_H_
