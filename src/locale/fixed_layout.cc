#include "locale/fixed_layout.h"

#include <algorithm>
#include <string>

#include "base/ascii.h"
#include "locale/reading_form.h"

namespace datetimelib::locale {
namespace {

struct LaidOutNumber {
  std::size_t width;  // 0: no number a layout holds
  FixedLayout::Field field;
};

// The field and width of a number step a layout holds. %I comes only with %p,
// a name, so no layout holds it.
LaidOutNumber NumberOf(const FormToken& token) {
  using Field = FixedLayout::Field;
  if (token.blank_padded || token.alternative_digits) return {0, Field::kYear};
  switch (token.step) {
    case FormStep::kYear4:
      return {4, Field::kYear};
    case FormStep::kYear2:
      return {2, Field::kYear};
    case FormStep::kMonth:
      return {2, Field::kMonth};
    case FormStep::kDay:
      return {2, Field::kDay};
    case FormStep::kHour:
      return {2, Field::kHour};
    case FormStep::kMinute:
      return {2, Field::kMinute};
    case FormStep::kSecond:
      return {2, Field::kSecond};
    default:
      return {0, Field::kYear};
  }
}

}  // namespace

std::optional<FixedLayout> LayOut(const std::vector<FormToken>& tokens) {
  FixedLayout layout;
  std::string text;      // the likeliest text, digits as '0'
  std::string is_digit;  // per byte of it: 1 for a digit, 0 for a literal byte
  // After a blank step, the next byte laid out must not be a blank: the step
  // would read it too.
  bool after_blanks = false;
  for (const FormToken& token : tokens) {
    switch (token.step) {
      case FormStep::kLiteral:
        if (token.literal.empty()) continue;
        if (after_blanks && base::IsAsciiBlank(token.literal[0])) return std::nullopt;
        text += token.literal;
        is_digit.append(token.literal.size(), 0);
        after_blanks = false;
        continue;
      case FormStep::kBlanks:
      case FormStep::kAnyBlanks:
        if (after_blanks) return std::nullopt;
        if (token.step == FormStep::kBlanks) {
          text += ' ';
          is_digit += '\0';
        }
        after_blanks = true;
        continue;
      default:
        break;
    }
    const LaidOutNumber number = NumberOf(token);
    if (number.width == 0) return std::nullopt;
    for (std::size_t pair = 0; pair < number.width / 2; ++pair) {
      if (layout.pair_count == FixedLayout::kMostPairs ||
          text.size() > FixedLayout::kWord * FixedLayout::kMostWords) {
        return std::nullopt;
      }
      layout.pairs[layout.pair_count++] = {static_cast<std::uint8_t>(text.size()),
                                           static_cast<std::uint8_t>(pair == 0 ? 0 : 100),
                                           number.field};
      text += "00";
      is_digit += "\1\1";
    }
    // The last year step read is the one that stands, as in the steps.
    if (number.field == FixedLayout::Field::kYear) {
      layout.year_in_century = token.step == FormStep::kYear2;
    }
    after_blanks = false;
  }
  if (after_blanks || text.size() < FixedLayout::kWord ||
      text.size() > FixedLayout::kWord * FixedLayout::kMostWords) {
    return std::nullopt;
  }
  layout.length = text.size();
  layout.word_count = (text.size() + FixedLayout::kWord - 1) / FixedLayout::kWord;
  const std::size_t last = layout.length - FixedLayout::kWord;
  for (std::size_t k = 0; k < layout.word_count; ++k) {
    const std::size_t at = std::min(k * FixedLayout::kWord, last);
    layout.word_at[k] = static_cast<std::uint8_t>(at);
    char bytes[FixedLayout::kWord];
    char literals[FixedLayout::kWord];
    char digits[FixedLayout::kWord];
    for (std::size_t b = 0; b < FixedLayout::kWord; ++b) {
      const bool digit = is_digit[at + b] != 0;
      bytes[b] = digit ? '\0' : text[at + b];
      literals[b] = static_cast<char>(digit ? 0 : 0xFF);
      digits[b] = static_cast<char>(digit ? 0xFF : 0);
    }
    layout.words[k] = {base::LoadWord(bytes), base::LoadWord(literals),
                       base::LoadWord(digits)};
  }
  return layout;
}

bool MatchLayout(const FixedLayout& layout, std::string_view text, std::size_t at,
                 FormValues* values, std::size_t* end) {
  if (at > text.size() || text.size() - at < layout.length) return false;
  const char* const start = text.data() + at;
  std::uint64_t wrong = 0;
  for (std::size_t k = 0; k < layout.word_count; ++k) {
    wrong |=
        base::ShapeMismatch(base::LoadWord(start + layout.word_at[k]), layout.words[k]);
  }
  if (wrong != 0) return false;
  int* const fields[] = {&values->date.year, &values->date.month,  &values->date.day,
                         &values->time.hour, &values->time.minute, &values->time.second};
  for (std::size_t n = 0; n < layout.pair_count; ++n) {
    const FixedLayout::Pair& pair = layout.pairs[n];
    int& field = *fields[static_cast<std::size_t>(pair.field)];
    field = field * pair.scale + (start[pair.at] - '0') * 10 + (start[pair.at + 1] - '0');
  }
  if (layout.year_in_century) values->date.year += values->date.year < 69 ? 2000 : 1900;
  *end = at + layout.length;
  return true;
}

}  // namespace datetimelib::locale
