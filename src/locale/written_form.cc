/*
 * Turns a strftime pattern into steps that either copy a run of literal text or write one field or
 * locale word, so writing needs neither strftime nor the locale. Compile points words_ at the
 * locale's words only while Add walks the pattern; Add expands the composite conversions through
 * Expansion, recursing, and AddText merges literal runs into texts_. Compile then copies the
 * names, bounds the longest output under the buffer size and builds a Layout when every field has
 * a fixed width. A form is kept only if it writes 24 sample times exactly as strftime_l does;
 * otherwise the caller falls back to strftime_l.
 */
#include "locale/written_form.h"

#include <algorithm>
#include <ctime>

#include "base/digit_pairs.h"

namespace datetimelib::locale {
namespace {

// %x may hold %r, which may hold nothing further; deeper nesting is refused.
constexpr int kMostNesting = 4;
// Every text written is built in a buffer of this size.
constexpr std::size_t kBufferSize = 256;

// `value` [0:99] in two places, the first `pad` below 10.
char* TwoDigits(char* p, int value, char pad = '0') {
  base::CopyTwoDigits(p, value);
  // CopyTwoDigits writes both places, so a value below 10 has its leading place replaced: 7 with
  // pad ' ' becomes " 7", which is what %e writes.
  if (value < 10) p[0] = pad;
  return p + 2;
}

char* Copy(char* p, const std::string& text) {
  return std::copy(text.begin(), text.end(), p);
}

// Sample times that set every field apart: each month, each weekday, each hour
// (so both words of %p and 12 o'clock), days of one digit and of two.
civil::BrokenDownTime Sample(int i) {
  civil::BrokenDownTime fields{};
  fields.year = 1901 + i * 5;
  fields.month = i % 12 + 1;
  fields.day = (i * 7) % 31 + 1;
  fields.hour = i;
  fields.minute = (i * 13) % 60;
  fields.second = 59 - i;
  fields.weekday = i % 7;
  fields.yearday = i * 15;
  return fields;
}

}  // namespace

// The pattern a conversion stands for; null for one that is not compiled.
const char* WrittenForm::Expansion(char letter, const platform::WritingWords& words) {
  switch (letter) {
    case 'T':
      return "%H:%M:%S";
    case 'R':
      return "%H:%M";
    case 'D':
      return "%m/%d/%y";
    case 'r':  // strftime's own 12-hour form where the locale has none
      return words.time_form_12h.empty() ? "%I:%M:%S %p" : words.time_form_12h.c_str();
    case 'x':
      return words.date_form.c_str();
    case 'X':
      return words.time_form.c_str();
    case 'n':
      return "\n";
    case 't':
      return "\t";
    default:
      return nullptr;
  }
}

void WrittenForm::AddText(const std::string& text) {
  if (text.empty()) return;
  // A text step that is last always ends at texts_.size(), because only AddText appends to texts_.
  // That lets single characters from Add grow one run, so ":" and "/" in "%m/%d" each become one
  // step.
  if (!steps_.empty() && steps_.back().kind == Kind::kText) {
    steps_.back().length += static_cast<std::uint32_t>(text.size());
  } else {
    steps_.push_back({Kind::kText, static_cast<std::uint32_t>(texts_.size()),
                      static_cast<std::uint32_t>(text.size())});
  }
  texts_ += text;
}

bool WrittenForm::Add(const char* pattern, int depth) {
  // The conversions that write one field or word.
  struct Field {
    char letter;
    Kind kind;
  };
  static constexpr Field kFields[] = {
      {'d', Kind::kDay},
      {'e', Kind::kDayPadded},
      {'m', Kind::kMonth},
      {'Y', Kind::kYear},
      {'y', Kind::kYearOfCentury},
      {'H', Kind::kHour},
      {'I', Kind::kHour12},
      {'M', Kind::kMinute},
      {'S', Kind::kSecond},
      {'p', Kind::kAmPm},
      {'B', Kind::kMonthName},
      {'b', Kind::kMonthAbbreviation},
      {'h', Kind::kMonthAbbreviation},
      {'A', Kind::kWeekdayName},
      {'a', Kind::kWeekdayAbbreviation},
  };
  // Stops a locale pattern that names itself, such as a %x holding %x, from recursing without end.
  if (depth > kMostNesting) return false;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '%') {
      AddText(std::string(1, *p));
      continue;
    }
    // When '%' is the last byte, this reads the terminating NUL, which neither kFields nor
    // Expansion knows, so the pattern is refused before p could step past the end.
    const char letter = *++p;
    if (letter == '%') {
      AddText("%");
      continue;
    }
    const auto field =
        std::find_if(std::begin(kFields), std::end(kFields),
                     [letter](const Field& f) { return f.letter == letter; });
    if (field != std::end(kFields)) {
      // A field step needs only its kind; offset and length matter for text steps alone.
      steps_.push_back({field->kind, 0, 0});
      continue;
    }
    const char* const standing_for = Expansion(letter, *words_);
    // Flags, widths, modifiers, zones, eras, and a '%' at the end of the text.
    if (standing_for == nullptr || !Add(standing_for, depth + 1)) return false;
  }
  return true;
}

