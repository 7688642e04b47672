// Compares the zone engine with glibc on every zone of the system tz database.
//
//   datetimelib_zone_sweep [SHARD SHARDS]
//
// Every zone file under /usr/share/zoneinfo, the right/ tree included (links,
// posix/ among them, name files listed already); shard I of N takes every N-th
// of them, so that N processes share the work (glibc's localtime_r and mktime
// take one process-wide lock, so threads would not). Zones are sampled every
// hour, those of the right/ tree, which differ from the main tree's only by
// their leap seconds (each of which is checked), every three hours.
//
// In each zone whose current rule has daylight saving, GenerateDSTDates must also
// give the C library's changes in every year from 2026 on at the latest: it
// applies today's rule to every year, while the C library follows each zone's
// history. Palestine is left out: it suspends daylight time during Ramadan, so
// its zone data lists every change up to 2086 rather than follow its footer rule.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AdDateTime.h"
#include "support/glibc_agreement.h"
#include "support/tz_guard.h"

int main(int argc, char** argv) {
  const int shard = argc == 3 ? std::atoi(argv[1]) : 0,
            shards = argc == 3 ? std::atoi(argv[2]) : 1;
  if (argc == 2 || argc > 3 || shards < 1 || shard < 0 || shard >= shards) {
    std::fprintf(stderr, "usage: %s [SHARD SHARDS]\n", argv[0]);
    return 2;
  }
  const auto zones = datetimelib::testing::SystemZoneNames();
  long long instants = 0, leap_seconds = 0;
  int checked = 0, failed = 0, with_dst_rule = 0;
  for (auto i = static_cast<std::size_t>(shard); i < zones.size();
       i += static_cast<std::size_t>(shards), ++checked) {
    const std::string& zone = zones[i];
    auto report = datetimelib::testing::CheckAgreementWithGlibc(
        zone.c_str(), zone.rfind("right/", 0) == 0 ? 3 : 1);
    instants += report.instants_checked;
    leap_seconds += report.leap_seconds_found;
    const datetimelib::testing::TzGuard tz(zone.c_str());
    if (AdDateTime::UsesDST() && zone != "Asia/Gaza" && zone != "Asia/Hebron") {
      ++with_dst_rule;
      const int last = datetimelib::testing::LastYearOfDifferentDstDates();
      if (last >= 2026)
        report.mismatches.push_back("DST dates differ in " + std::to_string(last));
    }
    if (report.mismatches.empty()) continue;
    ++failed;
    std::printf("MISMATCH %s\n", zone.c_str());
    for (const auto& line : report.mismatches) std::printf("  %s\n", line.c_str());
  }
  std::printf(
      "zones %d (of %zu; shard %d/%d), %d with a daylight-saving rule, disagreeing %d; "
      "breakdowns %lld, leap seconds %lld\n",
      checked, zones.size(), shard, shards, with_dst_rule, failed, instants,
      leap_seconds);
  return failed == 0 ? 0 : 1;
}
