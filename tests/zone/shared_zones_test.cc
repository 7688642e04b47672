// Compiled zones are shared by the threads of the process, bounded in number
// however many zones the process meets, and dropped when their file changes.
#include "zone/shared_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "AdDateTime.h"
#include "support/fixed_clock.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "zone/current_zone.h"
#include "zone/local_time.h"

namespace {

using datetimelib::testing::FixedNow;
using datetimelib::testing::TzGuard;
using datetimelib::zone::BreakDownLocal;
using datetimelib::zone::CompiledZone;
using datetimelib::zone::CurrentZone;

// Threads share one zone, and a zone whose file is unchanged is kept when the
// once-a-second check comes.
TEST(SharedZones, ThreadsShareOneCompiledZone) {
  const FixedNow now(1000000000);
  const TzGuard tz("Europe/Paris");
  const auto here = CurrentZone();
  const std::size_t live = CompiledZone::LiveCount();
  for (int fresh_thread = 0; fresh_thread < 2; ++fresh_thread)
    std::thread([&here] { EXPECT_EQ(CurrentZone(), here); }).join();
  EXPECT_EQ(CompiledZone::LiveCount(), live);  // nothing compiled for them
  datetimelib::testing::fixed_now.store(1000000002);
  EXPECT_EQ(CurrentZone(), here);
}

// A program that sets TZ to ever new values keeps the zones used last and the
// one each thread holds; each answer is still that of its own TZ.
TEST(SharedZones, TenThousandZonesInTurnKeepABoundedNumber) {
  const TzGuard restore(nullptr);
  std::size_t most_live = 0;
  for (int n = 0; n < 10000; ++n) {
    // Offsets of n seconds west: distinct rule strings, none a zone file.
    const std::string tz = "ABC" + std::to_string(n / 3600) + ":" +
                           std::to_string(n / 60 % 60) + ":" + std::to_string(n % 60);
    TzGuard::Set(tz.c_str());
    ASSERT_EQ(AdDateTime::GetGMTOffset(), static_cast<double>(n / 60)) << tz;
    most_live = std::max(most_live, CompiledZone::LiveCount());
  }
  EXPECT_LE(most_live, datetimelib::zone::kSharedZonesKept + 1);
}

// A zone file that TZ names before it exists gives UTC and is not kept: the
// next thread to ask reads it once it is there. A zone file replaced under the
// same name is read again in the next second, by every thread that holds the
// zone (though the file is checked once for the process).
TEST(SharedZones, ZoneFileThatAppearsOrIsReplacedIsRead) {
  const datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  const std::string later = folder.Path("Later");
  const TzGuard appears(later.c_str());
  EXPECT_EQ(BreakDownLocal(0).utc_offset, 0);
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", later);
  std::thread([] { EXPECT_EQ(BreakDownLocal(0).utc_offset, 9 * 3600); }).join();

  const FixedNow now(1000000000);
  const std::string here = folder.Path("Here");
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", here);
  const TzGuard tz(here.c_str());
  EXPECT_EQ(BreakDownLocal(0).utc_offset, 9 * 3600);
  std::promise<void> asked, replaced;
  std::thread other([&] {
    EXPECT_EQ(BreakDownLocal(0).utc_offset, 9 * 3600);
    asked.set_value();
    replaced.get_future().wait();
    EXPECT_EQ(BreakDownLocal(0).utc_offset, 19800);
  });
  asked.get_future().wait();
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kolkata", here + ".new");
  std::filesystem::rename(here + ".new", here);
  EXPECT_EQ(BreakDownLocal(0).utc_offset, 9 * 3600);  // not within the same second
  datetimelib::testing::fixed_now.store(1000000001);
  EXPECT_EQ(AdDateTime::GetGMTOffset(), -330.0);  // the zone questions look too
  EXPECT_EQ(BreakDownLocal(0).utc_offset, 19800);
  replaced.set_value();
  other.join();
}

}  // namespace
