#include "locale/form_compiler.h"

#include <array>
#include <cstddef>
#include <string>

#include "base/ascii.h"
#include "locale/fixed_layout.h"

namespace datetimelib::locale {
namespace {

// %c may refer to %r or %x, which refer to nothing further in any locale; the
// bound only stops a locale whose patterns refer to themselves.
constexpr int kMaxNesting = 4;

bool IsFlag(char c) { return c == '_' || c == '-' || c == '0' || c == '^' || c == '#'; }
bool IsBlankStep(FormStep step) {
  return step == FormStep::kBlanks || step == FormStep::kAnyBlanks;
}

struct FieldConversion {
  char conversion;
  FormStep step;
  bool blank_padded;  // strftime pads it with a blank, not a zero
};

// %y is not here: its width is an option of the compile.
constexpr FieldConversion kFieldConversions[] = {
    {'Y', FormStep::kYear4, false},       {'m', FormStep::kMonth, false},
    {'d', FormStep::kDay, false},         {'e', FormStep::kDay, true},
    {'H', FormStep::kHour, false},        {'k', FormStep::kHour, true},
    {'I', FormStep::kHour12, false},      {'l', FormStep::kHour12, true},
    {'M', FormStep::kMinute, false},      {'S', FormStep::kSecond, false},
    {'b', FormStep::kMonthName, false},   {'B', FormStep::kMonthName, false},
    {'h', FormStep::kMonthName, false},   {'a', FormStep::kWeekdayName, false},
    {'A', FormStep::kWeekdayName, false}, {'p', FormStep::kAmPm, false},
    {'P', FormStep::kAmPm, false},        {'C', FormStep::kCentury, false},
};

// The form that every era writes for %EY; none when they differ.
std::optional<std::string> CommonEraFormat(const std::vector<Era>& eras) {
  if (eras.empty()) return std::nullopt;
  for (const Era& era : eras) {
    if (era.format != eras.front().format) return std::nullopt;
  }
  return eras.front().format;
}

// Builds the steps of a pattern and of the patterns it refers to.
class FormBuilder {
 public:
  FormBuilder(const platform::LangInfo& words, const std::vector<Era>& eras,
              FormOptions options)
      : words_(words), eras_(eras), options_(options) {}

  // pattern := { blank | literal-byte | "%" flags* width? modifier? conversion }
  // flags   := "_" | "-" | "0" | "^" | "#"      ("_" pads numbers with blanks)
  // modifier := "E" | "O"                       (era forms, the locale's digits)
  bool Append(std::string_view pattern, int nesting) {
    for (std::size_t i = 0; i < pattern.size();) {
      const char c = pattern[i++];
      if (c != '%') {
        if (base::IsAsciiBlank(c)) {
          AddBlanks(FormStep::kBlanks);
        } else {
          AddLiteral(c);
        }
        continue;
      }
      bool blank_padded = false;
      while (i < pattern.size() && IsFlag(pattern[i])) {
        blank_padded = blank_padded || pattern[i] == '_';
        ++i;
      }
      while (i < pattern.size() && base::IsAsciiDigit(pattern[i])) ++i;
      char modifier = '\0';
      if (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O')) {
        modifier = pattern[i++];
      }
      if (i == pattern.size()) return false;
      const char conversion = pattern[i++];
      const bool appended =
          modifier == 'E'
              ? AppendEraConversion(conversion, blank_padded, nesting)
              : AppendConversion(conversion, blank_padded, modifier == 'O', nesting);
      if (!appended) return false;
    }
    return true;
  }

  // The steps, without blanks at either end.
  std::vector<FormToken> Finish() {
    while (!tokens_.empty() && IsBlankStep(tokens_.back().step)) tokens_.pop_back();
    std::size_t first = 0;
    while (first < tokens_.size() && IsBlankStep(tokens_[first].step)) ++first;
    tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(first));
    return std::move(tokens_);
  }

  // How many %y the pattern holds, whatever width they read.
  int years_in_century() const { return years_in_century_; }

 private:
  // %O: numbers in the locale's own digits (strftime writes ASCII digits
  // where it has none); names as without it.
  bool AppendConversion(char conversion, bool blank_padded, bool own_digits,
                        int nesting) {
    const bool locale_digits = own_digits && !words_.alternative_digits.empty();
    if (conversion == 'y') return AddYearInCentury(blank_padded, locale_digits);
    for (const FieldConversion& field : kFieldConversions) {
      if (field.conversion == conversion) {
        if (field.step == FormStep::kAmPm && (words_.am.empty() || words_.pm.empty())) {
          return false;
        }
        return AddField(field.step, blank_padded || field.blank_padded, locale_digits);
      }
    }
    switch (conversion) {
      case 'n':
      case 't':
        AddBlanks(FormStep::kAnyBlanks);
        return true;
      case '%':
        AddLiteral('%');
        return true;
      case 'z':
        return AddZone(FormStep::kZoneOffset);
      case 'Z':
        return AddZone(FormStep::kZoneName);
      case 'x':
        return Nested(words_.date_form, nesting);
      case 'X':
        return Nested(words_.time_form, nesting);
      case 'c':
        return Nested(words_.date_time_form, nesting);
      case 'r':
        return Nested(words_.time_form_12h, nesting);
      case 'T':
        return Nested("%H:%M:%S", nesting);
      case 'R':
        return Nested("%H:%M", nesting);
      case 'D':
        return Nested("%m/%d/%y", nesting);
      case 'F':
        return Nested("%Y-%m-%d", nesting);
      default:
        return false;  // no field of ours, or an era/alternative-digit form
    }
  }

