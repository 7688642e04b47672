// Which of a locale's patterns compile for writing, and that a compiled one
// writes what strftime_l writes, on times other than those its compile checks.
#include "locale/written_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owned_locale.h"
#include "support/test_locales.h"

namespace {

using datetimelib::civil::BrokenDownTime;
using datetimelib::locale::WrittenForm;
using datetimelib::platform::OwnedLocale;

const std::string kLongText(255, 'x');

struct Row {
  const char* locale;
  std::string pattern;
  bool compiles;
};

TEST(WrittenForm, CompilesWhatItCanAndWritesAsStrftime) {
  DATETIMELIB_NEED_TEST_LOCALES();
  std::vector<Row> rows = {
      {"C", "%x %X", true},
      {"C", "%%%n%t%T %R %D %r %Y %y %e %h %A %B", true},
      {"en_US.UTF-8", "%x %X", true},  // %X is %r, itself a pattern
      {"el_GR.UTF-8", "%X", true},
      {"is_IS.UTF-8", "%x %X", true},  // abbreviated weekday and month
      {"ar_SA.UTF-8", "%x", true},     // full weekday and month
      {"ar_SA.UTF-8", "%X", false},    // %k
      {"ja_JP.UTF-8", "%x %X %r", true},
      {"de_DE.UTF-8", "%x %X %p", true},  // no AM/PM words: %p writes nothing
      {"de_DE.UTF-8", kLongText + "%p", true},
      {"de_DE.UTF-8", kLongText + "x", false},  // beyond the buffer
      {"C", kLongText.substr(2) + "%d", true},  // a number takes two bytes
      {"C", kLongText.substr(1) + "%d", false},
      {"C", kLongText.substr(15) + "%d%d%d%d%d%d%d%d%d%d", false},
      {"hi_IN.UTF-8", "%x", false},  // flags
      {"hi_IN.UTF-8", "%X", false},  // a zone
      {"fa_IR.UTF-8", "%x", false},  // the locale's own digits
      {"th_TH.UTF-8", "%x", false},  // an era year
      {"C", "%H:%M %", false},
      {"C", "%5d", false},
  };
  // Each field first in its form, where a laid-out text puts it at 0.
  for (const char field : std::string("demYyHIMSp")) {
    rows.push_back({"C", std::string("%") + field + "|", true});
    rows.push_back({"C", std::string("%") + field + "|%" + field, true});  // and again
  }
  for (const Row& row : rows) {
    const OwnedLocale locale = OwnedLocale::Open(row.locale);
    ASSERT_NE(locale.get(), nullptr) << row.locale;
    const auto words = datetimelib::platform::ReadWritingWords(locale.get());
    const auto form = WrittenForm::Compile(row.pattern.c_str(), locale.get(), words);
    ASSERT_EQ(form.has_value(), row.compiles) << row.locale << " " << row.pattern;
    if (!form) continue;
    for (int i = 0; i < 24 * 7; ++i) {
      BrokenDownTime fields{};
      fields.year = 1000 + (i * 61) % 9000;
      fields.month = i % 12 + 1;
      fields.day = i % 31 + 1;
      fields.hour = i % 24;
      fields.minute = (i * 7) % 60;
      fields.second = (i * 11) % 60;
      fields.weekday = i % 7;
      EXPECT_EQ(form->Write(fields),
                datetimelib::platform::StrftimeInLocale(
                    datetimelib::civil::ToTm(fields), row.pattern.c_str(), locale.get()))
          << row.locale << " " << row.pattern << " #" << i;
    }
  }
  // A locale whose %X names itself is refused, not expanded without end.
  const OwnedLocale c = OwnedLocale::Open("C");
  datetimelib::platform::WritingWords looping;
  looping.time_form = "%X";
  EXPECT_FALSE(WrittenForm::Compile("%X", c.get(), looping));
}

}  // namespace
