#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using namespace datetimelib::platform;

// A process may run with standard input closed: a file then opens as descriptor
// 0, which is read and closed like any other. (That a file's identity survives
// opening and moving is held by the shared zones' test of an unchanged file.)
TEST(RegularFile, ReadsAsDescriptorZero) {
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
}

}  // namespace