// Gives an upper bound on the bytes Write can produce: 2 for each numeric field, whose values are
// at most two digits, 4 for the year, and the longest word for names. For "%d %B %Y" with a
// longest month of 9 bytes, that is 2+1+9+1+4 = 17.
std::size_t WrittenForm::LongestText() const {
  const auto longest = [](const auto& names) {
    std::size_t most = 0;
    for (const std::string& name : names) most = std::max(most, name.size());
    return most;
  };
  std::size_t total = 0;
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Kind::kText:
        total += step.length;
        break;
      case Kind::kYear:
        total += 4;
        break;
      case Kind::kAmPm:
        total += longest(am_pm_);
        break;
      case Kind::kMonthName:
        total += longest(months_);
        break;
      case Kind::kMonthAbbreviation:
        total += longest(abbreviated_months_);
        break;
      case Kind::kWeekdayName:
        total += longest(weekdays_);
        break;
      case Kind::kWeekdayAbbreviation:
        total += longest(abbreviated_weekdays_);
        break;
      default:
        total += 2;
        break;
    }
  }
  return total;
}

std::optional<WrittenForm> WrittenForm::Compile(const char* pattern, locale_t locale,
                                                const platform::WritingWords& words) {
  WrittenForm form;
  form.words_ = &words;
  const bool compiled = form.Add(pattern, 0);
  form.words_ = nullptr;
  if (!compiled) return std::nullopt;
  // The words are copied only after Add succeeds, and before LongestText and LayOut, both of which
  // read these copies.
  form.am_pm_ = {words.am, words.pm};
  form.months_ = words.months;
  form.abbreviated_months_ = words.abbreviated_months;
  form.weekdays_ = words.weekdays;
  form.abbreviated_weekdays_ = words.abbreviated_weekdays;
  // Write fills a fixed kBufferSize stack buffer without bounds checks, so this bound must stay
  // below its size. It also keeps Layout offsets within int16_t.
  if (form.LongestText() >= kBufferSize) return std::nullopt;
  form.layout_ = LayOut(form);
  // The compiled form must write what strftime_l writes, sample by sample.
  for (int i = 0; i < 24; ++i) {
    const civil::BrokenDownTime fields = Sample(i);
    if (form.Write(fields) !=
        platform::StrftimeInLocale(civil::ToTm(fields), pattern, locale)) {
      return std::nullopt;
    }
  }
  return form;
}

// Copies the literal runs and reserves '0' filler for each fixed-width field, recording where it
// starts. For "%H:%M" this gives text "00:00" with hour 0 and minute 3. The layout is refused for
// names, AM and PM words of unequal length, or a kind that appears twice.
std::optional<WrittenForm::Layout> WrittenForm::LayOut(const WrittenForm& form) {
  Layout layout;
  // Gives the place of the next `width` bytes, or false when the kind has one.
  const auto place = [&layout](std::int16_t* at, std::size_t width) {
    // Layout holds one offset per kind, so a second occurrence, as in "%H %H", refuses the layout
    // and Write uses the steps instead.
    if (*at >= 0) return false;
    *at = static_cast<std::int16_t>(layout.text.size());
    layout.text.append(width, '0');
    return true;
  };
  for (const Step& step : form.steps_) {
    bool placed = true;
    switch (step.kind) {
      case Kind::kText:
        layout.text.append(form.texts_, step.offset, step.length);
        break;
      case Kind::kDay:
        placed = place(&layout.day, 2);
        break;
      case Kind::kDayPadded:
        placed = place(&layout.day_padded, 2);
        break;
      case Kind::kMonth:
        placed = place(&layout.month, 2);
        break;
      case Kind::kYear:
        placed = place(&layout.year, 4);
        break;
      case Kind::kYearOfCentury:
        placed = place(&layout.year_of_century, 2);
        break;
      case Kind::kHour:
        placed = place(&layout.hour, 2);
        break;
      case Kind::kHour12:
        placed = place(&layout.hour12, 2);
        break;
      case Kind::kMinute:
        placed = place(&layout.minute, 2);
        break;
      case Kind::kSecond:
        placed = place(&layout.second, 2);
        break;
      case Kind::kAmPm:
        // The filler is as long as the AM word, and therefore as long as the PM word, so either
        // one overwrites it exactly.
        placed = form.am_pm_[0].size() == form.am_pm_[1].size() &&
                 place(&layout.am_pm, form.am_pm_[0].size());
        break;
      default:  // names of months and weekdays differ in length
        placed = false;
        break;
    }
    if (!placed) return std::nullopt;
  }
  return layout;
}

