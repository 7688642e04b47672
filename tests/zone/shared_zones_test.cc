// Compiled zones are shared by the threads of the process, and bounded in number
// however many zones the process meets.
#include "zone/shared_zones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "AdDateTime.h"
#include "support/fixed_clock.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"
#include "zone/current_zone.h"

namespace {

using datetimelib::platform::CompiledZone;
using datetimelib::platform::CurrentZone;
using datetimelib::platform::kSharedZonesKept;
using datetimelib::testing::TzGuard;

const CompiledZone* ZoneOfAFreshThread() {
  const CompiledZone* zone = nullptr;
  std::thread([&zone] { zone = CurrentZone().get(); }).join();
  return zone;
}

TEST(SharedZones, ThreadsShareOneCompiledZone) {
  const TzGuard tz("Europe/Paris");
  const auto here = CurrentZone();
  const std::size_t live = CompiledZone::LiveCount();
  EXPECT_EQ(ZoneOfAFreshThread(), here.get());
  EXPECT_EQ(ZoneOfAFreshThread(), here.get());
  EXPECT_EQ(CompiledZone::LiveCount(), live);  // nothing compiled for them
}

// A zone whose file is unchanged is kept when the once-a-second check comes.
TEST(SharedZones, UnchangedFileKeepsItsZone) {
  std::optional<datetimelib::testing::FixedNow> now(std::in_place, 1000000000);
  const TzGuard tz("Europe/Paris");
  const auto before = CurrentZone();
  now.reset();
  now.emplace(1000000002);
  EXPECT_EQ(CurrentZone(), before);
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
  EXPECT_LE(most_live, kSharedZonesKept + 1);
}

// A TZ that names nothing readable is UTC for the thread that meets it, and is
// read again by the next thread rather than remembered.
TEST(SharedZones, ZoneThatFailsToLoadIsNotKept) {
  const TzGuard tz("No/Such_Zone");
  const auto here = CurrentZone();
  EXPECT_FALSE(here->loaded());
  EXPECT_NE(ZoneOfAFreshThread(), here.get());
  const TzGuard empty("");  // UTC by definition, not for want of a zone
  EXPECT_TRUE(CurrentZone()->loaded());
  EXPECT_EQ(ZoneOfAFreshThread(), CurrentZone().get());
}

// A thread that moves back to a zone file rewritten meanwhile, within the same
// second, reads the file as it is now, not the zone kept from before.
TEST(SharedZones, MovingBackToARewrittenFileReadsItAnew) {
  const datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  const datetimelib::testing::FixedNow now(1000000000);
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", folder.Path("a"));
  std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Paris", folder.Path("b"));
  const TzGuard restore(nullptr);
  TzGuard::Set(folder.Path("a").c_str());
  EXPECT_EQ(AdDateTime::GetGMTOffset(), -540.0);
  TzGuard::Set(folder.Path("b").c_str());
  EXPECT_EQ(AdDateTime::GetGMTOffset(), -60.0);
  std::filesystem::remove(folder.Path("a"));
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kolkata", folder.Path("a"));
  TzGuard::Set(folder.Path("a").c_str());
  EXPECT_EQ(AdDateTime::GetGMTOffset(), -330.0);
}

}  // namespace
