#include "locale/form_match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/ascii.h"
#include "locale/fixed_layout.h"

namespace datetimelib::locale {
namespace {

// Zone abbreviations are letters, or digits with a sign ("+0530"); the zone
// engine keeps at most 15 bytes of one.
constexpr std::size_t kLongestZoneName = 15;

bool IsZoneNameByte(char c) {
  return base::IsAsciiDigit(c) || base::IsAsciiLetter(c) || c == '+' || c == '-';
}

void SkipBlanks(std::string_view text, std::size_t* position) {
  while (*position < text.size() && base::IsAsciiBlank(text[*position])) ++*position;
}

// Reads `min_digits` to `max_digits` ASCII digits; at most 4, so no overflow.
// Every number of every form comes through here, so it reads the few digits in
// place rather than through the general decimal reader.
bool ReadDigits(std::string_view text, std::size_t* position, std::size_t min_digits,
                std::size_t max_digits, int* value) {
  std::size_t at = *position;
  const std::size_t end = std::min(text.size(), at + max_digits);
  int number = 0;
  for (; at < end && base::IsAsciiDigit(text[at]); ++at)
    number = number * 10 + (text[at] - '0');
  if (at - *position < min_digits) return false;
  *position = at;
  *value = number;
  return true;
}

// One or two digits, the most numbers of a form: ReadDigits(text, position, 1,
// 2, value) unrolled.
bool ReadOneOrTwoDigits(std::string_view text, std::size_t* position, int* value) {
  std::size_t at = *position;
  if (at >= text.size() || !base::IsAsciiDigit(text[at])) return false;
  int number = text[at++] - '0';
  if (at < text.size() && base::IsAsciiDigit(text[at]))
    number = number * 10 + (text[at++] - '0');
  *position = at;
  *value = number;
  return true;
}

// Whether the literal of `token` stands in `text` at `at`. Literals are a few
// bytes: one word, or a loop, costs less than the call to memcmp.
bool LiteralAt(std::string_view text, std::size_t at, const FormToken& token) {
  const std::string& literal = token.literal;
  const std::size_t length = literal.size();
  if (at > text.size() || text.size() - at < length) return false;
  if (token.literal_mask != 0 && text.size() - at >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return ((word ^ token.literal_word) & token.literal_mask) == 0;
  }
  for (std::size_t k = 0; k < length; ++k) {
    if (text[at + k] != literal[k]) return false;
  }
  return true;
}

// "+hhmm" or "-hhmm", as strftime writes %z, in seconds east of UTC.
bool ReadOffset(std::string_view text, std::size_t* position, int* seconds_east) {
  std::size_t at = *position;
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
  const int sign = text[at] == '-' ? -1 : 1;
  ++at;
  int hours = 0;
  int minutes = 0;
  if (!ReadDigits(text, &at, 2, 2, &hours) || !ReadDigits(text, &at, 2, 2, &minutes) ||
      minutes > 59) {
    return false;
  }
  *position = at;
  *seconds_east = sign * (hours * 3600 + minutes * 60);
  return true;
}

bool ReadZoneName(std::string_view text, std::size_t* position, std::string_view* name) {
  const std::size_t start = *position;
  std::size_t end = start;
  while (end < text.size() && end - start < kLongestZoneName &&
         IsZoneNameByte(text[end])) {
    ++end;
  }
  if (end == start) return false;
  *name = text.substr(start, end - start);
  *position = end;
  return true;
}

// Stores what a number or a name step read: a two-digit year with its century.
void Store(FormStep step, int number, FormValues* values) {
  switch (step) {
    case FormStep::kYear2:
      values->date.year = number + (number < 69 ? 2000 : 1900);
      return;
    case FormStep::kMonth:
    case FormStep::kMonthName:
      values->date.month = number;
      return;
    case FormStep::kDay:
      values->date.day = number;
      return;
    case FormStep::kWeekdayName:
      values->date.weekday = number;
      return;
    case FormStep::kCentury:
      values->date.century = number;
      return;
    case FormStep::kEraName:
      values->date.era = number;
      return;
    case FormStep::kHour:
      values->time.hour = number;
      return;
    case FormStep::kHour12:
      values->time.hour12 = number;
      return;
    case FormStep::kMinute:
      values->time.minute = number;
      return;
    case FormStep::kSecond:
      values->time.second = number;
      return;
    case FormStep::kAmPm:
      values->time.pm = number;
      return;
    default:  // steps read in place
      return;
  }
}

class FormMatcher {
 public:
  FormMatcher(const ReadingForm& form, const LocaleVocabulary& vocabulary,
              std::string_view text)
      : form_(form), vocabulary_(vocabulary), text_(text) {}