std::string WrittenForm::WriteLaidOut(const civil::BrokenDownTime& f) const {
  const Layout& layout = *layout_;
  // Starts from a copy of the template, then overwrites each reserved place; the length never
  // changes.
  std::string written(layout.text);
  char* const text = written.data();
  if (layout.day >= 0) TwoDigits(text + layout.day, f.day);
  if (layout.day_padded >= 0) TwoDigits(text + layout.day_padded, f.day, ' ');
  if (layout.month >= 0) TwoDigits(text + layout.month, f.month);
  if (layout.year >= 0) {
    // The year is written as two pairs: 1906 gives "19" and then "06".
    TwoDigits(TwoDigits(text + layout.year, f.year / 100), f.year % 100);
  }
  if (layout.year_of_century >= 0) TwoDigits(text + layout.year_of_century, f.year % 100);
  if (layout.hour >= 0) TwoDigits(text + layout.hour, f.hour);
  if (layout.hour12 >= 0) {
    // Maps the 24-hour clock to 12-hour: 0 becomes 12, 12 stays 12, and 13 becomes 1.
    TwoDigits(text + layout.hour12, f.hour % 12 == 0 ? 12 : f.hour % 12);
  }
  if (layout.minute >= 0) TwoDigits(text + layout.minute, f.minute);
  if (layout.second >= 0) TwoDigits(text + layout.second, f.second);
  if (layout.am_pm >= 0) Copy(text + layout.am_pm, am_pm_[f.hour >= 12 ? 1 : 0]);
  return written;
}

std::string WrittenForm::Write(const civil::BrokenDownTime& f) const {
  // A form with a layout skips the step loop entirely.
  if (layout_) return WriteLaidOut(f);
  // Names are looked up by month minus one, so January is index 0, and weekday indexes the weekday
  // arrays directly.
  const auto month = static_cast<std::size_t>(f.month - 1);
  const auto weekday = static_cast<std::size_t>(f.weekday);
  // The LongestText check in Compile guarantees that every text written fits in this buffer.
  char text[kBufferSize];
  char* p = text;
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Kind::kText:
        p = std::copy_n(texts_.data() + step.offset, step.length, p);
        break;
      case Kind::kDay:
        p = TwoDigits(p, f.day);
        break;
      case Kind::kDayPadded:
        p = TwoDigits(p, f.day, ' ');
        break;
      case Kind::kMonth:
        p = TwoDigits(p, f.month);
        break;
      case Kind::kYear:
        p = TwoDigits(p, f.year / 100);
        p = TwoDigits(p, f.year % 100);
        break;
      case Kind::kYearOfCentury:
        p = TwoDigits(p, f.year % 100);
        break;
      case Kind::kHour:
        p = TwoDigits(p, f.hour);
        break;
      case Kind::kHour12:
        p = TwoDigits(p, f.hour % 12 == 0 ? 12 : f.hour % 12);
        break;
      case Kind::kMinute:
        p = TwoDigits(p, f.minute);
        break;
      case Kind::kSecond:
        p = TwoDigits(p, f.second);
        break;
      case Kind::kAmPm:
        p = Copy(p, am_pm_[f.hour >= 12 ? 1 : 0]);
        break;
      case Kind::kMonthName:
        p = Copy(p, months_[month]);
        break;
      case Kind::kMonthAbbreviation:
        p = Copy(p, abbreviated_months_[month]);
        break;
      case Kind::kWeekdayName:
        p = Copy(p, weekdays_[weekday]);
        break;
      case Kind::kWeekdayAbbreviation:
        p = Copy(p, abbreviated_weekdays_[weekday]);
        break;
    }
  }
  return std::string(text, static_cast<std::size_t>(p - text));
}

LocaleWriters CompileLocaleWriters(locale_t locale) {
  // The words are read once and shared by the three compilations. Each result may be empty
  // independently of the others.
  const platform::WritingWords words = platform::ReadWritingWords(locale);
  return {WrittenForm::Compile("%x %X", locale, words),
          WrittenForm::Compile("%X", locale, words),
          WrittenForm::Compile("%x", locale, words)};
}

}  // namespace datetimelib::locale
