// What a locale's texts give: names trimmed of the blanks some locales pad them
// with and without repeats, eras and digits counted as the C library counts them.
#include "platform/langinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owned_locale.h"
#include "support/test_locales.h"

namespace {

using datetimelib::platform::OwnedLocale;

TEST(ReadLangInfo, NamesErasAndDigits) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const struct {
    const char* locale;
    std::vector<std::string> january;
    std::size_t eras, digits;
  } cases[] = {
      {"C", {"January", "Jan"}, 0, 0},
      {"ja_JP.UTF-8", {"1月"}, 11, 100},  // abbreviated " 1月"
  };
  for (const auto& c : cases) {
    const OwnedLocale locale = OwnedLocale::Open(c.locale);
    ASSERT_NE(locale.get(), nullptr) << c.locale;
    const auto words = datetimelib::platform::ReadLangInfo(locale.get());
    EXPECT_EQ(words.month_names[0], c.january) << c.locale;
    EXPECT_EQ(words.eras.size(), c.eras) << c.locale;
    EXPECT_EQ(words.alternative_digits.size(), c.digits) << c.locale;
  }
}

}  // namespace
