/*
 * Compiles a reading form's tokens into a FixedLayout when the form holds only literals, blanks
 * and fixed-width numbers, and matches text against it. LayOut builds the likeliest text, with
 * each digit as '0', and cuts it into words of kWord bytes. Each word stores its expected bytes, a
 * literal mask, a digit mask and its offset, and each field stores the position of its first
 * digit. MatchLayout tests every word of the input against its shape in one pass, then reads the
 * two-digit fields at those positions.
 */
#include "locale/fixed_layout.h"

#include <algorithm>
#include <string>

#include "base/ascii.h"
#include "locale/reading_form.h"

namespace datetimelib::locale {
namespace {

struct LaidOutNumber {
  // With width 0, `field` is never read.
  std::size_t width;  // 0: no number a layout holds
  FixedLayout::Field field;
};

// The field and width of a number step a layout holds. %I comes only with %p,
// a name, so no layout holds it.
LaidOutNumber NumberOf(const FormToken& token) {
  // Blank-padded and alternative-digit numbers vary in width or bytes, so no fixed layout holds
  // them.
  if (token.blank_padded || token.alternative_digits) return {0, FixedLayout::kYear};
  switch (token.step) {
    case FormStep::kYear4:
      return {4, FixedLayout::kYear};
    case FormStep::kYear2:
      return {2, FixedLayout::kYear};
    case FormStep::kMonth:
      return {2, FixedLayout::kMonth};
    case FormStep::kDay:
      return {2, FixedLayout::kDay};
    case FormStep::kHour:
      return {2, FixedLayout::kHour};
    case FormStep::kMinute:
      return {2, FixedLayout::kMinute};
    case FormStep::kSecond:
      return {2, FixedLayout::kSecond};
    default:
      return {0, FixedLayout::kYear};
  }
}

}  // namespace

std::optional<FixedLayout> LayOut(const std::vector<FormToken>& tokens) {
  FixedLayout layout;
  // The likeliest text for the form.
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
        // kBlanks lays out one space, while kAnyBlanks lays out no byte, taking the case where the
        // text has no blanks.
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
    // The position must stay within the words the layout can hold.
    if (number.width == 0 || text.size() > FixedLayout::kWord * FixedLayout::kMostWords) {
      return std::nullopt;
    }
    // A field that appears twice keeps its last position.
    layout.field_at[number.field] = static_cast<std::int16_t>(text.size());
    if (number.field == FixedLayout::kYear) {
      layout.year_in_century = token.step == FormStep::kYear2;
    }
    text.append(number.width, '0');
    is_digit.append(number.width, 1);
    after_blanks = false;
  }
  // The layout must be at least one word long, since its last word is loaded from length - kWord.
  if (after_blanks || text.size() < FixedLayout::kWord ||
      text.size() > FixedLayout::kWord * FixedLayout::kMostWords) {
    return std::nullopt;
  }
  layout.length = text.size();
  layout.word_count = (text.size() + FixedLayout::kWord - 1) / FixedLayout::kWord;
  const std::size_t last = layout.length - FixedLayout::kWord;
  for (std::size_t k = 0; k < layout.word_count; ++k) {
    // The last word is shifted back so that it ends at the layout's end. Example: with 8-byte
    // words and a length of 10, the layout has 2 words, at 0 and at 2, and the second overlaps the
    // first.
    const std::size_t at = std::min(k * FixedLayout::kWord, last);
    char bytes[FixedLayout::kWord];
    char literals[FixedLayout::kWord];
    char digits[FixedLayout::kWord];
    for (std::size_t b = 0; b < FixedLayout::kWord; ++b) {
      const bool digit = is_digit[at + b] != 0;
      bytes[b] = digit ? '\0' : text[at + b];
      // Digit bytes expect '\0' and are excluded from the literal mask. The digit mask marks them
      // instead.
      literals[b] = static_cast<char>(digit ? 0 : 0xFF);
      digits[b] = static_cast<char>(digit ? 0xFF : 0);
    }
    layout.words[k] = {
        {base::LoadWord(bytes), base::LoadWord(literals), base::LoadWord(digits)}, at};
  }
  return layout;
}

bool MatchLayout(const FixedLayout& layout, std::string_view text, std::size_t at,
                 FormValues* values, std::size_t* end) {
  // The bounds are checked this way so that at + length cannot overflow.
  if (at > text.size() || text.size() - at < layout.length) return false;
  const char* const start = text.data() + at;
  std::uint64_t wrong = 0;
  // The mismatches of all words are ORed together and tested once, with no branch for each word.
  for (std::size_t k = 0; k < layout.word_count; ++k) {
    const FixedLayout::Word& word = layout.words[k];
    wrong |= base::ShapeMismatch(base::LoadWord(start + word.at), word.shape);
  }
  if (wrong != 0) return false;
  // Branches the same way at every call of a form.
  const auto& field_at = layout.field_at;
  // A field whose position is negative is not read, and its value in *values stays as it was.
  if (const int year_at = field_at[FixedLayout::kYear]; year_at >= 0) {
    const int first = base::TwoDigitsAt(start + year_at);
    // A two-digit year below 69 falls in 2000 to 2068, and any other falls in 1969 to 1999. A
    // four-digit year is read as two pairs: "2024" gives 20 * 100 + 24.
    values->date.year = layout.year_in_century
                            ? first + (first < 69 ? 2000 : 1900)
                            : first * 100 + base::TwoDigitsAt(start + year_at + 2);
  }
  // This array follows the order of the fields from kMonth on, because the loop indexes it by
  // field - kMonth.
  int* const two_digit_fields[] = {&values->date.month, &values->date.day,
                                   &values->time.hour, &values->time.minute,
                                   &values->time.second};
  for (std::size_t field = FixedLayout::kMonth; field < FixedLayout::kFieldCount;
       ++field) {
    if (field_at[field] >= 0) {
      *two_digit_fields[field - FixedLayout::kMonth] =
          base::TwoDigitsAt(start + field_at[field]);
    }
  }
  *end = at + layout.length;
  return true;
}

}  // namespace datetimelib::locale
