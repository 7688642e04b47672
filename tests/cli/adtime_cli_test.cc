// adtime end to end: the built tool started as a child process, without a shell,
// with a given standard input, a fixed TZ and the C locale. Each command's whole
// output and exit status, usage errors and batch mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

using Args = std::vector<std::string>;
using datetimelib::testing::TempDir;

struct RunOptions {
  std::string input = "";             // the tool's standard input
  Args environment = {};              // "NAME=value", over LC_ALL=C TZ=America/New_York
  const char* stdout_path = nullptr;  // where standard output goes if not captured
};

struct RunResult {
  int exit_status;  // 128 + the number of a signal that ended the tool
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// This process's environment without what would make a result depend on the
// machine (the locale variables, LOCPATH, TZ), then LC_ALL=C, TZ and `extra`.
std::vector<std::string> ChildEnvironment(const Args& extra) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    const std::string name = setting.substr(0, setting.find('='));
    if (name.rfind("LC_", 0) != 0 && name != "LANG" && name != "LOCPATH" &&
        name != "TZ") {
      environment.push_back(setting);
    }
  }
  environment.insert(environment.end(), {"LC_ALL=C", "TZ=America/New_York"});
  for (const std::string& setting : extra) {
    const std::string name = setting.substr(0, setting.find('=') + 1);
    environment.erase(
        std::remove_if(environment.begin(), environment.end(),
                       [&](const std::string& s) { return s.rfind(name, 0) == 0; }),
        environment.end());
    environment.push_back(setting);
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts adtime with `args` and waits for it; its files live in a folder of
// their own, removed however the test ends.
RunResult RunAdtime(const Args& args, const RunOptions& options = {}) {
  const TempDir folder;
  if (!folder.ok()) return {-1, "", "no temporary folder"};
  const std::string in = folder.Write("in", options.input);
  const std::string out = options.stdout_path ? options.stdout_path : folder.Path("out");
  const std::string err = folder.Path("err");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  Args argv = {ADTIME_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = ChildEnvironment(options.environment);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, ADTIME_PATH, &files, nullptr,
                                  Pointers(argv).data(), Pointers(environment).data());
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child) {
    return {-1, "", "could not run " ADTIME_PATH};
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          options.stdout_path ? "" : ReadFile(out), ReadFile(err)};
}

// A result line of parse or read in TSV: a valid reading.
std::string ValidTsv(const std::string& input, const char* seconds, const char* local,
                     const char* gmt, const char* compact) {
  return input + "\tvalid\t" + seconds + "\t" + local + "\t" + gmt + "\t" + compact +
         "\n";
}

// "" when the texts are equal, else where they first differ: for outputs too
// long to print whole.
std::string FirstDifference(const std::string& got, const std::string& expected) {
  if (got == expected) return "";
  const auto differs =
      std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first;
  const auto at = static_cast<std::size_t>(differs - got.begin());
  const std::size_t line_start = at == 0 ? 0 : got.rfind('\n', at - 1) + 1;
  return "line " + std::to_string(std::count(got.begin(), differs, '\n') + 1) + ": \"" +
         got.substr(line_start, 80) + "\", not \"" + expected.substr(line_start, 80) +
         "\"";
}

