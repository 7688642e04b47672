// What a locale's texts give: names trimmed of the blanks some locales pad them
// with and without repeats, eras and digits counted as the C library counts them.
// (That distinct names are all kept is held by the locale round trips.)
#include "platform/langinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/owned_locale.h"
#include "support/test_locales.h"

namespace {

TEST(ReadLangInfo, NamesErasAndDigits) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const auto locale = datetimelib::platform::OwnedLocale::Open("ja_JP.UTF-8");
  ASSERT_NE(locale.get(), nullptr);
  const auto words = datetimelib::platform::ReadLangInfo(locale.get());
  // The full name and the abbreviated " 1月", one once trimmed.
  EXPECT_EQ(words.month_names[0], std::vector<std::string>{"1月"});
  EXPECT_EQ(words.eras.size(), 11u);
  EXPECT_EQ(words.alternative_digits.size(), 100u);
  // Each string of the list starts where the one before ended.
  EXPECT_EQ(words.eras[1].substr(0, 2), "+:");
  EXPECT_EQ(words.alternative_digits[1], "一");
}

// Locales are told apart by their source texts: each word and pattern that
// writing or reading takes from a locale must be among them.
TEST(LocaleSourceTexts, HoldEveryWordTheLocaleIsReadFor) {
  DATETIMELIB_NEED_TEST_LOCALES();
  std::vector<std::string> previous;
  for (const char* name : {"C", "ja_JP.UTF-8", "th_TH.UTF-8", "is_IS.UTF-8"}) {
    const auto locale = datetimelib::platform::OwnedLocale::Open(name);
    ASSERT_NE(locale.get(), nullptr) << name;
    const std::vector<std::string> texts =
        datetimelib::platform::LocaleSourceTexts(locale.get());
    EXPECT_TRUE(datetimelib::platform::SameLocaleSourceTexts(texts, locale.get()));
    EXPECT_FALSE(datetimelib::platform::SameLocaleSourceTexts(previous, locale.get()));
    previous = texts;
    const auto words = datetimelib::platform::ReadWritingWords(locale.get());
    const auto read = datetimelib::platform::ReadLangInfo(locale.get());
    std::vector<std::string> wanted = {
        words.date_form,    words.time_form,    words.time_form_12h,
        words.am,           words.pm,           read.date_time_form,
        read.era_date_form, read.era_time_form, read.era_date_time_form};
    for (const auto* names : {&words.months, &words.abbreviated_months}) {
      wanted.insert(wanted.end(), names->begin(), names->end());
    }
    for (const auto* names : {&words.weekdays, &words.abbreviated_weekdays}) {
      wanted.insert(wanted.end(), names->begin(), names->end());
    }
    if (!read.eras.empty()) wanted.push_back(read.eras.front());
    if (!read.alternative_digits.empty())
      wanted.push_back(read.alternative_digits.front());
    for (const std::string& word : wanted) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end())
          << name << ": " << word;
    }
  }
}

}  // namespace
