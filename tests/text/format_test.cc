#include <gtest/gtest.h>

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

}  // namespace