// New York: EST is UTC-5, EDT UTC-4.
TEST(AdtimeCommands, WriteTheirResultsAndExitStatus) {
  const TempDir table;
  ASSERT_TRUE(table.ok());
  table.Write("dst_dates.dat",
              "# our own dates\n2004-04-11 01:59:59;2004-10-24 02:00:00\n");
  const struct {
    int exit_status;
    Args args;
    std::string out;
    RunOptions options = {};
  } cases[] = {
      // parse; "-" reads standard input in its place, and "--" ends the options
      {0,
       {"parse", "05-Jan-2003.10:00"},
       "input=05-Jan-2003.10:00 status=valid seconds=1041778800 local=\"2003-01-05 "
       "10:00:00\" gmt=\"2003-01-05 15:00:00\" compact=05-Jan-2003.10:00:00\n"},
      {1,
       {"parse", "-", "--", "-d"},
       "input=b status=invalid\ninput=-d status=invalid\n",
       {"b\n"}},
      // read --gmt on standard input
      {0,
       {"read", "--gmt", "-", "--output", "tsv"},
       ValidTsv("2001-09-09 01:46:40", "1000000000", "2001-09-08 21:46:40",
                "2001-09-09 01:46:40", "08-Sep-2001.21:46:40"),
       {"2001-09-09 01:46:40\n"}},
      // format: a pattern; the default one in UTC; compact
      {0, {"format", "-1", "%Y-%m-%d %H:%M:%S %Z"}, "1969-12-31 18:59:59 EST\n"},
      {0,
       {"format", "1000000000", "--gmt", "--output", "json"},
       "{\"seconds\":1000000000,\"text\":\"2001-09-09 01:46:40\"}\n"},
      {0, {"compact", "2147483647"}, "18-Jan-2038.22:14:07\n"},
      // week
      {0,
       {"week", "2003", "6", "18", "--output", "tsv"},
       "2003\t6\t18\t0\t30\tvalid\t2003-06-15 00:00:00\tvalid\t2003-06-21 00:00:00\n"},
      {1,
       {"week", "1970", "1", "2", "--output", "tsv"},
       "1970\t1\t2\t0\t31\toutOfRange\t1969/12/28 0:0:0\tvalid\t1970-01-03 00:00:00\n"},
      // dst: 2004 from the table, 2005 from the rule; 2039 lies past 2038-01-18
      {0,
       {"dst", "--table", table.path(), "2004", "2005", "--output", "tsv"},
       "2004\tvalid\t2004-04-11 01:59:59\t2004-10-24 02:00:00\n"
       "2005\tvalid\t2005-03-13 01:59:59\t2005-11-06 02:00:00\n"},
      {1,
       {"dst", "2039", "--output", "tsv"},
       "2039\toutOfRange\t2039/3/13 1:59:59\t2039/11/6 2:0:0\n"},
      {0, {"dst", "2007"}, "year=2007 status=none\n", {"", {"TZ=Asia/Tokyo"}}},
      // Hostile bytes are escaped in every format (escape_test.cc has the rules);
      // text quotes a value with " = or a blank.
      {1, {"parse", "a\tb\nc\\d\xff"}, "input=a\\tb\\nc\\\\d\\xff status=invalid\n"},
      {1, {"parse", "a\tb\nc", "--output", "tsv"}, "a\\tb\\nc\tinvalid\t\t\t\t\n"},
      {1,
       {"parse", "--output=json", "q\"\xe2\x82x"},
       "{\"input\":\"q\\\"\\ufffd\\ufffdx\",\"status\":\"invalid\",\"seconds\":null,"
       "\"local\":null,\"gmt\":null,\"compact\":null}\n"},
  };
  for (const auto& row : cases) {
    const RunResult result = RunAdtime(row.args, row.options);
    EXPECT_EQ(result.out, row.out) << testing::PrintToString(row.args);
    EXPECT_EQ(result.exit_status, row.exit_status) << testing::PrintToString(row.args);
  }
}

TEST(AdtimeRead, ReadsInTheNamedLocale) {
  if (!std::ifstream(ADTIME_TEST_LOCALE_DIR "/de_DE.utf8/LC_TIME"))
    GTEST_SKIP() << "test locales not compiled";
  const RunResult result =
      RunAdtime({"read", "--locale", "de_DE.UTF-8", "--output", "tsv", "17.05.2003"},
                {"",
                 {"LOCPATH=" ADTIME_TEST_LOCALE_DIR,
                  "LSAN_OPTIONS=suppressions=" ADTIME_LSAN_SUPPRESSIONS}});
  EXPECT_EQ(result.out, ValidTsv("17.05.2003", "1053144000", "2003-05-17 00:00:00",
                                 "2003-05-17 04:00:00", "17-May-2003.00:00:00"));
  EXPECT_EQ(result.exit_status, 0) << result.err;
}

// This year's dates under the rule of TZ: the second Sunday of March and the
// first of November.
TEST(AdtimeZone, ReportsTheOffsetAndDaylightSavingOfTz) {
  const RunResult result = RunAdtime({"zone"}, {"", {"TZ=EST5EDT,M3.2.0,M11.1.0"}});
  const std::time_t now = std::time(nullptr) - 5 * 3600;  // EST
  std::tm today{};
  gmtime_r(&now, &today);
  const auto sunday = [&today](int month, int nth) {
    std::tm first{};
    first.tm_year = today.tm_year;
    first.tm_mon = month - 1;
    first.tm_mday = 1;
    timegm(&first);
    return (7 - first.tm_wday) % 7 + 1 + 7 * (nth - 1);
  };
  char expected[200];
  const int year = today.tm_year + 1900;
  std::snprintf(expected, sizeof expected,
                "zone=EST5EDT,M3.2.0,M11.1.0 offset_minutes=300 uses_dst=1 year=%d "
                "dst_start=\"%d-03-%02d 01:59:59\" dst_end=\"%d-11-%02d 02:00:00\"\n",
                year, year, sunday(3, 2), year, sunday(11, 1));
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.exit_status, 0);
}

