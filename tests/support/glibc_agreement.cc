#include "support/glibc_agreement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

#include "AdDateTime.h"
#include "civil/civil.h"
#include "support/tz_guard.h"
#include "zone/local_time.h"

namespace datetimelib::testing {
namespace {

constexpr std::int64_t kLast = 2147483647;  // 2038-01-19 03:14:07 UTC

std::tm Libc(std::int64_t t) {
  const time_t value = static_cast<time_t>(t);
  std::tm fields{};
  localtime_r(&value, &fields);
  return fields;
}

// mktime's count for the fields, leaving it to pick daylight time or not.
std::int64_t Mktime(std::tm fields) {
  fields.tm_isdst = -1;
  return mktime(&fields);
}

constexpr const char* kCanonical = "%Y-%m-%d %H:%M:%S";

std::string Strftime(const char* pattern, const std::tm& fields) {
  char text[64];
  std::strftime(text, sizeof text, pattern, &fields);
  return text;
}

// Everything a breakdown tells, the offset to the second, written out for a
// mismatch.
std::string Describe(const std::tm& f) {
  char text[128];
  std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d wday %d yday %d %ld %d %s",
                f.tm_year, f.tm_mon, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec, f.tm_wday,
                f.tm_yday, f.tm_gmtoff, f.tm_isdst > 0, f.tm_zone);
  return text;
}

// The local fields of a breakdown as civil seconds (see civil.h).
std::int64_t CivilOf(const std::tm& f) {
  return *civil::CivilSeconds(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                              f.tm_min, f.tm_sec);
}

bool SameClock(const std::tm& a, const std::tm& b) {
  return a.tm_gmtoff == b.tm_gmtoff && a.tm_isdst == b.tm_isdst &&
         std::strcmp(a.tm_zone, b.tm_zone) == 0;
}

// The first instant of (low, high] at which `changed` holds, given that it holds
// at high and after, and not at low.
template <typename Changed>
std::int64_t FirstChange(std::int64_t low, std::int64_t high, Changed changed) {
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (changed(middle) ? high : low) = middle;
  }
  return high;
}

// Notes the first few mismatches.
template <typename T, typename U>
void Expect(AgreementReport* report, const char* what, std::int64_t t, const T& ours,
            const U& expected) {
  if (ours == expected || report->mismatches.size() >= 8) return;
  std::ostringstream text;
  text << what << " " << t << ": ours " << ours << ", expected " << expected;
  report->mismatches.push_back(text.str());
}

void CheckInstant(std::int64_t t, AgreementReport* report) {
  ++report->instants_checked;
  // tm_zone points into the breakdown, which must outlive `ours`.
  const civil::BrokenDownTime breakdown = zone::BreakDownLocal(t);
  const std::tm ours = civil::ToTm(breakdown), glibc = Libc(t);
  const auto fields = [](const std::tm& f) {
    return std::tie(f.tm_year, f.tm_mon, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec,
                    f.tm_wday, f.tm_yday);
  };
  if (fields(ours) != fields(glibc) || !SameClock(ours, glibc))
    Expect(report, "breakdown of", t, Describe(ours), Describe(glibc));
}

// Local seconds (counted as if UTC) that a change setting the clocks back makes
// occur twice: [start, end), the earlier reading being `civil - offset`.
struct Fold {
  std::int64_t start, end, offset;
};

// Each second glibc shows as second 60 (looked for in the first minute of every
// month from 1972, as far as 60 counted leap seconds reach), and the seconds
// either side: breakdown; composition of their fields by the field constructor,
// with mktime's seconds; the texts of Format and FormatTolvane, with strftime's
// seconds; and each text read back (the GMT reader takes no second 60).
void CheckLeapSeconds(AgreementReport* report) {
  for (int year = 1972; year <= 2037; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const std::int64_t first = *civil::CivilSeconds(year, month, 1, 0, 0, 0);
      std::int64_t leap = first;
      while (leap <= first + 60 && Libc(leap).tm_sec != 60) ++leap;
      if (leap > first + 60) continue;
      ++report->leap_seconds_found;
      for (const std::int64_t t : {leap - 1, leap, leap + 1}) {
        CheckInstant(t, report);
        const std::tm f = Libc(t);
        const AdDateTime composed(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
                                  f.tm_min, f.tm_sec);
        Expect(report, "fields of", t, composed.GetCTime().GetTime(), Mktime(f));
        const AdDateTime value(AdTime(static_cast<std::int32_t>(t)));
        const std::string text = Strftime(kCanonical, f), compact = value.FormatTolvane();
        Expect(report, "text of", t, value.Format(kCanonical), text);
        Expect(report, "%T of", t, value.Format("%T"), Strftime("%T", f));
        Expect(report, "compact text of", t, compact.substr(compact.size() - 2),
               text.substr(17));
        AdDateTime parsed, gmt, typed;
        parsed.ParseDateTime(text.c_str());
        Expect(report, "text read back at", t, parsed.GetCTime().GetTime(), t);
        Expect(report, "GMT reading at", t, gmt.ParseDateTimeGMT(text.c_str()),
               t == leap ? 0 : 1);
        typed.ParseTolvaneDateTime(compact.c_str());
        Expect(report, "compact text read back at", t, typed.GetCTime().GetTime(), t);
      }
    }
  }
}

}  // namespace

