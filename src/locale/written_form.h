// A locale's date and time patterns compiled for writing: each conversion
// resolved once to a field in digits or to one of the locale's words, so that
// writing a value takes neither strftime nor the locale.
//
// Only what strftime writes without flags, widths or modifiers is compiled:
// %d %e %m %Y %y %H %I %M %S %p %a %A %b %h %B %% %n %t, and %T %R %D %r %x %X,
// which stand for other patterns. A pattern with anything else, or one whose
// compiled form writes any of a set of sample times otherwise than strftime_l
// does in that locale, is not compiled: its caller writes it with strftime_l.
#ifndef DATETIMELIB_LOCALE_WRITTEN_FORM_H_
#define DATETIMELIB_LOCALE_WRITTEN_FORM_H_

#include <locale.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "civil/broken_down_time.h"
#include "platform/langinfo.h"

namespace datetimelib::locale {

class WrittenForm {
 public:
  // `pattern` compiled with the words of `locale`; nothing when it cannot be.
  static std::optional<WrittenForm> Compile(const char* pattern, locale_t locale,
                                            const platform::WritingWords& words);

  // The text of `fields` (years of four digits).
  std::string Write(const civil::BrokenDownTime& fields) const;

 private:
  enum class Kind : std::uint8_t {
    kText,
    kDay,
    kDayPadded,  // %e: a blank before one digit
    kMonth,
    kYear,
    kYearOfCentury,
    kHour,
    kHour12,
    kMinute,
    kSecond,
    kAmPm,
    kMonthName,
    kMonthAbbreviation,
    kWeekdayName,
    kWeekdayAbbreviation,
  };
  struct Step {
    Kind kind;
    std::uint32_t offset;  // kText: where in texts_
    std::uint32_t length;
  };

  // A form whose steps but its texts each write a fixed number of bytes, each
  // kind at most once: its text with a place for each field, which Write fills
  // in without going through the steps. -1: the form has no such field.
  struct Layout {
    std::string text;
    std::int16_t day = -1;
    std::int16_t day_padded = -1;
    std::int16_t month = -1;
    std::int16_t year = -1;
    std::int16_t year_of_century = -1;
    std::int16_t hour = -1;
    std::int16_t hour12 = -1;
    std::int16_t minute = -1;
    std::int16_t second = -1;
    std::int16_t am_pm = -1;  // where the AM and PM words have one length
  };

  static const char* Expansion(char letter, const platform::WritingWords& words);
  static std::optional<Layout> LayOut(const WrittenForm& form);
  std::string WriteLaidOut(const civil::BrokenDownTime& fields) const;

  WrittenForm() = default;
  bool Add(const char* pattern, int depth);
  void AddText(const std::string& text);
  std::size_t LongestText() const;

  const platform::WritingWords* words_ = nullptr;  // while compiling only
  std::vector<Step> steps_;
  std::string texts_;
  std::array<std::string, 2> am_pm_;
  std::array<std::string, 12> months_, abbreviated_months_;
  std::array<std::string, 7> weekdays_, abbreviated_weekdays_;
  std::optional<Layout> layout_;
};

// The three patterns Format(flags, locale) writes: "%x %X", "%X" and "%x".
struct LocaleWriters {
  std::optional<WrittenForm> date_and_time;
  std::optional<WrittenForm> time;
  std::optional<WrittenForm> date;
};

LocaleWriters CompileLocaleWriters(locale_t locale);

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_WRITTEN_FORM_H_