  // Reads by the steps from `first` on, at `at`, into `*read`, which holds what
  // the steps before read; on success gives the end of what was read.
  bool MatchFrom(std::size_t first, std::size_t at, FormValues* read,
                 std::size_t* end) const {
    const std::string_view text = text_;
    // Held in locals: the stores into *read could otherwise alias them.
    const FormToken* const tokens = form_.tokens.data();
    const std::size_t count = form_.tokens.size();
    for (std::size_t i = first; i < count; ++i) {
      const FormToken& token = tokens[i];
      int* plain_field = nullptr;
      switch (token.step) {
        case FormStep::kLiteral:
          if (!LiteralAt(text, at, token)) return false;
          at += token.literal.size();
          continue;
        case FormStep::kBlanks:
          if (at >= text.size() || !base::IsAsciiBlank(text[at])) return false;
          SkipBlanks(text, &at);
          continue;
        case FormStep::kAnyBlanks:
          SkipBlanks(text, &at);
          continue;
        case FormStep::kYear4:
          if (!ReadDigits(text, &at, 4, 4, &read->date.year)) return false;
          continue;
        case FormStep::kEraYear:
          if (!ReadDigits(text, &at, 1, 4, &read->date.era_year)) return false;
          continue;
        case FormStep::kZoneOffset:
          if (!ReadOffset(text, &at, &read->zone.offset)) return false;
          read->zone.has_offset = true;
          continue;
        case FormStep::kZoneName:
          if (!ReadZoneName(text, &at, &read->zone.name)) return false;
          continue;
        case FormStep::kMonthName:
        case FormStep::kWeekdayName:
        case FormStep::kEraName:
        case FormStep::kAmPm: {
          std::size_t length = 0;
          const int number = vocabulary_.Match(token.step, text, at, &length);
          if (number < 0) return false;
          Store(token.step, number, read);
          at += length;
          continue;
        }
        // The numbers of most forms: one or two ASCII digits, straight into
        // their field.
        case FormStep::kMonth:
          plain_field = &read->date.month;
          break;
        case FormStep::kDay:
          plain_field = &read->date.day;
          break;
        case FormStep::kHour:
          plain_field = &read->time.hour;
          break;
        case FormStep::kHour12:
          plain_field = &read->time.hour12;
          break;
        case FormStep::kMinute:
          plain_field = &read->time.minute;
          break;
        case FormStep::kSecond:
          plain_field = &read->time.second;
          break;
        default:  // a number of one or two digits (two for %y), read below
          break;
      }
      if (plain_field != nullptr && !token.blank_padded && !token.alternative_digits) {
        if (!ReadOneOrTwoDigits(text, &at, plain_field)) return false;
        continue;
      }
      if (token.blank_padded) SkipBlanks(text, &at);
      if (token.alternative_digits && MatchInOwnDigits(i, at, read, end)) return true;
      int number = 0;
      const bool read_number = token.step == FormStep::kYear2
                                   ? ReadDigits(text, &at, 2, 2, &number)
                                   : ReadOneOrTwoDigits(text, &at, &number);
      if (!read_number) return false;
      Store(token.step, number, read);
    }
    *end = at;
    return true;
  }

 private:
  // The locale's digits may run into those of the next number ("廿四" is 24,
  // or 20 then 4): each reading of step `i` at `at`, longest first, is tried
  // with the rest of the form.
  bool MatchInOwnDigits(std::size_t i, std::size_t at, FormValues* read,
                        std::size_t* end) const {
    const FormValues before = *read;
    std::size_t length = 0;
    for (std::size_t bound = text_.size() - at;; bound = length - 1) {
      const int number = vocabulary_.MatchDigits(text_, at, bound, &length);
      if (number < 0) return false;
      Store(form_.tokens[i].step, number, read);
      if (MatchFrom(i + 1, at + length, read, end)) return true;
      *read = before;
    }
  }

  const ReadingForm& form_;
  const LocaleVocabulary& vocabulary_;
  const std::string_view text_;
};

}  // namespace

bool MatchForm(const ReadingForm& form, const LocaleVocabulary& vocabulary,
               std::string_view text, std::size_t* position, FormValues* values) {
  *values = FormValues{};
  if (form.layout.length != 0 &&
      MatchLayout(form.layout, text, *position, values, position))
    return true;
  return FormMatcher(form, vocabulary, text).MatchFrom(0, *position, values, position);
}

bool MatchFormByStep(const ReadingForm& form, const LocaleVocabulary& vocabulary,
                     std::string_view text, std::size_t* position, FormValues* values) {
  *values = FormValues{};
  return FormMatcher(form, vocabulary, text).MatchFrom(0, *position, values, position);
}

}  // namespace datetimelib::locale
