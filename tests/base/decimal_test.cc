/*
 * Checks ReadDecimal against a table of rows, each giving a text, a digit limit and the expected
 * value, characters consumed and overflow flag. Only a leading run of ASCII digits is read, with
 * no sign or space, and the run stops at max_digits. On overflow the reader still reports the
 * whole run as consumed.
 */
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using datetimelib::base::ReadDecimal;

TEST(Decimal, ReadsTheLeadingRunOfDigits) {
  struct Row {
    std::string_view text;
    std::size_t max_digits;
    std::uint64_t value;
    std::size_t length;
    bool overflow;
  };
  // Passing npos as max_digits sets no limit on the run.
  constexpr auto kAll = std::string_view::npos;
  const Row rows[] = {
      {"", kAll, 0, 0, false},
      {"x1", kAll, 0, 0, false},
      {"+1", kAll, 0, 0, false},  // no sign: the callers read their own
      {"-1", kAll, 0, 0, false},
      {" 1", kAll, 0, 0, false},
      {"0042:", kAll, 42, 4, false},
      {"20031", 4, 2003, 4, false},
      {"7", 4, 7, 1, false},
      {"18446744073709551615", kAll, 18446744073709551615u, 20, false},
      {"18446744073709551616x", kAll, 0, 20, true},  // consumed all the same
  };
  for (const Row& row : rows) {
    const auto read = ReadDecimal(row.text, row.max_digits);
    EXPECT_EQ(read.length, row.length) << row.text;
    EXPECT_EQ(read.overflow, row.overflow) << row.text;
    // After an overflow the value is not compared, because the rows leave it unspecified.
    if (!row.overflow) {
      EXPECT_EQ(read.value, row.value) << row.text;
    }
  }
}

}  // namespace
