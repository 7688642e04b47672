// Reading a text by a form's steps, at the bounds the C library's locales do not
// reach: a locale's own digits of different lengths, a one-digit era year, and
// zone names at the end of what is read or longer than any zone's.
#include "locale/form_match.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "locale/form_compiler.h"
#include "platform/owned_locale.h"

namespace {

using datetimelib::locale::FormValues;
namespace platform = datetimelib::platform;

// A locale of ASCII words, with an era and digits of one and two bytes.
platform::LangInfo Words() {
  platform::LangInfo words;
  words.eras = {"+:1:2019/05/01:+*:R:%EC%Ey"};
  for (int n = 0; n <= 12; ++n) words.alternative_digits.push_back(std::to_string(n));
  return words;
}

// What a form read from `text`, or "refused".
std::string Read(const char* pattern, std::string_view text) {
  const platform::OwnedLocale c = platform::OwnedLocale::Open("C");
  const platform::LangInfo words = Words();
  const datetimelib::locale::LocaleVocabulary vocabulary(words,
                                                         platform::CaseFolder(c.get()));
  const auto form = datetimelib::locale::CompileForm(
      pattern, words, vocabulary.eras(), {datetimelib::locale::ZoneSteps::kRead});
  std::size_t end = 0;
  FormValues read;
  if (!form || !datetimelib::locale::MatchForm(*form, vocabulary, text, &end, &read)) {
    return "refused";
  }
  return std::to_string(read.date.year) + "-" + std::to_string(read.date.month) + "-" +
         std::to_string(read.date.day) + " era year " +
         std::to_string(read.date.era_year) + " zone " + std::string(read.zone.name) +
         " to " + std::to_string(end);
}

TEST(MatchForm, Bounds) {
  EXPECT_EQ(Read("%EC%Ey.%m.%d", "R5.05.01"), "-1-5-1 era year 5 zone  to 8");
  // The era's own form.
  EXPECT_EQ(Read("%EY.%m.%d", "R5.05.01"), "-1-5-1 era year 5 zone  to 8");
  // An offset's minutes run to 59.
  EXPECT_EQ(Read("%Y-%m-%d %z", "2003-05-17 +0559"), "2003-5-17 era year -1 zone  to 16");
  EXPECT_EQ(Read("%Y-%m-%d %z", "2003-05-17 +0560"), "refused");
  EXPECT_EQ(Read("%Y-%m-%d %z", "2003-05-17 +053"), "refused");
  EXPECT_EQ(Read("%H:%M %z", "12:30 "), "refused");  // no offset at the end
  // A literal longer than one word is compared to its last byte.
  EXPECT_EQ(Read("%Y-%m-%dT_at_the_hour", "2003-05-17T_at_the_hour"),
            "2003-5-17 era year -1 zone  to 23");
  EXPECT_EQ(Read("%Y-%m-%dT_at_the_hour", "2003-05-17T_at_the_hoXr"), "refused");
  EXPECT_EQ(Read("%Y-%m-%d%%", "2003-05-17%"), "2003-5-17 era year -1 zone  to 11");
  // The month's digits "12" leave none for the day: "1" and "2" it is.
  EXPECT_EQ(Read("%Y%Om%Od", "200312"), "2003-1-2 era year -1 zone  to 6");
  EXPECT_EQ(Read("%Y%Om%Od", "2003012"), "2003-0-12 era year -1 zone  to 7");
  // A name step reads a name: this locale has no month names.
  EXPECT_EQ(Read("%d %b%Y", "17 2003"), "refused");
  // A zone name ends with the text read, whatever lies beyond it, and after
  // 15 bytes.
  EXPECT_EQ(Read("%Y-%m-%d %Z", std::string_view("2003-05-17 ESTX", 14)),
            "2003-5-17 era year -1 zone EST to 14");
  EXPECT_EQ(Read("%Y-%m-%d %Z", "2003-05-17 ABCDEFGHIJKLMNOPQ"),
            "2003-5-17 era year -1 zone ABCDEFGHIJKLMNO to 26");
}

}  // namespace
