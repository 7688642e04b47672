// A locale's eras: which entries parse, and the year in which an era writes a
// year of its own.
#include "locale/eras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using datetimelib::locale::Era;
using datetimelib::locale::ParseEras;
using datetimelib::locale::YearOfEra;

// Nine digits and a sign of either kind are taken (YearOfEra's eras parse too). Refused,
// in turn: ten digits, no name and format, no direction, an open start, month 0 and 13,
// day 0 and 32, no year, no day.
TEST(Eras, WellFormedEntriesAndTheYearsTheyCover) {
  for (const char* entry :
       {"+:-123456789:1/1/1:+*:N:%Ey", "+:+123456789:+1/1/1:+*:N:%Ey"}) {
    EXPECT_EQ(ParseEras({entry}).size(), 1u) << entry;
  }
  for (const char* entry :
       {"+:1234567890:1/1/1:+*:N:%Ey", "+:1:2019/05/01:2019/12/31",
        "*:1:2019/05/01:+*:N:%Ey", "+:1:+*:2019/12/31:N:%Ey", "+:1:2019/00/01:+*:N:%Ey",
        "+:1:2019/13/01:+*:N:%Ey", "+:1:2019/01/00:+*:N:%Ey", "+:1:2019/01/32:+*:N:%Ey",
        "+:1:/2019/01/01:+*:N:%Ey", "+:1:2019/01:+*:N:%Ey"}) {
    EXPECT_TRUE(ParseEras({entry}).empty()) << entry;
  }
  // Years of 1 to 9999 on the dates the era covers, in either order of its ends;
  // an era that counts back from its start counts back by one a year.
  const std::vector<Era> eras =
      ParseEras({"+:1:-543/01/01:+*:B.E.:%EC %Ey", "+:1:2019/05/01:2019/12/31:R:%EC%Ey",
                 "-:1:-0001/12/31:-*:BC:%EC %Ey", "+:1:0001/01/01:+*:AD:%EC%Ey",
                 "-:1:2000/12/31:1990/01/01:DN:%EC %Ey"});
  ASSERT_EQ(eras.size(), 5u);
  const struct {
    std::size_t era;
    int year_in_era, month, day;
    int year;  // 0: none
  } cases[] = {
      {0, 2513, 1, 4, 1970},   {0, 544, 1, 1, 1},    {0, 543, 12, 31, 0},
      {1, 1, 5, 1, 2019},      {1, 1, 12, 31, 2019}, {1, 1, 4, 30, 0},
      {1, 2, 5, 1, 0},         {2, 1, 12, 31, 0},    {3, 1, 1, 1, 1},
      {3, 9999, 12, 31, 9999}, {3, 10000, 1, 1, 0},  {4, 5, 6, 1, 1996},
      {4, 12, 6, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YearOfEra(eras[c.era], c.year_in_era, c.month, c.day).value_or(0), c.year)
        << eras[c.era].name << " " << c.year_in_era << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
