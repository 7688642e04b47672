// Reading forms: a locale's strftime patterns turned into strict readers.
//
// A form is a list of steps (form_compiler.h makes them from a pattern). Each
// step reads its part of a text, and nothing else (form_match.h):
//
//   %Y        exactly four digits
//   %y        exactly two digits: 69..99 are 1969..1999, 00..68 are 2000..2068,
//             as POSIX strptime takes them; compiled to read four digits
//             instead where asked
//   %m %d %H %I %M %S
//             one or two digits (what strftime writes, and what people type)
//   %e %k %l  the same after any blanks (strftime pads these with a blank)
//   %O...     the same number in the locale's own digits (ALT_DIGITS), or in
//             ASCII digits, which strftime writes where the locale has none;
//             digits that run into the next number's ("廿四": 24, or 20 and 4)
//             are tried each way with the rest of the form
//   %C        the century, one or two digits, with %y (the year in it)
//   %EC %Ey   an era's name, and the year in an era (one to four digits); %EY
//             is the era's own form. Without eras: %y and %Y.
//   %b %B %h  a month name of the locale, full or abbreviated, in any case, an
//             abbreviation with or without its final "."
//   %a %A     a weekday name, likewise; it must be the weekday of the date
//   %p %P     the locale's AM or PM word, in any case; beside a 24-hour clock
//             it must be the one of the hour
//   %z        a numeric offset from UTC, "+hhmm" or "-hhmm"
//   %Z        a zone abbreviation: letters, digits, "+" and "-" ("EST", "+0530")
//   blank     one or more blanks (space or tab)
//   %n %t     any number of blanks, none included
//   other     itself, byte for byte
//
// strptime_l is not used: it takes 30 February and seconds 60 and 61, skips
// blanks anywhere, and stops before the end of a text without saying so.
//
// Ranges are not tested while reading: what a form read is judged once the
// whole text is read (form_fields.h).
#ifndef DATETIMELIB_LOCALE_READING_FORM_H_
#define DATETIMELIB_LOCALE_READING_FORM_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "locale/fixed_layout.h"

namespace datetimelib::locale {

enum class FormStep {
  kLiteral,
  kBlanks,     // one or more
  kAnyBlanks,  // zero or more
  kYear4,
  kYear2,
  kMonth,
  kMonthName,
  kDay,
  kHour,
  kHour12,
  kMinute,
  kSecond,
  kAmPm,
  kCentury,
  kEraName,
  kEraYear,
  kZoneOffset,
  kZoneName,
  kWeekdayName,  // the last: the compiler counts steps up to it
};

struct FormToken {
  FormStep step;
  std::string literal;              // kLiteral only
  bool blank_padded = false;        // numbers: blanks may come first
  bool alternative_digits = false;  // numbers: the locale's own digits too
  // A literal of at most eight bytes as one word, loaded as the matcher loads
  // eight bytes of a text, with a mask of its bytes: one comparison instead of
  // a loop. A mask of 0: not prepared, or a longer literal.
  std::uint64_t literal_word = 0;
  std::uint64_t literal_mask = 0;

  void PrepareLiteralWord() {
    if (step != FormStep::kLiteral || literal.empty() || literal.size() > 8) return;
    const unsigned char all_ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    literal_word = 0;
    literal_mask = 0;
    std::memcpy(&literal_word, literal.data(), literal.size());
    std::memcpy(&literal_mask, all_ones, literal.size());
  }
};

inline bool operator==(const FormToken& a, const FormToken& b) {
  return a.step == b.step && a.blank_padded == b.blank_padded &&
         a.alternative_digits == b.alternative_digits && a.literal == b.literal;
}

// The class of each byte value (see ByteSet).
struct ByteClasses {
  unsigned char of[256];
  constexpr ByteClasses() : of() {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const bool printable_ascii = byte >= 0x20 && byte < 0x40;  // ' ' to '?'
      of[byte] = static_cast<unsigned char>(printable_ascii ? byte : byte & 31);
    }
    of[static_cast<unsigned char>('\t')] = ' ';
  }
};
inline constexpr ByteClasses kByteClasses{};