AgreementReport CheckAgreementWithGlibc(const char* tz, int step_hours,
                                        std::int64_t first, std::int64_t last) {
  TzGuard guard(tz);
  AgreementReport report;
  const std::int64_t step = std::int64_t{step_hours} * 3600;
  std::vector<Fold> folds;
  std::tm previous = Libc(first);
  for (std::int64_t t = first; t <= last; t += step) {
    CheckInstant(t, &report);
    const std::tm before = std::exchange(previous, Libc(t));
    if (SameClock(previous, before)) continue;
    const std::int64_t change = FirstChange(
        t - step, t, [&](std::int64_t u) { return !SameClock(Libc(u), before); });
    for (const std::int64_t near : {change - 1, change, change + 1})
      CheckInstant(near, &report);
    // Local times from glibc's own fields: in a zone that counts leap seconds they
    // are not the instant plus the offset.
    const std::int64_t last_before = CivilOf(Libc(change - 1)),
                       first_after = CivilOf(Libc(change));
    if (first_after <= last_before)
      folds.push_back({first_after, last_before + 1, last_before - (change - 1)});
  }
  // Local hours from a day after the first instant to two before the last, clear
  // of the ends of the 32-bit range.
  std::size_t next = 0;
  for (std::int64_t civil = first + 86400; civil <= last - 2 * 86400; civil += step) {
    while (next < folds.size() && folds[next].end <= civil) ++next;
    // Not gmtime_r: in a zone that counts leap seconds, glibc counts them there too.
    std::int64_t expected = Mktime(civil::ToTm(civil::BreakDownUtc(civil)));
    for (std::size_t i = next; i < folds.size() && i < next + 2; ++i) {
      if (folds[i].start > civil || civil >= folds[i].end) continue;
      expected = civil - folds[i].offset;
    }
    Expect(&report, "local time", civil, zone::ComposeLocal(civil), expected);
  }
  // Only a zone that counts leap seconds shows a second 60: there, the seconds of
  // the clock stop agreeing with the count's once one has been inserted.
  const std::tm late = Libc(1500000000);
  if (late.tm_sec != (1500000000 + late.tm_gmtoff) % 60) CheckLeapSeconds(&report);
  return report;
}

int LastYearOfDifferentDstDates() {
  constexpr std::int64_t kStep = 12 * 3600;
  const auto dst = [](std::int64_t t) { return Libc(t).tm_isdst > 0; };
  std::map<int, int> agreeing_changes;  // by year
  int last = 2007;
  // From 2008-01-01 UTC, less 4 days.
  for (std::int64_t t = 1199145600 - 4 * 86400 + kStep; t <= kLast; t += kStep) {
    const bool in_dst = dst(t - kStep);
    if (dst(t) == in_dst) continue;
    const std::int64_t change =
        FirstChange(t - kStep, t, [&](std::int64_t u) { return dst(u) != in_dst; });
    std::tm fields = Libc(change - 1);
    const int year = fields.tm_year + 1900;
    fields.tm_sec += in_dst ? 1 : 0;  // the end is the change itself
    timegm(&fields);                  // normalises the fields, as if UTC
    std::string start, end;
    AdDateTime::GenerateDSTDates(year, start, end);
    const bool agrees = Strftime(kCanonical, fields) == (in_dst ? end : start);
    agreeing_changes[year] += agrees;
    if (!agrees) last = std::max(last, year);
  }
  for (int year = 2037; year > last; --year) {
    if (agreeing_changes[year] != 2) return year;
  }
  return last;
}

std::vector<std::string> SystemZoneNames() {
  namespace fs = std::filesystem;
  const fs::path root = "/usr/share/zoneinfo";
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    if (it->is_symlink() || !it->is_regular_file()) continue;
    char magic[4] = {};
    std::ifstream(it->path(), std::ios::binary).read(magic, sizeof magic);
    if (std::string(magic, sizeof magic) != "TZif") continue;
    names.push_back(fs::relative(it->path(), root, error).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace datetimelib::testing
