#include "support/glibc_agreement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "AdDateTime.h"
#include "civil/civil.h"
#include "support/tz_guard.h"
#include "zone/local_time.h"

namespace datetimelib::testing {
namespace {

constexpr std::int64_t kFirst = 0;          // 1970-01-01 00:00:00 UTC
constexpr std::int64_t kLast = 2147483647;  // 2038-01-19 03:14:07 UTC

std::tm Libc(std::int64_t t) {
  const time_t value = static_cast<time_t>(t);
  std::tm fields{};
  localtime_r(&value, &fields);
  return fields;
}

bool SameClock(const std::tm& a, const std::tm& b) {
  return a.tm_gmtoff == b.tm_gmtoff && a.tm_isdst == b.tm_isdst &&
         std::strcmp(a.tm_zone, b.tm_zone) == 0;
}

// The local fields of a breakdown as civil seconds (see civil.h).
std::int64_t CivilOf(const std::tm& fields) {
  return *platform::CivilSeconds(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                                 fields.tm_hour, fields.tm_min, fields.tm_sec);
}

void Note(AgreementReport* report, const std::string& what) {
  if (report->mismatches.size() < 8) report->mismatches.push_back(what);
}

void CheckInstant(std::int64_t t, AgreementReport* report) {
  ++report->instants_checked;
  const std::tm e = Libc(t);
  const platform::BrokenDownTime g = platform::BreakDownLocal(t);
  if (g.year == e.tm_year + 1900 && g.month == e.tm_mon + 1 && g.day == e.tm_mday &&
      g.hour == e.tm_hour && g.minute == e.tm_min && g.second == e.tm_sec &&
      g.weekday == e.tm_wday && g.yearday == e.tm_yday && g.utc_offset == e.tm_gmtoff &&
      g.is_dst == (e.tm_isdst > 0) && std::strcmp(g.abbreviation, e.tm_zone) == 0)
    return;
  char text[256];
  std::snprintf(text, sizeof text,
                "breakdown t=%lld glibc %d-%d-%d %d:%d:%d off=%ld dst=%d %s | ours "
                "%d-%d-%d %d:%d:%d off=%d dst=%d %s",
                static_cast<long long>(t), e.tm_year + 1900, e.tm_mon + 1, e.tm_mday,
                e.tm_hour, e.tm_min, e.tm_sec, e.tm_gmtoff, e.tm_isdst, e.tm_zone, g.year,
                g.month, g.day, g.hour, g.minute, g.second, g.utc_offset, g.is_dst,
                g.abbreviation);
  Note(report, text);
}

// Local seconds (counted as if UTC) that a change setting the clocks back makes
// occur twice: [start, end), the earlier reading being `civil - offset`.
struct Fold {
  std::int64_t start, end, offset;
};

// A local time that occurs twice must give its earlier instant, which mktime
// does not promise; any other must give mktime's answer.
void CheckLocalHour(std::int64_t civil, const std::vector<Fold>& folds, std::size_t* next,
                    AgreementReport* report) {
  while (*next < folds.size() && folds[*next].end <= civil) ++*next;
  const std::int64_t ours = platform::ComposeLocal(civil);
  std::int64_t expected = INT64_MIN;
  for (std::size_t i = *next; i < folds.size() && i < *next + 2; ++i) {
    if (folds[i].start <= civil && civil < folds[i].end)
      expected = civil - folds[i].offset;
  }
  if (expected != INT64_MIN) {
    ++report->repeated_hours;
  } else {
    ++report->local_hours_checked;
    // Not gmtime_r: in a zone that counts leap seconds, glibc counts them there too.
    const platform::BrokenDownTime utc = platform::BreakDownUtc(civil);
    std::tm fields = platform::ToTm(utc);
    fields.tm_isdst = -1;
    expected = mktime(&fields);
  }
  if (ours != expected) {
    Note(report, "local time " + std::to_string(civil) + ": ours " +
                     std::to_string(ours) + ", expected " + std::to_string(expected));
  }
}

// Whether glibc's clock counts leap seconds in the zone: its seconds stop
// agreeing with the count's, offset included, once one has been inserted.
bool CountsLeapSeconds() {
  constexpr std::int64_t kAfterLeapSeconds = 1500000000;  // 2017
  const std::tm fields = Libc(kAfterLeapSeconds);
  return fields.tm_sec != (kAfterLeapSeconds + fields.tm_gmtoff) % 60;
}

// Each second glibc shows as second 60 (looked for in the first minute of every
// month from 1972, as far as 60 counted leap seconds reach), and the seconds
// either side: breakdown, and composition of their fields by the field
// constructor, with mktime's seconds.
void CheckLeapSeconds(AgreementReport* report) {
  for (int year = 1972; year <= 2037; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const std::int64_t first = *platform::CivilSeconds(year, month, 1, 0, 0, 0);
      for (std::int64_t t = first; t <= first + 60; ++t) {
        if (Libc(t).tm_sec != 60) continue;
        ++report->leap_seconds_found;
        for (const std::int64_t near : {t - 1, t, t + 1}) {
          CheckInstant(near, report);
          std::tm fields = Libc(near);
          const AdDateTime composed(fields.tm_year + 1900, fields.tm_mon + 1,
                                    fields.tm_mday, fields.tm_hour, fields.tm_min,
                                    fields.tm_sec);
          fields.tm_isdst = -1;
          const std::int64_t expected = mktime(&fields);
          if (composed.GetCTime().GetTime() != expected) {
            Note(report, "leap second " + std::to_string(near) + ": composed " +
                             std::to_string(composed.GetCTime().GetTime()) + ", mktime " +
                             std::to_string(expected));
          }
        }
        break;
      }
    }
  }
}

}  // namespace

