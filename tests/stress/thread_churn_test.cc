// Threads that start and end by the hundred, each meeting the shared zones and
// locales for the first time, while another thread switches TZ among several
// zones and two more read without pause: every answer must be the one the
// zone in force gives when asked alone. Run under ThreadSanitizer by the tsan
// preset.
//
// setenv may not run beside a getenv, so TZ is switched under an exclusive
// lock and every library call is made under the shared one; the calls of many
// threads still overlap one another freely.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "AdDateTime.h"
#include "support/test_locales.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::ThreadLocale;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kBatches = 4;
#else
constexpr int kBatches = 10;
#endif
constexpr int kThreadsPerBatch = 50;

constexpr const char* kZones[] = {"America/New_York", "Europe/Dublin",
                                  "<+0330>-3:30<+0430>,J79/24,J263/25:30", "Asia/Tokyo"};
constexpr std::size_t kZoneCount = std::size(kZones);
constexpr const char* kLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "C"};
constexpr std::size_t kLocaleCount = std::size(kLocales);
constexpr std::int32_t kCount = 1053194589;

// What one call of each kind gives in a zone and a thread locale.
std::string Answer(std::size_t locale) {
  const AdDateTime value{AdTime(kCount)};
  AdDateTime reader;
  reader.ParseDateTime(value.Format("%x %X").c_str());
  return std::to_string(value.GetHour()) + value.Format("%c %Z") + "|" +
         value.Format(AdDateTime::dateAndTime,
                      1031 + static_cast<std::uint32_t>(locale)) +
         "|" + std::to_string(reader.GetCTime().GetTime()) + "|" +
         std::to_string(static_cast<int>(AdDateTime::GetGMTOffset()));
}

TEST(ThreadChurn, ThreadsComeAndGoWhileTzChanges) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const datetimelib::testing::TzGuard restore_tz(nullptr);
  // expected[zone][locale], each asked alone on a thread of its own.
  std::vector<std::vector<std::string>> expected(kZoneCount);
  for (std::size_t zone = 0; zone < kZoneCount; ++zone) {
    setenv("TZ", kZones[zone], 1);
    for (std::size_t locale = 0; locale < kLocaleCount; ++locale) {
      std::thread([&] {
        const ThreadLocale installed(kLocales[locale]);
        expected[zone].push_back(Answer(locale));
      }).join();
    }
  }
  ASSERT_NE(expected[0][0], expected[0][1]);  // the locales are in play
  ASSERT_NE(expected[0][0], expected[3][0]);  // and so are the zones

  std::shared_mutex environment;
  std::size_t zone_now = 0;
  setenv("TZ", kZones[0], 1);
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  // newlocale reads LOCPATH, so a thread's locale is made under the lock too.
  const auto check = [&](std::size_t locale, std::optional<ThreadLocale>* installed) {
    const std::shared_lock<std::shared_mutex> lock(environment);
    if (!installed->has_value()) installed->emplace(kLocales[locale]);
    if (Answer(locale) != expected[zone_now][locale]) ++mismatches;
  };

  std::thread switcher([&] {
    for (std::size_t round = 1; !done.load(); ++round) {
      {
        const std::unique_lock<std::shared_mutex> lock(environment);
        zone_now = round % kZoneCount;
        setenv("TZ", kZones[zone_now], 1);
      }
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> readers;
  for (std::size_t locale = 0; locale < 2; ++locale) {
    readers.emplace_back([&, locale] {
      std::optional<ThreadLocale> installed;
      while (!done.load()) check(locale, &installed);
    });
  }
  for (int batch = 0; batch < kBatches; ++batch) {
    std::vector<std::thread> churn;
    for (int t = 0; t < kThreadsPerBatch; ++t) {
      churn.emplace_back([&, t] {
        std::optional<ThreadLocale> installed;
        check(static_cast<std::size_t>(t) % kLocaleCount, &installed);
      });
    }
    for (std::thread& thread : churn) thread.join();
  }
  done.store(true);
  switcher.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
