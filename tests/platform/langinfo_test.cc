// What a locale's texts give: names trimmed of the blanks some locales pad them
// with and without repeats, eras and digits counted as the C library counts them.
// (That distinct names are all kept is held by the locale round trips.)
#include "platform/langinfo.h"

#include <gtest/gtest.h>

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
}

}  // namespace
