#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <tuple>

#include "AdDateTime.h"
#include "support/temp_dir.h"
#include "support/tz_guard.h"

namespace {

// GetDSTDates' result, start text and end text.
using Dates = std::tuple<int, std::string, std::string>;

class DstTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }

  Dates Get(int year, const char* directory) const {
    std::string start = "left over", end = "left over";
    const int result = AdDateTime::GetDSTDates(directory, year, start, end);
    return {result, start, end};
  }
  Dates Get(int year) const { return Get(year, folder_.path().c_str()); }

  // What the rule gives, for years without a table entry.
  static Dates Computed(int year) {
    std::string start, end;
    return {AdDateTime::GenerateDSTDates(year, start, end), start, end};
  }

  datetimelib::testing::TzGuard tz_{"EST5EDT,M3.2.0,M11.1.0"};
  datetimelib::testing::TempDir folder_;
};

// The fuzz target (fuzz/dst_table_fuzz.cc) holds every line rule against a
// plain reading of the table, the table rewritten at every input; its corpus
// holds lines of 4096 and 4097 bytes across the reader's buffer. Here, what it
// cannot reach.

// No table, or one that cannot be read: computed dates, and never a wait on
// something that is not a regular file. Without daylight saving, 0 and both
// texts emptied whatever the table holds.
TEST_F(DstTableTest, NoReadableTable) {
  EXPECT_EQ(Get(2005, nullptr), Computed(2005));
  EXPECT_EQ(Get(2005), Computed(2005));  // folder without the file
  for (const char* not_a_file : {"directory", "fifo", "device", "memory"})
    ASSERT_EQ(mkdir(folder_.Path(not_a_file).c_str(), 0700), 0);
  ASSERT_EQ(mkdir(folder_.Path("directory/dst_dates.dat").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(folder_.Path("fifo/dst_dates.dat").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", folder_.Path("device/dst_dates.dat").c_str()), 0);
  // A regular file whose first read fails (this process's memory at address 0),
  // which no user, root included, can read.
  ASSERT_EQ(symlink("/proc/self/mem", folder_.Path("memory/dst_dates.dat").c_str()), 0);
  for (const char* not_a_file : {"directory", "fifo", "device", "memory"})
    EXPECT_EQ(Get(2005, folder_.Path(not_a_file).c_str()), Computed(2005)) << not_a_file;
  datetimelib::testing::TzGuard tz("Asia/Tokyo");
  folder_.Write("dst_dates.dat", "2005-04-10 01:59:59;2005-10-23 02:00:00\n");
  EXPECT_EQ(Get(2005), Dates(0, "", ""));
}

}  // namespace