AgreementReport CheckAgreementWithGlibc(const char* tz, int step_hours) {
  TzGuard guard(tz);
  AgreementReport report;
  const std::int64_t step = std::int64_t{step_hours} * 3600;
  std::vector<Fold> folds;
  std::tm previous = Libc(kFirst);
  for (std::int64_t t = kFirst; t <= kLast; t += step) {
    CheckInstant(t, &report);
    const std::tm now = Libc(t);
    const bool same = SameClock(now, previous);
    previous = now;
    if (same) continue;
    // Bisect for the change's first instant, and look around it.
    std::int64_t low = t - step, high = t;
    const std::tm at_low = Libc(low);
    while (high - low > 1) {
      const std::int64_t middle = low + (high - low) / 2;
      (SameClock(Libc(middle), at_low) ? low : high) = middle;
    }
    ++report.transitions_found;
    for (const std::int64_t near : {high - 1, high, high + 1})
      CheckInstant(near, &report);
    // Local times from glibc's own fields: in a zone that counts leap seconds they
    // are not the instant plus the offset.
    const std::int64_t last_before = CivilOf(Libc(high - 1)),
                       first_after = CivilOf(Libc(high));
    if (first_after <= last_before)
      folds.push_back({first_after, last_before + 1, last_before - (high - 1)});
  }
  // Local hours from 1970-01-02 to 2038-01-17, clear of the ends of the 32-bit range.
  std::size_t next = 0;
  for (std::int64_t civil = 86400; civil <= kLast - 2 * 86400; civil += step)
    CheckLocalHour(civil, folds, &next, &report);
  if (CountsLeapSeconds()) CheckLeapSeconds(&report);
  return report;
}

int LastYearOfDifferentDstDates() {
  constexpr std::int64_t kStep = 12 * 3600;
  const std::int64_t from = 1199145600 - 4 * 86400;  // 2008-01-01 UTC, less 4 days
  std::map<int, int> agreeing_changes;               // by year
  int last = 2007;
  const auto dst = [](std::int64_t t) { return Libc(t).tm_isdst > 0; };
  bool in_dst = dst(from);
  for (std::int64_t t = from + kStep; t <= kLast; t += kStep) {
    if (dst(t) == in_dst) continue;
    std::int64_t low = t - kStep, high = t;  // flips in (low, high]
    while (high - low > 1) {
      const std::int64_t middle = low + (high - low) / 2;
      (dst(middle) == in_dst ? low : high) = middle;
    }
    std::tm fields = Libc(low);
    const int year = fields.tm_year + 1900;
    fields.tm_sec += in_dst ? 1 : 0;  // the end is the change itself
    timegm(&fields);                  // normalises the fields, as if UTC
    char libc[32];
    std::strftime(libc, sizeof libc, "%Y-%m-%d %H:%M:%S", &fields);
    std::string start, end;
    AdDateTime::GenerateDSTDates(year, start, end);
    if (libc == (in_dst ? end : start)) {
      ++agreeing_changes[year];
    } else {
      last = std::max(last, year);
    }
    in_dst = !in_dst;
  }
  for (int year = 2037; year > last; --year) {
    if (agreeing_changes[year] != 2) return year;
  }
  return last;
}

std::vector<std::string> SystemZoneNames(bool every_tree, std::size_t* names_read) {
  namespace fs = std::filesystem;
  const fs::path root = "/usr/share/zoneinfo";
  std::map<std::string, std::string> by_content;  // the first name of each file
  std::error_code error;
  // posix/ may be made of links to the main tree's folders.
  const fs::directory_options options =
      every_tree ? fs::directory_options::follow_directory_symlink
                 : fs::directory_options::none;
  std::size_t names = 0;
  for (auto it = fs::recursive_directory_iterator(root, options, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = fs::relative(it->path(), root, error).generic_string();
    if (!every_tree && it->is_directory() && (name == "posix" || name == "right"))
      it.disable_recursion_pending();
    if (!it->is_regular_file() || name == "posixrules" || name == "localtime") continue;
    ++names;
    std::ostringstream bytes;
    bytes << std::ifstream(it->path(), std::ios::binary).rdbuf();
    if (bytes.str().compare(0, 4, "TZif") != 0) continue;
    auto [found, added] = by_content.emplace(bytes.str(), name);
    if (!added && name < found->second) found->second = name;
  }
  if (names_read != nullptr) *names_read = names;
  std::vector<std::string> distinct;
  for (const auto& entry : by_content) distinct.push_back(entry.second);
  std::sort(distinct.begin(), distinct.end());
  return distinct;
}

}  // namespace datetimelib::testing