  // As strftime writes them: the era forms where the locale has them, else
  // what the conversion writes without "E".
  bool AppendEraConversion(char conversion, bool blank_padded, int nesting) {
    const auto era_or_plain = [&](const std::string& era_form, char plain) {
      return era_form.empty() ? AppendConversion(plain, blank_padded, false, nesting)
                              : Nested(era_form, nesting);
    };
    switch (conversion) {
      case 'x':
        return era_or_plain(words_.era_date_form, 'x');
      case 'X':
        return era_or_plain(words_.era_time_form, 'X');
      case 'c':
        return era_or_plain(words_.era_date_time_form, 'c');
      case 'C':
        return !eras_.empty() && AddField(FormStep::kEraName, false, false);
      case 'y':
        return eras_.empty() ? AddYearInCentury(blank_padded, false)
                             : AddField(FormStep::kEraYear, blank_padded, false);
      case 'Y': {
        if (eras_.empty()) return AddField(FormStep::kYear4, blank_padded, false);
        const std::optional<std::string> format = CommonEraFormat(eras_);
        return format && Nested(*format, nesting);
      }
      default:
        return AppendConversion(conversion, blank_padded, false, nesting);
    }
  }

  bool Nested(std::string_view pattern, int nesting) {
    return nesting < kMaxNesting && Append(pattern, nesting + 1);
  }

  bool AddYearInCentury(bool blank_padded, bool own_digits) {
    ++years_in_century_;
    return AddField(options_.year_in_century == YearDigits::kFour ? FormStep::kYear4
                                                                  : FormStep::kYear2,
                    blank_padded, own_digits);
  }

  bool AddField(FormStep step, bool blank_padded, bool own_digits) {
    tokens_.push_back(FormToken{step, {}, blank_padded, own_digits});
    drop_next_blanks_ = false;
    return true;
  }

  bool AddZone(FormStep step) {
    if (options_.zone == ZoneSteps::kRead) return AddField(step, false, false);
    DropZone();
    return true;
  }

  void AddLiteral(char c) {
    drop_next_blanks_ = false;
    if (!tokens_.empty() && tokens_.back().step == FormStep::kLiteral) {
      tokens_.back().literal.push_back(c);
    } else {
      tokens_.push_back(FormToken{FormStep::kLiteral, std::string(1, c)});
    }
  }

  // One or more blanks absorb any number of blanks next to them.
  void AddBlanks(FormStep step) {
    if (drop_next_blanks_) {
      drop_next_blanks_ = false;
      return;
    }
    if (!tokens_.empty() && IsBlankStep(tokens_.back().step)) {
      if (step == FormStep::kBlanks) tokens_.back().step = step;
      return;
    }
    tokens_.push_back(FormToken{step, {}});
  }

  // The zone goes with the blank that separates it: the one before it, or the
  // one after it when it opens the pattern.
  void DropZone() {
    if (!tokens_.empty() && IsBlankStep(tokens_.back().step)) {
      tokens_.pop_back();
    } else {
      drop_next_blanks_ = true;
    }
  }

  const platform::LangInfo& words_;
  const std::vector<Era>& eras_;
  const FormOptions options_;
  std::vector<FormToken> tokens_;
  bool drop_next_blanks_ = false;
  int years_in_century_ = 0;
};

// A form gives a whole date, a whole time of day, or both; a 12-hour clock
// needs its AM/PM word, a weekday a date to be checked against, and a century
// the year in it.
bool Classify(int years_in_century, ReadingForm* form) {
  constexpr std::size_t kSteps = static_cast<std::size_t>(FormStep::kWeekdayName) + 1;
  std::array<int, kSteps> counts{};
  for (const FormToken& token : form->tokens)
    ++counts[static_cast<std::size_t>(token.step)];
  const auto count = [&counts](FormStep step) {
    return counts[static_cast<std::size_t>(step)];
  };
  const int years =
      count(FormStep::kYear4) + count(FormStep::kYear2) + count(FormStep::kEraYear);
  const int months = count(FormStep::kMonth) + count(FormStep::kMonthName);
  const int days = count(FormStep::kDay);
  const int hours = count(FormStep::kHour) + count(FormStep::kHour12);
  const int minutes = count(FormStep::kMinute);
  const int seconds = count(FormStep::kSecond);
  const int weekdays = count(FormStep::kWeekdayName);

  form->has_date = years == 1 && months == 1 && days == 1;
  form->has_time = hours == 1 && minutes == 1 && seconds <= 1;
  if (years + months + days != 0 && !form->has_date) return false;
  if (hours + minutes + seconds != 0 && !form->has_time) return false;
  // %p goes with a 12-hour clock, and some locales write it after a 24-hour one.
  if (count(FormStep::kHour12) > count(FormStep::kAmPm) || count(FormStep::kAmPm) > 1) {
    return false;
  }
  if (weekdays > 1 || (weekdays == 1 && !form->has_date)) return false;
  if (count(FormStep::kEraName) > count(FormStep::kEraYear)) return false;
  if (count(FormStep::kCentury) > years_in_century) return false;
  if (count(FormStep::kZoneOffset) + count(FormStep::kZoneName) > 1) return false;
  return form->has_date || form->has_time;
}

}  // namespace

std::optional<ReadingForm> CompileForm(std::string_view pattern,
                                       const platform::LangInfo& words,
                                       const std::vector<Era>& eras,
                                       FormOptions options) {
  FormBuilder builder(words, eras, options);
  if (!builder.Append(pattern, 0)) return std::nullopt;
  ReadingForm form;
  form.tokens = builder.Finish();
  if (!Classify(builder.years_in_century(), &form)) return std::nullopt;
  for (FormToken& token : form.tokens) token.PrepareLiteralWord();
  if (std::optional<FixedLayout> layout = LayOut(form.tokens)) form.layout = *layout;
  return form;
}

}  // namespace datetimelib::locale
