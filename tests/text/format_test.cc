#include <gtest/gtest.h>

#include <string>

#include "AdDateTime.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::testing::TzGuard;

constexpr const char* kCanonical = "%Y-%m-%d %H:%M:%S";

AdDateTime At(std::int64_t count) {
  return AdDateTime(AdTime(static_cast<std::int32_t>(count)));
}

// The fuzz target holds the formatters' status rule for any pattern, and that
// FormatInto replaces what the string held; the compact text writes the count
// held, whatever the status.
TEST(Formatters, CompactTextWritesTheCountWhateverTheStatus) {
  TzGuard tz("UTC");
  AdDateTime unreadable = At(1000000000);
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
  const AdDateTime summer = At(1053194589);  // 2003-05-17 14:03:09 EDT
  EXPECT_EQ(summer.Format(nullptr), "");
  EXPECT_EQ(summer.FormatGMT(nullptr), "");
  EXPECT_EQ(summer.Format("<%_1024H>"), "<" + std::string(1022, ' ') + "14>");
  const char* const wide = "%1025d|%2147483648Y|%99999999999999999999m";
  EXPECT_EQ(summer.Format(wide), wide);
}

// The canonical and the compact text, written digit by digit, are what strftime
// writes ("%T" is "%H:%M:%S", spelt so as to take the strftime path; "%b" is
// English in the "C" locale), across the whole range, before 1970 too, which no
// fuzz corpus reaches. The corpora read both back in several zones.
TEST(FormatInto, DirectDigitsAgreeWithStrftime) {
  TzGuard tz("Australia/Lord_Howe");
  std::string out;
  for (std::int64_t t = INT32_MIN; t <= INT32_MAX; t += 23 * 86400 + 3 * 3600 + 61) {
    const AdDateTime value = At(t);
    value.FormatInto(out, kCanonical);
    ASSERT_EQ(out, value.Format("%Y-%m-%d %T")) << t;
    ASSERT_EQ(value.Format(kCanonical), out) << t;
    value.FormatTolvaneInto(out);
    ASSERT_EQ(out, value.Format("%d-%b-%Y.%H:%M:%S")) << t;
  }
}

}  // namespace
