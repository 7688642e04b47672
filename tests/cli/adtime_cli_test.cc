// adtime end to end: the built tool started as a child process, without a shell,
// with a given standard input, a fixed TZ and the C locale. Each command's whole
// output and exit status, usage errors and batch mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/env_guard.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using datetimelib::testing::EnvGuard;
using datetimelib::testing::TempDir;

// A run of adtime and what it must write: to standard output, or to standard
// error for a usage error (exit status 2), the other staying empty.
struct AdtimeRun {
  int exit_status;
  std::string command;  // the arguments, split at each blank
  std::string expected;
  std::string input = "";    // standard input
  bool output_full = false;  // standard output is /dev/full
};

std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// Starts adtime with this process's environment, waits for it and compares what
// it wrote and its exit status; its files live in `folder`.
void ExpectRun(const TempDir& folder, const AdtimeRun& run) {
  SCOPED_TRACE(run.command);
  const std::string files[] = {folder.Write("in", run.input),
                               run.output_full ? "/dev/full" : folder.Path("out"),
                               folder.Path("err")};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd < 3; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, files[fd].c_str(),
                                     fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  std::vector<std::string> args = {ADTIME_PATH};
  std::istringstream words(run.command);
  for (std::string word; std::getline(words, word, ' ');) args.push_back(word);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, ADTIME_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_TRUE(spawned == 0 && waitpid(child, &status, 0) == child);
  // 128 + the number of a signal that ended the tool.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            run.exit_status);
  // Compared whole; a failure shows the two from the first byte where they part.
  const std::string got = run.output_full ? "" : ReadFile(files[1]);
  const std::string want = run.exit_status == 2 ? "" : run.expected;
  const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first;
  EXPECT_EQ(std::string(at, got.end()).substr(0, 200),
            want.substr(static_cast<std::size_t>(at - got.begin()), 200));
  EXPECT_EQ(ReadFile(files[2]), run.exit_status == 2 ? run.expected : "");
}

// New York: EST is UTC-5, EDT UTC-4.
TEST(Adtime, EachRunWritesItsWholeOutputAndExitStatus) {
  const TempDir folder;  // the tool's files, removed however the test ends
  ASSERT_TRUE(folder.ok());
  folder.Write("dst_dates.dat",
               "# our own dates\n2004-04-11 01:59:59;2004-10-24 02:00:00\n");
  // The C locale, and the compiled test locales for a read in a named one.
  const EnvGuard tz("TZ", "America/New_York");
  const EnvGuard c_locale("LC_ALL", "C");
  const EnvGuard locale_path("LOCPATH", ADTIME_TEST_LOCALE_DIR);
  const EnvGuard leak_suppressions(
      "LSAN_OPTIONS", "print_suppressions=0:suppressions=" ADTIME_LSAN_SUPPRESSIONS);
  // Batch mode: a result per line, whatever the line holds.
  const std::string invalid = "\tinvalid\t\t\t\t\n";
  const std::string midnight =
      "05-Jan-2003\tvalid\t1041742800\t2003-01-05 00:00:00\t2003-01-05 05:00:00\t"
      "05-Jan-2003.00:00:00\n";
  std::string input = "\n05-Jan-2003\r\n";  // CR dropped
  std::string out = invalid + midnight;
  // A NUL, and a line too long (and longer than the read buffer): refused unread.
  input += std::string("05-Jan-2003\0x\n", 14) + std::string(100000, 'x') + "\n";
  out += "05-Jan-2003\\x00x" + invalid + std::string(4096, 'x') + invalid;
  // Far more lines than one read buffer holds, of two lengths so that the seams
  // fall anywhere, and a last line without a line feed.
  for (int i = 0; i < 50000; ++i) {
    input += i % 3 ? "x\n" : "05-Jan-2003\n";
    out += i % 3 ? "x" + invalid : midnight;
  }
  input += "05-Jan-2003";
  out += midnight;
  std::vector<AdtimeRun> runs = {
      {1, "parse - --output tsv", out, input},
      // "-" reads standard input in its place, and "--" ends the options.
      {1, "parse - -- -d", "input=b status=invalid\ninput=-d status=invalid\n", "b\n"},
      {0, "format 1000000000 --gmt --output json",
       "{\"seconds\":1000000000,\"text\":\"2001-09-09 01:46:40\"}\n"},
      {1, "week 1970 1 2 --output tsv",
       "1970\t1\t2\t0\t31\toutOfRange\t1969/12/28 0:0:0\tvalid\t1970-01-03 00:00:00\n"},
      // dst: 2004 from the table, 2005 from the rule
      {0, "dst --table " + folder.path() + " 2004 2005 --output tsv",
       "2004\tvalid\t2004-04-11 01:59:59\t2004-10-24 02:00:00\n"
       "2005\tvalid\t2005-03-13 01:59:59\t2005-11-06 02:00:00\n"},
      // Hostile bytes are escaped (escape_test.cc has the rules for each format).
      {1, "parse a\tb\nc\\d\xff", "input=a\\tb\\nc\\\\d\\xff status=invalid\n"},
      // Usage errors; so is an output that cannot be written.
      {2, "", "adtime: no command given\nTry 'adtime --help'.\n"},
      {2, "format 2147483648",
       "adtime format: SECONDS 2147483648 is outside -2147483648..2147483647\n"
       "Try 'adtime format --help'.\n"},
      // A locale identifier takes the whole unsigned 32-bit range, whatever the
      // size of long.
      {2, "format 0 --locale 4294967296",
       "adtime format: ID 4294967296 is outside 0..4294967295\n"
       "Try 'adtime format --help'.\n"},
      {2, "parse 05-Jan-2003", "adtime: cannot write to standard output\n", "", true},
  };
  if (std::ifstream(ADTIME_TEST_LOCALE_DIR "/de_DE.utf8/LC_TIME")) {
    runs.push_back({0, "read --locale de_DE.UTF-8 --output tsv 17.05.2003",
                    "17.05.2003\tvalid\t1053144000\t2003-05-17 00:00:00\t2003-05-17 "
                    "04:00:00\t17-May-2003.00:00:00\n"});
  }
  for (const AdtimeRun& run : runs) ExpectRun(folder, run);
}

}  // namespace
