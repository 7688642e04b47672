#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using namespace datetimelib::platform;

// The identity handed back is that of the file read: the zone cache compares it
// with the file's identity later to see whether the file was replaced. (Moving
// the opened file out of Open once lost it, so every zone file looked replaced.)
TEST(RegularFile, IdentitySurvivesMovingAndDescriptorZeroReads) {
  datetimelib::testing::TempDir folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.Write("zone", "bytes");
  const std::optional<FileIdentity> named = IdentityOf(path);
  ASSERT_TRUE(named.has_value());
  ASSERT_NE(named->inode, 0u);

  FileIdentity read;
  ASSERT_TRUE(ReadRegularFile(path, 64, &read).has_value());
  EXPECT_EQ(read, *named);

  // (value() throws, failing the test, where a file does not open.)
  RegularFile moved = RegularFile::Open(path).value();
  EXPECT_EQ(moved.Identity(), *named);
  RegularFile assigned = RegularFile::Open(path).value();
  assigned = std::move(moved);
  EXPECT_EQ(assigned.Identity(), *named);
  char buffer[8];
  EXPECT_EQ(assigned.Read(buffer, sizeof buffer), 5);  // the moved descriptor, open

  // A process may run with standard input closed: a file then opens as
  // descriptor 0, which is read and closed like any other.
  const int saved = dup(0);
  ASSERT_GE(saved, 0);
  close(0);
  const std::optional<std::string> bytes = ReadRegularFile(path, 64, &read);
  const bool zero_closed = fcntl(0, F_GETFD) == -1;
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(bytes.value_or("(none)"), "bytes");
  EXPECT_TRUE(zero_closed);
}

}  // namespace
