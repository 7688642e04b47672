#include "support/locale_round_trip.h"

namespace datetimelib::testing {
namespace {

// Every month and weekday, morning and afternoon, midnight and noon, the first
// and last days a count holds in New York, and both readings of 01:30 on 2004-10-31 in
// New York: year, month, day, hour, minute, second.
constexpr int kLocalTimes[][6] = {
    {1970, 1, 4, 4, 5, 7},    {1971, 2, 28, 12, 0, 0},   {1977, 3, 1, 0, 0, 1},
    {1984, 4, 9, 13, 14, 15}, {1989, 5, 17, 23, 59, 59}, {1995, 6, 30, 9, 9, 9},
    {1999, 7, 31, 11, 59, 0}, {2000, 8, 15, 18, 30, 45}, {2004, 9, 5, 7, 7, 7},
    {2004, 10, 31, 1, 30, 0}, {2012, 11, 22, 20, 1, 2},  {2019, 12, 25, 15, 45, 0},
    {2024, 2, 29, 22, 10, 5}, {2038, 1, 18, 22, 14, 7},
};

}  // namespace

const char* PatternOf(LocaleForm form) {
  constexpr const char* kPatterns[] = {"%x %X", "%X", "%x"};  // in the flags' order
  return kPatterns[form];
}

std::string FirstRoundTripFailure(const LocaleWriter& write) {
  for (const auto& t : kLocalTimes) {
    const AdDateTime first(t[0], t[1], t[2], t[3], t[4], t[5]);
    // The second reading of a repeated local time, where the zone has one.
    const AdDateTime second = first + AdDuration(1.0 / 24);
    for (const AdDateTime& written : {first, second}) {
      if (written.GetHour() != first.GetHour()) continue;
      for (const LocaleForm form :
           {AdDateTime::dateAndTime, AdDateTime::timeOnly, AdDateTime::dateOnly}) {
        const std::string text = write(written, form);
        // A time alone reads back on 1970-01-01.
        const AdDateTime expected =
            form != AdDateTime::timeOnly
                ? written
                : AdDateTime(1970, 1, 1, written.GetHour(), written.GetMinute(),
                             written.GetSecond());
        AdDateTime read;
        const std::string again =
            read.ParseDateTime(text.c_str()) == 1 ? write(read, form) : "(nothing)";
        if (again != write(expected, form)) {
          return std::string(PatternOf(form)) + " \"" + text + "\" reads as \"" + again +
                 "\"";
        }
      }
    }
  }
  return "";
}

}  // namespace datetimelib::testing
