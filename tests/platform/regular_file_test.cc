#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using namespace datetimelib::platform;

// A process may run with standard input closed: a file then opens as descriptor
// 0, which is read and closed like any other. (That a file's identity survives
// opening and moving is held by the shared zones' test of an unchanged file.)
TEST(RegularFile, ReadsAsDescriptorZeroAndTellsChangesWithinASecond) {
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.Write("zone", "bytes");
  const int saved = dup(0);
  ASSERT_GE(saved, 0);
  close(0);
  const std::optional<std::string> read = ReadRegularFile(path, 64);
  const bool zero_closed = fcntl(0, F_GETFD) == -1;
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(read.value_or("(none)"), "bytes");
  EXPECT_TRUE(zero_closed);
  // A file rewritten within the same second is another version: the identity
  // holds the nanoseconds of the change.
  const auto set_change_time = [&path](long nanoseconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  set_change_time(100);
  const std::optional<FileIdentity> before = IdentityOf(path);
  set_change_time(200);
  ASSERT_TRUE(before);
  EXPECT_NE(IdentityOf(path), before);
}

// A read that fails is no end of the file: nothing is returned. /proc/self/mem
// is a regular file whose first page is never mapped.
TEST(RegularFile, ReadErrorReadsNothing) {
  if (!RegularFile::Open("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
  EXPECT_FALSE(ReadRegularFile("/proc/self/mem", 64));
}

}  // namespace