TEST(AdtimeUsage, ExitsTwoWithTheReasonOnStandardError) {
  const struct {
    Args args;
    const char* err;
    RunOptions options = {};
  } cases[] = {
      {{}, "adtime: no command given\nTry 'adtime --help'.\n"},
      {{"frobnicate"}, "adtime: unknown command \"frobnicate\"\nTry 'adtime --help'.\n"},
      {{"format", "+-5"},
       "adtime format: SECONDS must be a whole number, not \"+-5\"\n"
       "Try 'adtime format --help'.\n"},
      {{"format", "2147483648"},
       "adtime format: SECONDS 2147483648 is outside -2147483648..2147483647\n"
       "Try 'adtime format --help'.\n"},
      // An output that cannot be written is an error, not silence.
      {{"parse", "05-Jan-2003"},
       "adtime: cannot write to standard output\n",
       {"", {}, "/dev/full"}},
  };
  for (const auto& row : cases) {
    const RunResult result = RunAdtime(row.args, row.options);
    EXPECT_EQ(result.exit_status, 2) << testing::PrintToString(row.args);
    EXPECT_EQ(result.out, "") << testing::PrintToString(row.args);
    EXPECT_EQ(result.err, row.err);
  }
}

// --version names the library the loader mapped, not the one adtime was built
// with: a copy under a later release's file name, found first through
// LD_LIBRARY_PATH behind the same SONAME link, is the one reported.
TEST(AdtimeVersion, NamesTheLoadedLibraryItsVersionAndSoname) {
  const std::string linker_name = ADTIME_LIBRARY_LINKER_NAME;
  const std::string soname = ADTIME_LIBRARY_SONAME;
  const TempDir folder;
  ASSERT_TRUE(folder.ok());
  const std::string upgraded =
      folder.Write(soname + ".99", ReadFile(ADTIME_LIBRARY_FILE));
  ASSERT_EQ(symlink(upgraded.c_str(), folder.Path(soname).c_str()), 0);
  const RunResult result =
      RunAdtime({"--version"}, {"", {"LD_LIBRARY_PATH=" + folder.path()}});
  EXPECT_EQ(result.out, "adtime " ADTIME_TOOL_VERSION "\n" + linker_name + " " +
                            soname.substr(linker_name.size() + 1) + ".99 (SONAME " +
                            soname + ") from " + upgraded + "\n");
}

TEST(AdtimeBatch, WritesOneResultPerInputLineWhateverTheLineHolds) {
  const std::string invalid = "\tinvalid\t\t\t\t\n";
  std::string input = "\n17-May-2003.14:03:09\r\n";  // CR dropped
  std::string expected =
      invalid + ValidTsv("17-May-2003.14:03:09", "1053194589", "2003-05-17 14:03:09",
                         "2003-05-17 18:03:09", "17-May-2003.14:03:09");
  // A NUL, and a line too long (and longer than the read buffer): refused unread.
  input += std::string("05-Jan-2003\0x\n", 14) + std::string(100000, 'x') + "\n";
  expected += "05-Jan-2003\\x00x" + invalid + std::string(4096, 'x') + invalid;
  // Far more lines than one read buffer holds, of two lengths so that the seams
  // fall anywhere, and a last line without a line feed.
  const std::string midnight =
      ValidTsv("05-Jan-2003", "1041742800", "2003-01-05 00:00:00", "2003-01-05 05:00:00",
               "05-Jan-2003.00:00:00");
  const std::string ten =
      ValidTsv("05-Jan-2003.10:00", "1041778800", "2003-01-05 10:00:00",
               "2003-01-05 15:00:00", "05-Jan-2003.10:00:00");
  for (int i = 0; i < 50000; ++i) {
    input += i % 3 ? "05-Jan-2003.10:00\n" : "05-Jan-2003\n";
    expected += i % 3 ? ten : midnight;
  }
  input += "05-Jan-2003";
  expected += midnight;
  const RunResult result = RunAdtime({"parse", "-", "--output", "tsv"}, {input});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(FirstDifference(result.out, expected), "");
}

}  // namespace
