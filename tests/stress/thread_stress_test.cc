// Every cache of the library, the thread's and the process's, under stress: the
// same calls, made by threads by the dozen at once, must answer as they do made
// alone. The tsan preset runs this under ThreadSanitizer.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AdDateTime.h"
#include "locale/compiled_locale.h"
#include "locale/locale_handle.h"
#include "support/test_locales.h"
#include "support/tz_guard.h"
#include "zone/shared_zones.h"

namespace {

using datetimelib::testing::ThreadLocale;
using datetimelib::testing::TzGuard;
using Transcript = std::vector<std::string>;

// The locales the threads install with uselocale; the first identifiers are
// theirs, then the defaults, one not installed (Russian), one unknown.
constexpr const char* kLocales[] = {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8",
                                    "fr_FR.UTF-8", "ja_JP.UTF-8", "C"};
constexpr std::size_t kLocaleCount = std::size(kLocales);
constexpr std::uint32_t kLocaleIds[] = {1031, 2057, 1033, 1036, 1041,
                                        127,  1024, 2048, 1049, 4242};
constexpr const char* kPatterns[] = {"%F %T %c %A %B", "%x %X %p %a %b %Z %z %j %U %W",
                                     "%e %h %y %"};

std::string Describe(const AdDateTime& value) {
  return std::to_string(value.GetStatus()) + "/" +
         std::to_string(value.GetCTime().GetTime()) + "/" + value.Format("%F %T");
}

// Every writer, reader and zone question a thread in a locale asks about
// instants far apart (the zones work out each year's changes when it is first
// asked about); `i` picks among the forms and texts.
Transcript RunScript(std::size_t locale) {
  Transcript out{AdDateTime(AdTime(0)).Format("%A %B")};
  const std::int32_t counts[] = {0, 1053194589, 2147483647, 631152000};
  for (int i = 0; i < 4; ++i) {
    const AdDateTime value{AdTime(counts[i])};
    for (const char* pattern : kPatterns) {
      out.push_back(value.Format(pattern) + "|" + value.FormatGMT(pattern));
    }
    // The forms in each locale the threads install, then in the others.
    out.push_back(value.FormatTolvane() +
                  value.Format(static_cast<std::uint32_t>(i % 3), kLocaleIds[6 + i]));
    AdDateTime reader;
    const std::string text = value.Format(AdDateTime::dateAndTime, kLocaleIds[locale]);
    out.push_back(std::to_string(reader.ParseDateTime(text.c_str())) + Describe(reader));
    // Around the change to summer time.
    out.push_back(Describe(AdDateTime(value.GetYear(), 3, 8 + i % 7, 2, 30, 0)));
    out.push_back(Describe(value.GetWeekStartDate()));
    std::string start, end;
    const int generated = AdDateTime::GenerateDSTDates(1969 + (i * 7) % 72, start, end);
    out.push_back(std::to_string(AdDateTime::GetGMTOffset()) + " " +
                  std::to_string(AdDateTime::UsesDST()) + " " +
                  std::to_string(generated) + " " + start + " " + end);
  }
  return out;
}

// Threads that each meet the zone and the locales for the first time, side by
// side, and end while others still call.
TEST(Stress, ThreadsComingAndGoingAgreeWithOneThreadAtATime) {
  DATETIMELIB_NEED_TEST_LOCALES();
  const TzGuard restore_tz(nullptr);
  constexpr std::size_t kThreadsPerZone = 60;
  // Summer time, winter as the daylight part, a rule string, no rule at all.
  for (const char* zone : {"America/New_York", "Europe/Dublin",
                           "<+0330>-3:30<+0430>,J79/24,J263/25:30", "UTC"}) {
    TzGuard::Set(zone);
    std::vector<Transcript> alone;
    for (std::size_t locale = 0; locale < kLocaleCount; ++locale) {
      const ThreadLocale installed(kLocales[locale]);
      alone.push_back(RunScript(locale));
    }
    // German and English must write differently, or the locales are not in play.
    EXPECT_NE(alone[0].front(), alone[2].front());

    datetimelib::zone::ForgetSharedZones();
    datetimelib::locale::LocaleHandle::ForgetSharedLocales();
    datetimelib::locale::ForgetSharedCompiledLocales();
    std::vector<Transcript> concurrent(kThreadsPerZone);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreadsPerZone; ++t) {
      threads.emplace_back([&, t] {
        const ThreadLocale installed(kLocales[t % kLocaleCount]);
        concurrent[t] = RunScript(t % kLocaleCount);
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < kThreadsPerZone; ++t) {
      ASSERT_EQ(concurrent[t], alone[t % kLocaleCount])
          << zone << ", " << kLocales[t % kLocaleCount];
    }
  }
}

// A child forked while another thread holds a registry's lock, as a lookup in
// progress does, can still look zones and locales up. The holder lets go only
// once the parent's fork has returned, or after a fifth of a second: a fork must
// wait for the lock, so the holder never sees it return, and a child forked
// without the lock is left one held for ever, from which its alarm ends it.
TEST(Fork, ChildLooksUpWhileAnotherThreadHeldTheLock) {
  using std::chrono::milliseconds;
  for (std::mutex* const lock :
       {&datetimelib::zone::SharedZonesLock(),
        &datetimelib::locale::LocaleHandle::SharedLocalesLock()}) {
    std::atomic<bool> held{false};
    std::atomic<bool> forked{false};
    bool forked_while_held = false;
    std::thread holder([&] {
      const std::lock_guard<std::mutex> hold(*lock);
      held = true;
      const auto until = std::chrono::steady_clock::now() + milliseconds(200);
      while (!forked && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(milliseconds(1));
      }
      forked_while_held = forked;
    });
    while (!held) std::this_thread::yield();
    const pid_t child = fork();
    if (child == 0) {
      alarm(10);
      datetimelib::zone::ForgetSharedZones();
      datetimelib::locale::LocaleHandle::ForgetSharedLocales();
      TzGuard::Set("Asia/Tokyo");
      const AdDateTime epoch(AdTime(0));
      // The raw system call, not _exit: ThreadSanitizer's _exit would report the
      // holder, a thread of the parent that the child never had, as leaked.
      syscall(SYS_exit_group,
              epoch.GetHour() == 9 && !epoch.Format(0, 1031).empty() ? 0 : 1);
    }
    forked = true;
    holder.join();
    ASSERT_GT(child, 0);
    EXPECT_FALSE(forked_while_held) << "the fork did not wait for the lock";
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "the child hung"
                                                               : "the child failed");
  }
}

}  // namespace
