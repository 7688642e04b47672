#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AdDateTime.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::TzGuard;

// The fuzz target holds the formatters' status rule for any pattern, and that
// FormatInto replaces what the string held; the compact text writes the count
// held, whatever the status.
TEST(Formatters, CompactTextWritesTheCountWhateverTheStatus) {
  TzGuard tz("UTC");
  AdDateTime unreadable(AdTime(1000000000));
  unreadable.ParseDateTime("not a date");         // invalid; the count is kept
  const AdDateTime refused(2040, 1, 5, 7, 3, 0);  // outOfRange, count 0
  EXPECT_EQ(unreadable.FormatTolvane(), "09-Sep-2001.01:46:40");
  EXPECT_EQ(refused.FormatTolvane(), "01-Jan-1970.00:00:00");
  std::string out = "held before";
  unreadable.FormatGMTInto(out, "%F");
  EXPECT_EQ(out, "");
}

// The format fuzz corpus compares any pattern with widths below 1000 with
// strftime, and only bounds wider ones; here, the null pattern and the widths
// from 1000: applied up to 1024, a wider one is written as it stands rather
// than asking for the memory it names.
TEST(Format, NullPatternAndWidths) {
  TzGuard tz("America/New_York");
  const AdDateTime summer(AdTime(1053194589));  // 2003-05-17 14:03:09 EDT
  EXPECT_EQ(summer.Format(nullptr), "");
  EXPECT_EQ(summer.FormatGMT(nullptr), "");
  EXPECT_EQ(summer.Format("<%_1024H>"), "<" + std::string(1022, ' ') + "14>");
  const char* const wide = "%1025d|%2147483648Y|%99999999999999999999m";
  EXPECT_EQ(summer.Format(wide), wide);
}

// "%s" writes the count itself, in every writer: strftime would work it out
// from the fields read as local time, which for FormatGMT is off by the offset.
// Flags and widths pad it as strftime pads a number it writes as text. (The
// format fuzz target holds FormatInto and FormatGMTInto to these two.)
TEST(Format, SecondsConversionWritesTheCount) {
  TzGuard tz("America/New_York");
  struct Case {
    std::int32_t count;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0, "%s", "0"},
      {1053194589, "<%s|%%s|%Es>", "<1053194589|%s|1053194589>"},
      {-5, "%s %5s %05s %_05s %0_5s", "-5    -5 000-5 000-5    -5"},
      {-2147483647 - 1, "%-s", "-2147483648"},
      {2147483647, "%Y %s", "2038 2147483647"},
  };
  for (const Case& c : cases) {
    const AdDateTime value{AdTime(c.count)};
    EXPECT_EQ(value.Format(c.pattern), c.text);
    EXPECT_EQ(value.FormatGMT(c.pattern), c.text);
  }
}

}  // namespace
