#include "platform/variable_watch.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/initial_environment.h"
#include "support/tz_guard.h"

namespace {

using datetimelib::platform::VariableWatch;

// Points `environ` at another array for the lifetime of the guard; the C
// library's own array is neither freed nor copied meanwhile.
struct EnvironSwap {
  char** const saved = environ;
  explicit EnvironSwap(char** array) { environ = array; }
  ~EnvironSwap() { environ = saved; }
};

char tz_entry[] = "TZ=UTC0";  // given to putenv, then changed in place
char long_tz_entry[] = "TZ=America/Argentina/Buenos_Aires";  // likewise, by word

// Each step changes TZ in one of the ways the rest of the suite does not (there,
// TZ is set over a TZ already set). Before it TZ reads as the watch last saw
// it; after it, the watch must notice the change and, refreshed, report TZ's
// new value.
TEST(VariableWatch, NoticesEveryWayTzChanges) {
  const datetimelib::testing::TzGuard unset(nullptr);
  VariableWatch watch("TZ");
  EXPECT_FALSE(watch.Unchanged());  // nothing read yet
  watch.Refresh();
  const std::pair<void (*)(), const char*> steps[] = {
      // setenv while unset: an entry past the end of the one read.
      {[] { setenv("TZ", "UTC", 1); }, "UTC"},
      // putenv: another string in TZ's place.
      {[] { putenv(tz_entry); }, "UTC0"},
      // putenv's string changed in place.
      {[] { std::memcpy(tz_entry, "TZ=EST5", 7); }, "EST5"},
      {[] { tz_entry[3] = 'X'; }, "XST5"},  // its first byte alone
      // A longer value changed in place: its first, a middle and its last byte,
      // then cut short.
      {[] { putenv(long_tz_entry); }, "America/Argentina/Buenos_Aires"},
      {[] { long_tz_entry[3] = 'a'; }, "america/Argentina/Buenos_Aires"},
      {[] { long_tz_entry[3 + 12] = 'e'; }, "america/Argeetina/Buenos_Aires"},
      {[] { long_tz_entry[3 + 29] = 'S'; }, "america/Argeetina/Buenos_AireS"},
      {[] { long_tz_entry[3 + 16] = '\0'; }, "america/Argeetin"},
      // unsetenv: nothing left of the value read before.
      {[] { unsetenv("TZ"); }, "(unset)"},
  };
  for (const auto& [change, tz] : steps) {
    ASSERT_TRUE(watch.Unchanged());
    change();
    EXPECT_FALSE(watch.Unchanged()) << tz;
    watch.Refresh();
    EXPECT_EQ(watch.value().value_or("(unset)"), tz);
  }
}

// An array freed and another, shorter one allocated at the same address
// (clearenv, then setenv): the buffer below stands in for both, its tail
// poisoned as the end of the shorter one would be. Under AddressSanitizer a read
// past its end fails the test. The watch checks an array that held TZ and one
// that did not in different ways.
TEST(VariableWatch, ShorterArrayAtTheSameAddressIsNotOverread) {
  for (const std::string last : {"TZ=Europe/Lisbon", "W=x"}) {
    std::vector<std::string> texts(40, "V=x");
    texts.push_back(last);
    std::vector<char*> buffer(64, nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) buffer[i] = texts[i].data();
    const EnvironSwap swap(buffer.data());
    VariableWatch watch("TZ");
    watch.Refresh();
    EXPECT_TRUE(watch.Unchanged()) << last;
    std::string utc = "TZ=UTC";
    buffer[0] = utc.data();
    buffer[1] = nullptr;
    ASAN_POISON_MEMORY_REGION(buffer.data() + 2, (buffer.size() - 2) * sizeof(char*));
    EXPECT_FALSE(watch.Unchanged()) << last;
    watch.Refresh();
    EXPECT_EQ(watch.value().value_or("(unset)"), "UTC");
    ASAN_UNPOISON_MEMORY_REGION(buffer.data(), buffer.size() * sizeof(char*));
  }
}

#if defined(__GLIBC__)
// The watches read TZ's slot of this array directly, so it must be the kernel's
// own: the one after argv's final null, where argv[0] is the program's name.
TEST(InitialEnvironment, IsTheArrayAfterTheArguments) {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::ptrdiff_t argc = 0;
  for (std::string argument; std::getline(cmdline, argument, '\0');) ++argc;
  char** const initial = datetimelib::platform::GlibcInitialEnvironment();
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial[-1], nullptr);
  EXPECT_EQ(initial[-argc - 1], program_invocation_name);
}
#endif

}  // namespace
