#include "locale/locale_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "locale/locale_handle.h"
#include "support/test_locales.h"
#include "support/value_text.h"
#include "text/canonical_text.h"

namespace {

using datetimelib::civil::DateTimeFields;
using datetimelib::locale::LocaleHandle;
using datetimelib::testing::FieldsText;

constexpr std::uint32_t kInvariant = 127, kEnUs = 1033, kEnGb = 2057, kDeDe = 1031,
                        kFrFr = 1036, kJaJp = 1041, kThTh = 1054;
constexpr std::uint32_t kLocales[] = {kInvariant, kEnUs, kEnGb, kDeDe, kFrFr, kJaJp};
constexpr std::uint32_t kEvery = 0xFFFFFFFF;  // a row that holds in each of them

// What a reader gave: the fields as "YYYY-MM-DD HH:MM:SS", or "refused".
std::string Fields(bool read, const DateTimeFields& f) {
  return read ? FieldsText(f.year, f.month, f.day, f.hour, f.minute, f.second)
              : "refused";
}

struct Row {
  std::uint32_t locale;
  const char* text;
  const char* fields;
};

std::string Read(std::uint32_t locale, const std::string& text) {
  DateTimeFields f;
  const LocaleHandle handle = LocaleHandle::ForIdentifier(locale);
  return Fields(datetimelib::locale::ReadInLocale(text, handle.get(), &f), f);
}

// The direct reading of the canonical text and the locale reader give the same
// answer in every locale for texts of that shape naming no real date-time, each
// just past a limit. (The locale_parse fuzz corpus reads back what is written.)
TEST(ReadCanonical, AgreesWithTheLocaleReader) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const auto agree = [](const char* text, const std::string& fields) {
    DateTimeFields direct;
    EXPECT_EQ(Fields(datetimelib::text::ReadCanonical(text, &direct), direct), fields)
        << text;
    for (const std::uint32_t locale : kLocales) {
      EXPECT_EQ(Read(locale, text), fields) << "locale " << locale << ": " << text;
    }
  };
  // Second 60 reads as a field; whether the zone has that leap second is decided
  // later (ParseDateTime). The first year and the last.
  for (const char* text : {"2004-02-29 00:00:00 \t", "2003-01-01 23:59:60",
                           "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    agree(text, std::string(text, 19));
  }
  for (const char* text :
       {"2003-02-29 00:00:00", "2004-04-31 00:00:00", "2003-13-01 00:00:00",
        "2003-00-10 00:00:00", "2003-01-00 00:00:00", "2003-01-01 24:00:00",
        "2003-01-01 23:60:00", "2003-01-01 23:59:61", "0000-01-01 00:00:00",
        "2003-01-01 12:00:00x", "2003-01-0a 12:00:00", "2003-01-01_12:00:00",
        "2003_01-01 12:00:00"}) {
    agree(text, "refused");
  }
}

// What every locale reads and refuses, then each locale's own forms and names
// beyond the date and time forms that it writes (the round_trip fuzz corpus
// reads those back).
TEST(ReadInLocale, Forms) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const Row cases[] = {
      // The ISO forms, with one-digit fields and any blanks between and after; a
      // time alone is read on 1899-12-30.
      {kEvery, "2003-05-17T14:03:09", "2003-05-17 14:03:09"},
      {kEvery, "2003-5-7  9:03 \t", "2003-05-07 09:03:00"},
      {kEvery, "14:30", "1899-12-30 14:30:00"},
      // Not the whole text, or no form.
      {kEvery, " 14:30", "refused"},
      // "C": %x "%m/%d/%y" (69..99 in the 1900s), also read with four digits;
      // %c "%a %b %e %H:%M:%S %Y".
      {kInvariant, "12/31/69", "1969-12-31 00:00:00"},
      {kInvariant, "01/01/68", "2068-01-01 00:00:00"},
      {kInvariant, "01/01/1968", "1968-01-01 00:00:00"},
      {kInvariant, "Sat May 17 14:03:09 2003", "2003-05-17 14:03:09"},
      {kInvariant, "May 17, 2003 2:30 PM", "2003-05-17 14:30:00"},
      // en_US: %x "%m/%d/%Y", %c "%a %d %b %Y %r %Z", here with the zone
      // (ParseDateTime holds it against the current zone; NamedZone reads it
      // without).
      {kEnUs, "Sat 17 May 2003 02:03:09 PM EDT", "2003-05-17 14:03:09"},
      {kEnUs, "Sun 17 May 2003 02:03:09 PM EDT", "refused"},  // not that day's name
      {kEnUs, "05/17/03", "refused"},  // writes four digits, reads no two or three
      {kEnUs, "05/17/203", "refused"},
      {kEnUs, "12:30 am", "1899-12-30 00:30:00"},
      // A thread keeps the forms of the locale it read in last; a read in
      // another, often opened where the last one was freed, never gets them.
      {kDeDe, "2:30 PM", "refused"},
      {kEnUs, "13:00 PM", "refused"},
      // de_DE: no AM/PM words; the locale's own names, folded in its own case.
      {kDeDe, "17. MÄRZ 2003 8:15", "2003-03-17 08:15:00"},
      {kDeDe, "17. M\xC3", "refused"},  // a character cut short at the end
      {kFrFr, "17. März 2003", "refused"},
      {kDeDe, "17. Ma 2003", "refused"},  // no name cut short but of its "."
      // fr_FR: abbreviations read with or without their ".".
      {kFrFr, "17 févr. 2003", "2003-02-17 00:00:00"},
      // ja_JP: %r "%p%I時%M分%S秒"; a blank between date and time forms.
      {kJaJp, "午後2時03分09秒", "1899-12-30 14:03:09"},
      {kJaJp, "2:30 午前", "1899-12-30 02:30:00"},
      {kJaJp, "2003年05月17日14時03分09秒", "refused"},
      // th_TH: %c "%a %e %b %Ey, %H:%M:%S" in the Buddhist era; "จ." read as "จ".
      {kThTh, "จ  5 ม.ค. 2513, 00:00:00", "1970-01-05 00:00:00"},
  };
  for (const auto& c : cases) {
    for (const std::uint32_t locale : kLocales) {
      const std::uint32_t in = c.locale == kEvery ? locale : c.locale;
      EXPECT_EQ(Read(in, c.text), c.fields) << "locale " << in << ": " << c.text;
      if (c.locale != kEvery) break;
    }
  }
}

// A text's byte classes hold each of its bytes wherever it stands (they are
// gathered four a turn). That they tell numbers from words only spares work.
TEST(ByteSet, HoldsEveryByte) {
  using datetimelib::locale::BytesOf;
  datetimelib::locale::ByteSet colon;
  colon.Add(':');
  for (std::size_t length = 1; length <= 9; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, '0');
      text[at] = ':';
      EXPECT_TRUE(colon.IsSubsetOf(BytesOf(text))) << text;
    }
  }
}

}  // namespace
