// Checks that our zone engine answers as glibc does, zone by zone.
#ifndef DATETIMELIB_TESTS_SUPPORT_GLIBC_AGREEMENT_H_
#define DATETIMELIB_TESTS_SUPPORT_GLIBC_AGREEMENT_H_

#include <cstdint>
#include <string>
#include <vector>

namespace datetimelib::testing {

struct AgreementReport {
  std::int64_t instants_checked = 0;    // breakdowns compared with localtime_r
  std::int64_t leap_seconds_found = 0;  // seconds localtime_r shows as second 60
  std::vector<std::string> mismatches;  // the first few, described
};

// Sets TZ to `tz` (and restores it) and compares, from `first` to `last`
// (1970 to 2038 by default):
//  * breakdown with localtime_r (fields, weekday, day of year, offset, isdst,
//    abbreviation) every `step_hours`, and at every transition -1 s, at it and
//    +1 s, the transitions found by bisecting with localtime_r itself;
//  * composition with mktime (tm_isdst = -1) for every local hour that occurs
//    once or not at all; a local hour that occurs twice must give its earlier
//    instant, which mktime does not promise;
//  * in a zone that counts leap seconds, at each one and the seconds either
//    side: breakdown, the field constructor on their fields against mktime,
//    Format's and FormatTolvane's seconds against strftime's, and their texts
//    read back by ParseDateTime, ParseDateTimeGMT and ParseTolvaneDateTime.
AgreementReport CheckAgreementWithGlibc(const char* tz, int step_hours = 1,
                                        std::int64_t first = 0,
                                        std::int64_t last = INT32_MAX);

// The last year of 2008-2037 whose daylight-saving dates, in the process's zone,
// GenerateDSTDates gives otherwise than the changes of localtime_r's tm_isdst;
// 2007 when every year agrees. A change at instant T belongs to the year of the
// local time at T - 1; a year agrees when it has one change into daylight time,
// whose local time at T - 1 is the start text, and one out of it, whose local
// time at T - 1 plus a second is the end text. A year from which every later
// one agrees is where the zone's history meets today's rule.
int LastYearOfDifferentDstDates();

// The zone files of the system tz database (TZif files under
// /usr/share/zoneinfo, its right/ tree included), sorted. Links are passed over:
// they name a file listed already (posix/ is a tree of links to the main tree's
// folders).
std::vector<std::string> SystemZoneNames();

}  // namespace datetimelib::testing

#endif  // DATETIMELIB_TESTS_SUPPORT_GLIBC_AGREEMENT_H_
