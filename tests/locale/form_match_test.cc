// Reading a text by a form's steps, at the bounds the C library's locales do not
// reach: a locale's own digits of different lengths, a one-digit era year, and
// zone names at the end of what is read or longer than any zone's. And a form's
// layout, held to its steps on texts near its likeliest one.
#include "locale/form_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locale/fixed_layout.h"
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

struct Compiled {
  const platform::OwnedLocale c = platform::OwnedLocale::Open("C");
  const platform::LangInfo words = Words();
  const datetimelib::locale::LocaleVocabulary vocabulary{words,
                                                         platform::CaseFolder(c.get())};
  std::optional<datetimelib::locale::ReadingForm> form;
  explicit Compiled(const char* pattern)
      : form(datetimelib::locale::CompileForm(pattern, words, vocabulary.eras(),
                                              {datetimelib::locale::ZoneSteps::kRead})) {}
};

using Matcher = decltype(&datetimelib::locale::MatchForm);

// What a form read from `text` from `end` on, or "refused".
std::string Read(const Compiled& compiled, std::string_view text,
                 Matcher match = datetimelib::locale::MatchForm, std::size_t end = 0) {
  FormValues read;
  if (!compiled.form || !match(*compiled.form, compiled.vocabulary, text, &end, &read)) {
    return "refused";
  }
  const auto& d = read.date;
  const auto& t = read.time;
  const std::string time =
      t.minute < 0 ? ""
                   : " at " + std::to_string(t.hour) + "/" + std::to_string(t.hour12) +
                         ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
         std::to_string(d.day) + time + " era year " + std::to_string(d.era_year) +
         " zone " + std::string(read.zone.name) + " to " + std::to_string(end);
}

std::string Read(const char* pattern, std::string_view text) {
  return Read(Compiled(pattern), text);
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

// Each form's likeliest text, and every text one byte away from it (each byte
// changed, dropped or doubled) or cut short, read by the layout first and step
// by step alike.
TEST(MatchForm, LayoutReadsAsTheSteps) {
  const struct {
    const char* pattern;
    const char* likeliest;
  } kForms[] = {
      {"%Y年%m月%d日 %H時%M分%S秒", "2003年05月17日 16時03分09秒"},
      {"%d.%m.%Y%n%H:%M", "17.05.200304:03"},
      {"%y%m%d %H%M%S", "690517 160309"},
      {"%Y-%m-%dT%H:%M:%S%%", "2003-05-17T16:03:09%"},
  };
  for (const auto& row : kForms) {
    const Compiled compiled(row.pattern);
    ASSERT_TRUE(compiled.form) << row.pattern;
    const std::string likeliest = row.likeliest;
    EXPECT_EQ(compiled.form->layout.length, likeliest.size()) << row.pattern;
    std::vector<std::string> texts{likeliest + "0", likeliest + "  "};
    for (std::size_t i = 0; i < likeliest.size(); ++i) {
      texts.push_back(likeliest.substr(0, i));
      texts.push_back(likeliest.substr(0, i) + likeliest.substr(i + 1));
      texts.push_back(likeliest.substr(0, i + 1) + likeliest.substr(i));
      for (const char c : {'0', '9', '/', ':', ' ', '\t', 'a', '\xE5'}) {
        std::string changed = likeliest;
        changed[i] = c;
        texts.push_back(changed);
      }
    }
    // Each text alone, and read from its second byte with a digit past its end
    // that must not be read.
    for (const std::string& text : texts) {
      const std::string around = "x" + text + "9";
      for (const std::string_view at :
           {std::string_view(text),
            std::string_view(around).substr(0, text.size() + 1)}) {
        const std::size_t start = at.data() == text.data() ? 0 : 1;
        EXPECT_EQ(Read(compiled, at, datetimelib::locale::MatchForm, start),
                  Read(compiled, at, datetimelib::locale::MatchFormByStep, start))
            << row.pattern << " " << at;
      }
    }
  }
  // Forms without a layout: too short, a padded number, a name, a zone, the
  // locale's own digits.
  for (const char* pattern :
       {"%H:%M", "%e.%m.%Y", "%d %b %Y", "%Y-%m-%d %Z", "%Y%Om%Od"}) {
    EXPECT_EQ(Compiled(pattern).form->layout.length, 0U) << pattern;
  }
  // Steps the compiler never makes (it drops blanks at either end, and a blank
  // next to blanks), which would read more blanks than a layout holds.
  using datetimelib::locale::FormStep;
  const datetimelib::locale::FormToken year{FormStep::kYear4, {}};
  const datetimelib::locale::FormToken blanks{FormStep::kBlanks, {}};
  const datetimelib::locale::FormToken blank_first{FormStep::kLiteral, " x"};
  for (const auto& tokens :
       {std::vector{year, year, blanks}, std::vector{year, blanks, blanks, year},
        std::vector{year, blanks, blank_first, year}}) {
    EXPECT_FALSE(datetimelib::locale::LayOut(tokens)) << tokens.size();
  }
}

}  // namespace
