// Compares the zone engine with glibc on every zone of the system tz database.
//
//   datetimelib_zone_sweep [--shard I --shards N] [--step-hours H]
//                          [--right-step-hours R] [ZONE...]
//
// With no ZONE, every distinct zone file under /usr/share/zoneinfo, the posix/
// and right/ trees included; shard I of N takes every N-th of them, so that N
// processes share the work (glibc's localtime_r and mktime take one
// process-wide lock, so threads would not). Zones are sampled every H hours
// (default 1), those of the right/ tree, which differ from the main tree's only
// by their leap seconds (each of which is checked), every R hours (default 3).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/glibc_agreement.h"

int main(int argc, char** argv) {
  int shard = 0, shards = 1, step_hours = 1, right_step_hours = 3;
  std::vector<std::string> zones;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    int* option = argument == "--shard"              ? &shard
                  : argument == "--shards"           ? &shards
                  : argument == "--step-hours"       ? &step_hours
                  : argument == "--right-step-hours" ? &right_step_hours
                                                     : nullptr;
    if (option != nullptr && i + 1 < argc) {
      *option = std::atoi(argv[++i]);
    } else {
      zones.push_back(argument);
    }
  }
  if (shards < 1 || shard < 0 || shard >= shards || step_hours < 1 ||
      right_step_hours < 1) {
    std::fprintf(stderr,
                 "usage: %s [--shard I --shards N] [--step-hours H] "
                 "[--right-step-hours R] [ZONE...]\n",
                 argv[0]);
    return 2;
  }
  if (zones.empty()) zones = datetimelib::testing::SystemZoneNames(true);
  long long instants = 0, transitions = 0, leap_seconds = 0, repeated = 0;
  int checked = 0, failed = 0;
  for (auto i = static_cast<std::size_t>(shard); i < zones.size();
       i += static_cast<std::size_t>(shards), ++checked) {
    const bool right = zones[i].rfind("right/", 0) == 0;
    const auto report = datetimelib::testing::CheckAgreementWithGlibc(
        zones[i].c_str(), right ? right_step_hours : step_hours);
    instants += report.instants_checked;
    transitions += report.transitions_found;
    leap_seconds += report.leap_seconds_found;
    repeated += report.repeated_hours;
    if (report.mismatches.empty()) continue;
    ++failed;
    std::printf("MISMATCH %s\n", zones[i].c_str());
    for (const auto& line : report.mismatches) std::printf("  %s\n", line.c_str());
  }
  std::printf(
      "zones %d (of %zu; shard %d/%d), disagreeing %d; breakdowns %lld, "
      "transitions %lld, leap seconds %lld, repeated local times %lld\n",
      checked, zones.size(), shard, shards, failed, instants, transitions, leap_seconds,
      repeated);
  return failed == 0 ? 0 : 1;
}
