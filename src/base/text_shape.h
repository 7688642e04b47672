// A text's shape tested eight bytes at a time: which bytes must be given
// literals and which must be ASCII digits.
//
// A word of eight bytes of text fits a shape word when its literal bytes are
// the shape's own and its digit bytes are '0' to '9'; other bytes may be
// anything. Readers of fixed-width forms test a whole text in a few such
// words instead of a byte at a time.
#ifndef DATETIMELIB_BASE_TEXT_SHAPE_H_
#define DATETIMELIB_BASE_TEXT_SHAPE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace datetimelib::base {

struct ShapeWord {
  std::uint64_t literals = 0;      // the literal bytes, 0 elsewhere
  std::uint64_t literal_mask = 0;  // 0xFF at each literal byte
  std::uint64_t digit_mask = 0;    // 0xFF at each digit byte
};

inline std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Nonzero when `word` does not fit `shape`.
inline std::uint64_t ShapeMismatch(std::uint64_t word, const ShapeWord& shape) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  // A digit byte less '0' is at most 9: its high half is 0, and adding 6 leaves
  // it so. The other bytes are 0 here, so nothing carries.
  const std::uint64_t digits = (word ^ (kEveryByte * '0')) & shape.digit_mask;
  return ((word ^ shape.literals) & shape.literal_mask) |
         ((digits | (digits + kEveryByte * 6)) & (kEveryByte * 0xF0));
}

// The two ASCII digits at `at`, already checked to be digits, as a number.
inline int TwoDigitsAt(const char* at) { return (at[0] - '0') * 10 + (at[1] - '0'); }

// The shape of the eight bytes of `pattern` from `at`: '#' a digit, '_' any
// byte, any other byte itself.
inline ShapeWord ShapeWordOf(std::string_view pattern, std::size_t at) {
  char literals[8];
  char literal_mask[8];
  char digit_mask[8];
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = pattern[at + i];
    const bool literal = c != '#' && c != '_';
    literals[i] = literal ? c : '\0';
    literal_mask[i] = static_cast<char>(literal ? 0xFF : 0);
    digit_mask[i] = static_cast<char>(c == '#' ? 0xFF : 0);
  }
  return {LoadWord(literals), LoadWord(literal_mask), LoadWord(digit_mask)};
}

}  // namespace datetimelib::base

#endif  // DATETIMELIB_BASE_TEXT_SHAPE_H_
