// Out of memory, a call may throw std::bad_alloc, but must leave every cache,
// the thread's and the process's, as it was or empty: the calls after it give
// the answers of a clean run. Each allocation of a sequence that touches every
// cache is made to fail in turn, on a fresh thread with nothing cached and on a
// warm one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "AdDateTime.h"
#include "locale/locale_handle.h"
#include "support/failing_allocations.h"
#include "support/fixed_clock.h"
#include "support/temp_dir.h"
#include "support/test_locales.h"
#include "support/tz_guard.h"
#include "text/compiled_locale.h"
#include "zone/shared_zones.h"

namespace {

using datetimelib::testing::AllocationsCounted;
using datetimelib::testing::FailNthAllocation;

using Answers = std::vector<std::string>;

// Getters, every writer and reader, a locale's forms and the zone questions, in
// two zones, so that a warm thread changes zone within the sequence too.
void RunSequence(const std::string& table_folder, Answers* out) {
  for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
    setenv("TZ", zone, 1);
    const AdDateTime value{AdTime(1053194589)};
    out->push_back(
        std::to_string(value.GetYear()) + "-" + std::to_string(value.GetMonth()) + "-" +
        std::to_string(value.GetDay()) + " " + std::to_string(value.GetHour()) + ":" +
        std::to_string(value.GetMinute()));
    out->push_back(value.Format("%c %Z") + "|" + value.FormatGMT("%F %T %Z"));
    out->push_back(value.Format(AdDateTime::dateAndTime, 1031) + "|" +
                   value.Format(AdDateTime::dateOnly, 2057));
    out->push_back(value.FormatTolvane());
    AdDateTime reader;
    for (const char* text :
         {"17.05.2003 14:03:09", "17. Mai 2003", "2003-05-17 14:03:09.5"}) {
      reader.ParseDateTime(text);
      out->push_back(reader.Format("%F %T"));
      reader.ParseDateTimeGMT(text);
      out->push_back(reader.Format("%F %T"));
    }
    reader.ParseTolvaneDateTime("yesterday.14:30");
    out->push_back(std::to_string(reader.GetStatus()) + reader.Format("%F %T"));
    std::string start, end;
    out->push_back(std::to_string(static_cast<int>(AdDateTime::GetGMTOffset())) + " " +
                   std::to_string(AdDateTime::UsesDST()));
    AdDateTime::GenerateDSTDates(2010, start, end);
    out->push_back(start + ";" + end);
    out->push_back(
        std::to_string(AdDateTime::GetDSTDates(table_folder.c_str(), 2004, start, end)) +
        start + ";" + end);
  }
}

// The sequence with its n-th allocation failing; true when it had one to fail.
bool RunFailingAt(std::size_t n, const std::string& table_folder) {
  Answers ignored;
  FailNthAllocation(n);
  try {
    RunSequence(table_folder, &ignored);
  } catch (const std::bad_alloc&) {
    FailNthAllocation(0);
    return true;
  }
  const bool failed = AllocationsCounted() >= n;
  FailNthAllocation(0);
  return failed;
}

Answers RunClean(const std::string& table_folder) {
  Answers answers;
  RunSequence(table_folder, &answers);
  return answers;
}

void ForgetEverythingShared() {
  datetimelib::platform::ForgetSharedZones();
  datetimelib::platform::LocaleHandle::ForgetSharedLocales();
  datetimelib::ForgetSharedCompiledLocales();
}

class AllocationFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    DATETIMELIB_NEED_TEST_LOCALES();
    ASSERT_TRUE(folder_.ok());
    folder_.Write("dst_dates.dat", "2004-04-04 01:59:59;2004-10-31 02:00:00\n");
    std::thread([this] {
      const datetimelib::testing::ThreadLocale german("de_DE.UTF-8");
      clean_ = RunClean(folder_.path());
    }).join();
  }

  const datetimelib::testing::FixedNow now_{1053194589};
  const datetimelib::testing::TzGuard restore_tz_{nullptr};
  const datetimelib::testing::TempDir folder_;
  Answers clean_;
};

TEST_F(AllocationFailure, OnAFreshThreadWithNothingCached) {
  std::size_t failures = 0;
  for (std::size_t n = 1;; ++n) {
    ForgetEverythingShared();
    bool failed = false;
    Answers after;
    std::thread([&] {
      const datetimelib::testing::ThreadLocale german("de_DE.UTF-8");
      failed = RunFailingAt(n, folder_.path());
      after = RunClean(folder_.path());
    }).join();
    ASSERT_EQ(after, clean_) << "after allocation " << n << " failed";
    if (!failed) break;
    ++failures;
  }
  EXPECT_GT(failures, 100u) << failures;  // the sequence compiles zones and locales
}

TEST_F(AllocationFailure, OnAWarmThread) {
  std::thread([&] {
    const datetimelib::testing::ThreadLocale german("de_DE.UTF-8");
    ASSERT_EQ(RunClean(folder_.path()), clean_);
    std::size_t failures = 0;
    for (std::size_t n = 1;; ++n) {
      const bool failed = RunFailingAt(n, folder_.path());
      ASSERT_EQ(RunClean(folder_.path()), clean_)
          << "after allocation " << n << " failed";
      if (!failed) break;
      ++failures;
    }
    EXPECT_GT(failures, 10u) << failures;
  }).join();
}

}  // namespace
