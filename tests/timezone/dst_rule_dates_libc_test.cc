// GenerateDSTDates against the changes that the C library itself makes, in every
// zone of the system tz database whose current rule has daylight saving.
//
// GenerateDSTDates applies today's rule to every year, while the C library
// follows each zone's history, so a zone must agree in every year from some year
// on: 2026 at the latest, as today's rule must hold for the years to come. (With
// tzdata 2025b, New York, Berlin, Sydney, Chatham, Dublin and Lord Howe agree
// from 2008, Jerusalem from 2013 and Nuuk from 2024.)
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "AdDateTime.h"
#include "support/glibc_agreement.h"
#include "support/tz_guard.h"

namespace {

TEST(GenerateDSTDates, AgreesWithTheCLibraryInEveryRuleZone) {
  const std::vector<std::string> zones = datetimelib::testing::SystemZoneNames();
  if (zones.empty()) GTEST_SKIP() << "no system zone folder";
  // Palestine suspends daylight time during Ramadan: its zone data lists every
  // change up to 2086 rather than follow its footer rule.
  const std::set<std::string> not_rule_following = {"Asia/Gaza", "Asia/Hebron"};
  int checked = 0;
  for (const std::string& zone : zones) {
    const datetimelib::testing::TzGuard tz(zone.c_str());
    if (!AdDateTime::UsesDST() || not_rule_following.count(zone) != 0) continue;
    ++checked;
    const int last = datetimelib::testing::LastYearOfDifferentDstDates();
    EXPECT_LT(last, 2026) << zone << " differs in " << last;
  }
  std::printf("%d of %zu zones have a daylight-saving rule\n", checked, zones.size());
  EXPECT_GT(checked, 100);
}

}  // namespace
