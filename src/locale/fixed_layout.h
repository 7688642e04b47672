// A reading form's likeliest text, laid out byte by byte.
//
// Format and strftime write every number of a form at its full width, so the
// text of a form made only of numbers, literals and blanks has its digits in
// fixed places: "%Y年%m月%d日 %H時%M分%S秒" is always 33 bytes, digits at 0-3,
// 7-8, ... The layout of such a form reads that text in a few word operations
// rather than step by step: it compares the literal bytes, tests the digit
// bytes, and takes the numbers from their places.
//
// A layout reads exactly what the form's steps read from a text in that shape,
// and stops where they stop; every other text is left to the steps (a number
// of one digit, a tab for a blank, a blank too many). That holds because each
// number of such a form reads at most the digits the layout holds for it (two,
// or four for %Y), and because a blank step is laid out only where the byte
// after it cannot be a blank.
#ifndef DATETIMELIB_LOCALE_FIXED_LAYOUT_H_
#define DATETIMELIB_LOCALE_FIXED_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text_shape.h"

namespace datetimelib::locale {

struct FormToken;
struct FormValues;

struct FixedLayout {
  static constexpr std::size_t kWord = sizeof(std::uint64_t);
  static constexpr std::size_t kMostWords = 8;

  // The fields of FormValues a layout reads.
  enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond, kFieldCount };

  // The text is read in words of eight bytes: every eight bytes from the
  // start, the last word ending at the text's end.
  struct Word {
    base::ShapeWord shape;
    std::size_t at;
  };

  std::size_t length = 0;  // at least one word; 0 for a form without a layout
  std::size_t word_count = 0;
  std::array<Word, kMostWords> words{};
  // Where each field's digits start, -1 where the form has none; a field the
  // form holds twice is read where its last number stands, as by the steps.
  std::array<std::int16_t, kFieldCount> field_at{-1, -1, -1, -1, -1, -1};
  bool year_in_century = false;  // the year is %y's two digits, 69 being 1969
};

// The layout of a form of these steps; nothing when the form has a step a
// layout cannot hold (a name, a zone, the locale's own digits, a blank-padded
// number), a blank step at its end or before another blank, or is shorter than
// a word or longer than kMostWords words.
std::optional<FixedLayout> LayOut(const std::vector<FormToken>& tokens);

// Reads `text` from `at` by `layout`: on success stores the numbers into
// `*values`, which is left alone otherwise, and gives the end of what was read.
bool MatchLayout(const FixedLayout& layout, std::string_view text, std::size_t at,
                 FormValues* values, std::size_t* end);

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_FIXED_LAYOUT_H_