// A set of byte classes: the bytes a text holds, or those a form needs. The
// 256 byte values fall into 64 classes, so that a text's set costs a table
// read and an OR a byte. What the tests must tell apart keeps a class of its
// own: each byte from ' ' to '?', that is the space (the tab with it), the
// digits and the marks numeric forms use (". , : - /"). Letters, in either
// case, the other marks and bytes of the upper half (UTF-8's) share the other
// 32 classes, which none of those is in. Bytes of one class are alike to
// the set, so a test may let through a form that cannot read a text, never the
// reverse.
class ByteSet {
 public:
  ByteSet() = default;
  explicit ByteSet(std::uint64_t classes) : classes_(classes) {}

  static std::uint64_t ClassOf(char c) {
    return std::uint64_t{1} << kByteClasses.of[static_cast<unsigned char>(c)];
  }
  void Add(char c) { classes_ |= ClassOf(c); }
  // Whether every class of this set is in `other`.
  bool IsSubsetOf(const ByteSet& other) const {
    return (classes_ & ~other.classes_) == 0;
  }

 private:
  std::uint64_t classes_ = 0;
};

inline ByteSet BytesOf(std::string_view text) {
  // Four bytes a turn into two sets, which the processor fills side by side.
  std::uint64_t even = 0;
  std::uint64_t odd = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (; end - p >= 4; p += 4) {
    even |= ByteSet::ClassOf(p[0]) | ByteSet::ClassOf(p[2]);
    odd |= ByteSet::ClassOf(p[1]) | ByteSet::ClassOf(p[3]);
  }
  for (; p != end; ++p) even |= ByteSet::ClassOf(*p);
  return ByteSet(even | odd);
}

struct ReadingForm {
  std::vector<FormToken> tokens;
  bool has_date = false;  // year, month and day
  bool has_time = false;  // hour and minute
  // What a text must and may hold for this form to read all of it, so that most
  // forms are passed over at a glance (NoteBytes in locale_forms.cc): the class
  // of every byte of its literals, and, for a form of numbers, literals and
  // blanks alone, no class but theirs and those of digits and blanks.
  ByteSet required_bytes;
  ByteSet allowed_bytes;
  bool only_allowed_bytes = false;
  // A form that opens with a four-digit year and a literal ("%Y-%m-%d", and
  // the many locales whose forms open so) is passed over by that literal's first
  // byte, at index 4, without the text's bytes: `anchor` is that byte, and
  // `has_anchor` says whether the form opens so.
  bool has_anchor = false;
  char anchor = 0;
  // The form's likeliest text, read first (fixed_layout.h); length 0 when the
  // form has none.
  FixedLayout layout;

  // False when this form cannot read a text, or the start of one, by its anchor.
  bool AnchorAllows(std::string_view text) const {
    return text.size() > 4 && text[4] == anchor;
  }

  // False when this form cannot read a text, or the start of one, holding
  // `bytes`.
  bool MayStart(const ByteSet& bytes) const { return required_bytes.IsSubsetOf(bytes); }
  // False when this form cannot read the whole of a text holding `bytes`
  // (trailing blanks aside).
  bool MayRead(const ByteSet& bytes) const {
    return MayStart(bytes) && (!only_allowed_bytes || bytes.IsSubsetOf(allowed_bytes));
  }
};

// Two forms read alike when their steps are the same (what they hold follows
// from the steps).
inline bool operator==(const ReadingForm& a, const ReadingForm& b) {
  return a.tokens == b.tokens;
}

// What a form read, each field -1 where the form has no step for it, in three
// parts that a date form, a time form and a zone bring in separately.
struct DateReading {
  int year = -1;      // with century
  int month = -1;     // [1:12] when read
  int day = -1;       // [0:99] when read, judged later
  int weekday = -1;   // [0:6], 0 == Sunday
  int century = -1;   // [0:99]
  int era = -1;       // index into the vocabulary's eras
  int era_year = -1;  // [0:9999]
};

struct TimeReading {
  int hour = -1;    // 24-hour clock, [0:99] when read
  int hour12 = -1;  // 12-hour clock, [0:99] when read
  int minute = -1;  // [0:99]
  int second = -1;  // [0:99]
  int pm = -1;      // 0 AM, 1 PM
};

struct ZoneReading {
  bool has_offset = false;
  int offset = 0;         // seconds east of UTC, when has_offset
  std::string_view name;  // into the text read; empty when none
  bool named() const { return has_offset || !name.empty(); }
};

struct FormValues {
  DateReading date;
  TimeReading time;
  ZoneReading zone;
};

}  // namespace datetimelib::locale

#endif  // DATETIMELIB_LOCALE_READING_FORM_H_
