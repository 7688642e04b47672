// Which locale a handle opens: by identifier, from the environment, and under
// the LOCPATH of the moment.
#include "locale/locale_handle.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>

#include "support/env_guard.h"
#include "support/failing_locales.h"
#include "support/test_locales.h"

namespace {

using datetimelib::locale::LocaleHandle;
using datetimelib::testing::EnvGuard;

// A locale told apart by its date form: "C" writes "%m/%d/%y", de_DE
// "%d.%m.%Y", fr_FR "%d/%m/%Y", en_GB "%d/%m/%y".
std::string DateForm(std::uint32_t identifier) {
  return nl_langinfo_l(D_FMT, LocaleHandle::ForIdentifier(identifier).get());
}

// The user's default (1024) is the first of LC_ALL, LC_TIME and LANG that is set
// and not empty; an identifier names its locale whatever the environment says.
TEST(LocaleHandle, ForIdentifier) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const struct {
    const char *lc_all, *lc_time, *lang;
    std::uint32_t identifier;
    const char* date_form;
  } cases[] = {
      {"fr_FR.UTF-8", nullptr, nullptr, 1031, "%d.%m.%Y"},  // de_DE
      // The process-wide locale, which the tests leave at "C".
      {"fr_FR.UTF-8", nullptr, nullptr, 2048, "%m/%d/%y"},
      {"fr_FR.UTF-8", nullptr, nullptr, 4242, "%m/%d/%y"},  // unknown: "C"
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", 1024, "%d.%m.%Y"},
      {"", "fr_FR.UTF-8", "en_GB.UTF-8", 1024, "%d/%m/%Y"},
      {nullptr, "", "en_GB.UTF-8", 1024, "%d/%m/%y"},
      {nullptr, nullptr, nullptr, 1024, "%m/%d/%y"},
      {"xx_XX.UTF-8", nullptr, nullptr, 1024, "%m/%d/%y"},  // not installed: "C"
  };
  for (const auto& c : cases) {
    const EnvGuard lc_all("LC_ALL", c.lc_all), lc_time("LC_TIME", c.lc_time),
        lang("LANG", c.lang);
    EXPECT_EQ(DateForm(c.identifier), c.date_form)
        << c.identifier << " " << (c.lc_all != nullptr ? c.lc_all : "(unset)");
  }
}

// A locale is kept with the LOCPATH it was looked for under: one that failed
// to open opens once LOCPATH names its folder again, and one that opened is
// not handed out under a LOCPATH that lacks it, nor without LOCPATH.
TEST(LocaleHandle, FollowsLocpath) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const std::string folder = std::getenv("LOCPATH");
  for (const char* locpath : {folder.c_str(), "/nonexistent", folder.c_str()}) {
    const EnvGuard guard("LOCPATH", locpath);
    EXPECT_EQ(DateForm(1031), locpath == folder ? "%d.%m.%Y" : "%m/%d/%y") << locpath;
  }
  const EnvGuard unset("LOCPATH", nullptr);
  const locale_t system = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
  EXPECT_EQ(DateForm(1031), system != nullptr ? "%d.%m.%Y" : "%m/%d/%y");
  if (system != nullptr) freelocale(system);
}

// Only "not installed" is remembered: after a failure that may pass (no
// memory), the next call opens the locale. Each case starts from nothing, on a
// thread of its own, whose front is empty.
TEST(LocaleHandle, RemembersOnlyLocalesThatAreNotInstalled) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const struct {
    int error;
    const char* date_form_after;
  } cases[] = {
      {ENOMEM, "%d.%m.%Y"},  // de_DE
      {EMFILE, "%d.%m.%Y"},
      {ENOENT, "%m/%d/%y"},  // "C" until the failure leaves the list
  };
  for (const auto& c : cases) {
    LocaleHandle::ForgetSharedLocales();
    std::thread([&] {
      datetimelib::testing::FailNextLocaleOpen(c.error);
      EXPECT_EQ(DateForm(1031), "%m/%d/%y") << c.error;
      EXPECT_EQ(DateForm(1031), c.date_form_after) << c.error;
    }).join();
  }
  LocaleHandle::ForgetSharedLocales();
}

}  // namespace
